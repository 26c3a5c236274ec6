#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <filesystem>

#include "engine/sources/source_folders.h"
#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/cdate.h"
#include "engine/values/cdouble.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "engine/values/workspace_file.h"
#include "platform/testing/temp_dir.h"
#include "value_test_support.h"

using movalt::platform::testing::readFile;
using movalt::platform::testing::TempDir;
using movalt::values::makeValue;
using movalt::values::ValueRef;
using movalt::values::testing::ValueTest;

namespace {

class Workspace : public ValueTest {
protected:
    ~Workspace() override { _SetWorkspacePath(nullptr); }

    // The file that saving the value under the name writes.
    std::string saved(const ValueRef<CType>& value, const char* name = "v")
    {
        value->SetVarName(name);
        EXPECT_TRUE(value->ToWorkspace(dir.path().c_str()));
        return readFile(dir / (std::string(name) + ".wsd"));
    }

    struct Read {
        bool ok;
        int type;
        int size;
        std::string typeName;
        int32_t number;
        double real;
        std::string text;
    };

    static Read read(const std::filesystem::path& path, int textMax = 64)
    {
        Read r{};
        char typeName[16];
        char text[64];
        r.ok = ReadWorkspaceValue(path.c_str(), r.type, r.size, typeName, r.number, r.real, text, textMax);
        r.typeName = typeName;
        r.text = text;
        return r;
    }

