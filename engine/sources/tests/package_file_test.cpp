#include "engine/sources/package_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/temp_dir.h"

using movalt::platform::testing::readFile;
using movalt::platform::testing::TempDir;

namespace {

std::string int32s(std::initializer_list<int32_t> values)
{
    std::string result;
    for (int32_t v : values) result.append(reinterpret_cast<const char*>(&v), 4);
    return result;
}

std::string package(int32_t key, std::initializer_list<int32_t> words)
{
    return "MZ" + int32s({key}) + int32s(words);
}

class Packages : public ::testing::Test {
protected:
    std::string crypted(const std::string& source, int32_t key = 7)
    {
        const auto file = dir.write("source.kzs", source);
        EXPECT_TRUE(_Crypte(file.c_str(), (dir / "p.kqx").c_str(), key));
        return readFile(dir / "p.kqx");
    }

    TempDir dir;
};

}  // namespace

TEST_F(Packages, GoldenBytes)
{
    EXPECT_EQ(crypted("abc", 0x01020304), "MZ" + std::string("\x04\x03\x02\x01", 4) +
                                              std::string("\3\0\0\0\x64\0\0\0\x65\0\0\0\x66\0\0\0", 16) +
                                              "\xFF\xFF\xFF\xFF");
    EXPECT_EQ(crypted("abc\n"), package(7, {3, 'a' + 3, 'b' + 3, 'c' + 3, -1}))
        << "a final line end ends the last line; it starts no empty one";
    EXPECT_EQ(crypted("a\r\n\r\nb\rc"), package(7, {1, 'a' + 1, 0, 1, 'b' + 1, 1, 'c' + 1, -1}));
    EXPECT_EQ(crypted("\xE9"), package(7, {1, -22, -1}));
    EXPECT_EQ(crypted(""), package(7, {-1}));
    EXPECT_FALSE(_Crypte((dir / "missing.kzs").c_str(), (dir / "none.kqx").c_str(), 0));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.kqx"));
}

TEST_F(Packages, RoundTripKeepsEveryLine)
{
    std::string source;
    for (int line = 0; line < 200; ++line) {
        if (line % 7 == 0) source += std::string(5000 + line, static_cast<char>('a' + line % 26));
        if (line % 11 == 0) source += "\xC3\xA9t\xC3\xA9 \x80\xFF\x01\t";
        source += "line " + std::to_string(line) + "\n";
        if (line % 13 == 0) source += "\n";
    }
    const auto file = dir.write("walk.kzs", source);
    ASSERT_TRUE(_Crypte(file.c_str(), (dir / "walk.kqx").c_str(), 123));
    EXPECT_EQ(_UnCrypte((dir / "walk.kqx").c_str(), (dir / "back.kzs").c_str(), 123, true), 1);
    EXPECT_EQ(readFile(dir / "back.kzs"), source);
}

TEST_F(Packages, KeyCodesAndResults)
{
    dir.write("p.kqx", package(42, {2, 'h' + 2, 'i' + 2, -1}));
    const auto previous = dir.write("out.kzs", "previous");
    EXPECT_EQ(_UnCrypte((dir / "p.kqx").c_str(), previous.c_str(), 41, true), 0);
    EXPECT_EQ(readFile(previous), "previous") << "a refused package leaves the destination";
    EXPECT_EQ(_UnCrypte((dir / "p.kqx").c_str(), previous.c_str(), 41, false), 1);
    EXPECT_EQ(readFile(previous), "hi\n");
    EXPECT_EQ(_UnCrypte((dir / "p.kqx").c_str(), previous.c_str(), 42, true), 1);

    EXPECT_EQ(_UnCrypte((dir / "missing.kqx").c_str(), previous.c_str(), 0, false), -2);
    EXPECT_EQ(_UnCrypte((dir / "p.kqx").c_str(), (dir / "no/folder/out.kzs").c_str(), 0, false), -1);
    EXPECT_EQ(_UnCrypte((dir / "missing.kqx").c_str(), (dir / "no/folder/out.kzs").c_str(), 0, false), -2);
}

TEST_F(Packages, MalformedPackagesAreRefusedAndChangeNothing)
{
    const auto previous = dir.write("out.kzs", "previous");
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"not MZ", "PK" + int32s({0, 1, 'a' + 1, -1})},
        {"no key", "MZ\1\0"},
        {"no end marker", package(0, {1, 'a' + 1})},
        {"ends inside a line", package(0, {3, 'a' + 3})},
        {"line longer than the file", package(0, {0x7FFFFFFF, 1, 2})},
        {"negative count", package(0, {-5, 1, 2, -1})},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        const auto file = dir.write("bad.kqx", c.bytes);
        EXPECT_EQ(_UnCrypte(file.c_str(), previous.c_str(), 0, false), 0) << c.what;
        EXPECT_EQ(readFile(previous), "previous") << c.what;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no temporary file stays";
}

TEST_F(Packages, RecognisesPackagesByExtensionAndMagic)
{
    struct Case {
        const char* name;
        std::string content;
        bool package;
    };
    const Case cases[] = {
        {"x.KQX", "MZ rest", true}, {"x.kqx", "PK rest", false}, {"x.txt", "MZ rest", false},
        {"short.kqx", "M", false},  {"empty.kqx", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(_IsMovaltExe(dir.write(c.name, c.content).c_str()), c.package) << c.name;
    EXPECT_FALSE(_IsMovaltExe((dir / "missing.kqx").c_str()));
    EXPECT_FALSE(_IsMovaltExe(nullptr));
}