    TempDir dir;
};

std::string bytes(std::initializer_list<int> values)
{
    std::string result;
    for (int v : values) result.push_back(static_cast<char>(v));
    return result;
}

std::string int32s(std::initializer_list<int32_t> values)
{
    std::string result;
    for (int32_t v : values) result.append(reinterpret_cast<const char*>(&v), 4);
    return result;
}

ValueRef<CFVector> fvector(std::initializer_list<double> values)
{
    auto vector = makeValue<CFVector>(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (double v : values) (*vector)[i++] = v;
    return vector;
}

}  // namespace

TEST_F(Workspace, GoldenBytesOfEveryValueType)
{
    auto ivector = makeValue<CIVector>(2);
    ivector->Init(2, 1);
    auto nested = makeValue<CArray>();
    nested->add(makeValue<CLong>(1));
    auto inner = makeValue<CArray>();
    inner->add(makeValue<CDouble>(2.5));
    nested->add(inner);
    nested->add(makeValue<CString>("ab"));

    struct Case {
        ValueRef<CType> value;
        std::string file;
    };
    const Case cases[] = {
        {makeValue<CNil>(), int32s({0, 1})},
        {makeValue<CBool>(1), int32s({1, 4}) + bytes({1})},
        {makeValue<CBool>(2), int32s({1, 4}) + bytes({1})},
        {makeValue<CLong>(5), int32s({2, 4, 5})},
        {makeValue<CDouble>(1.5), int32s({3, 8}) + bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
        {makeValue<CString>("abc"), int32s({4, 3}) + "abc"},
        {makeValue<CString>("a\0b", 3), int32s({4, 3}) + std::string("a\0b", 3)},
        {makeValue<CDate>(1, 3, 2000), int32s({6, 12, 1, 3, 2000})},
        {fvector({1.5}), int32s({9, 1}) + bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
        {ivector, int32s({8, 2, 2, 3})},
        {makeValue<CArray>(), int32s({5, 0})},
        {nested, int32s({5, 3, 2, 4, 1, 5, 1, 3, 8}) + bytes({0, 0, 0, 0, 0, 0, 0x04, 0x40}) + int32s({4, 2}) + "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(saved(c.value), c.file) << c.value->TypeName();

    auto holes = makeValue<CArray>();
    holes->add(nullptr);
    EXPECT_EQ(saved(holes), int32s({5, 1, 0, 1})) << "an element not defined is saved as a Nil";
}

TEST_F(Workspace, FileNameComesFromTheNameAndTheWorkspaceFolder)
{
    auto number = makeValue<CLong>(5);
    EXPECT_FALSE(number->ToWorkspace(dir.path().c_str())) << "a value without a name is not saved";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    number->SetVarName("x");
    EXPECT_FALSE(number->ToWorkspace(nullptr)) << "no workspace folder, no workspace";
    _SetWorkspacePath((dir.path().string() + "/").c_str());
    ASSERT_TRUE(number->ToWorkspace(nullptr));
    EXPECT_EQ(readFile(dir / "x.wsd"), int32s({2, 4, 5}));
    EXPECT_FALSE(makeValue<CString>("a")->ToWorkspace(nullptr));
}

TEST_F(Workspace, AFailedSaveLeavesThePreviousFile)
{
    auto number = makeValue<CLong>(7);
    number->SetVarName("kept");
    const auto file = dir.write("kept.wsd", "previous");
    // A file size limit of 4 bytes makes the 12-byte record fail, for any user.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool written = number->ToWorkspace(dir.path().c_str());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(file), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file stays";
}

TEST_F(Workspace, ReaderGivesWhatTheWritersWrote)
{
    saved(makeValue<CNil>(), "nil");
    saved(makeValue<CBool>(1), "bool");
    saved(makeValue<CLong>(-12), "number");
    saved(makeValue<CDouble>(0.1), "real");
    saved(makeValue<CString>("walking speed"), "text");
    saved(makeValue<CDate>(1, 3, 2000), "date");
    saved(fvector({1, 2, 3}), "fvector");

    auto r = read(dir / "nil.wsd");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.type, 0);
    EXPECT_EQ(r.typeName, "Nil");
    r = read(dir / "bool.wsd");
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(r.typeName, "Bool");
    r = read(dir / "number.wsd");
    EXPECT_EQ(r.number, -12);
    EXPECT_EQ(r.typeName, "Long");
    r = read(dir / "real.wsd");
    EXPECT_EQ(r.real, 0.1);
    EXPECT_EQ(r.typeName, "Double");
    r = read(dir / "text.wsd");
    EXPECT_EQ(r.text, "walking speed");
    EXPECT_EQ(r.size, 13);
    r = read(dir / "text.wsd", 5);
    EXPECT_EQ(r.text, "walk") << "cut to the caller's buffer";
    r = read(dir / "date.wsd");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.typeName, "Date");
    EXPECT_EQ(r.size, 12);
    r = read(dir / "fvector.wsd");
    EXPECT_EQ(r.typeName, "FVector");
    EXPECT_EQ(r.size, 3);

    dir.write("twelve.wsd", int32s({12, 0}));
    r = read(dir / "twelve.wsd");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.typeName, "???");
}

TEST_F(Workspace, TruncatedOrHostileFilesAreRefused)
{
    struct Case {
        const char* name;
        std::string content;
        int type;
    };
    const Case cases[] = {
        {"empty", "", -1},
        {"short-type", bytes({2, 0}), -1},
        {"no-size", int32s({2}), 2},
        {"short-number", int32s({2, 4}) + bytes({5, 0}), 2},
        {"no-bool", int32s({1, 4}), 1},
        {"short-real", int32s({3, 8}) + bytes({1, 2, 3}), 3},
        {"huge-string", int32s({4, 0x7FFFFFFF}) + "abc", 4},
        {"negative-string", int32s({4, -5}) + "abc", 4},
        {"short-string", int32s({4, 10}) + "abc", 4},
    };
    for (const auto& c : cases) {
        const auto r = read(dir.write(std::string(c.name) + ".wsd", c.content));
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.type, c.type) << c.name;
        EXPECT_EQ(r.text, "") << c.name;
    }
    const auto missing = read(dir / "missing.wsd");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.type, -1);
    int type = 0, size = 0;
    int32_t number = 0;
    double real = 0;
    EXPECT_FALSE(ReadWorkspaceValue(nullptr, type, size, nullptr, number, real, nullptr, 0));
}
