#include "engine/sources/include_expansion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sources/source_folders.h"
#include "platform/testing/temp_dir.h"

using movalt::platform::testing::readFile;
using movalt::platform::testing::TempDir;
using movalt::sources::includedFile;

namespace {

const std::string rule = "// ------------------------------------------------\n";

std::string banner(const std::string& which, const std::string& line)
{
    return rule + "//  " + which + " of : " + line + "\n" + rule;
}

class IncludeExpansion : public ::testing::Test {
protected:
    IncludeExpansion() { _SetIncludePath((dir / "include").c_str()); }
    ~IncludeExpansion() override { _SetIncludePath(nullptr); }

    TempDir dir;
};

}  // namespace

TEST_F(IncludeExpansion, RecognisesIncludeLinesAsThePreprocessorWritesThem)
{
    const std::string existing = dir.write("a.kzh", "").string();
    const std::string inFolder = (dir / "include").string() + "/";
    struct Case {
        std::string line;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {"#include \"" + existing + "\"", existing},
        {"  #INCLUDE \"" + existing + "\" // helpers", existing},
        {"#include \"lib.kzh\"", inFolder + "lib.kzh"},
        {"#include \"sub\\lib.kzh\"", inFolder + "sub/lib.kzh"},
        {"#include <lib.kzh>", inFolder + "<lib.kzh>"},
        {"#include lib.kzh", inFolder + "lib.kzh"},
        {"#include  \"lib.kzh\"", inFolder + " "},
        {"#include", std::string()},
        {"#include \"\"", std::string()},
        {"#include\t\"lib.kzh\"", std::nullopt},
        {"// #include \"lib.kzh\"", std::nullopt},
        {"#included \"lib.kzh\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(includedFile(c.line), c.file) << c.line;
}

TEST_F(IncludeExpansion, ExpandsEachIncludeOnceBetweenBanners)
{
    const std::string a = dir.write("a.kzh", "#include \"" + (dir / "a.kzh").string() + "\"\r\nproc A()\r\n#include \"b.kzh\"\r\n").string();
    dir.write("include/b.kzh", "proc B()");
    const std::string includeA = "#include \"" + a + "\"";
    const auto main = dir.write("main.kzs", "// main\n" + includeA + "\n" + includeA + "\n#include \"missing.kzh\"\nproc main()\n");
    const std::string includeB = "#include \"b.kzh\"";

    ASSERT_TRUE(_MakeFull(main.c_str(), (dir / "full.kzs").c_str()));
    const std::string expected = "// main\n" + banner("Start", includeA) + "proc A()\n" + banner("Start", includeB) +
                                 "proc B()\n" + banner("End", includeB) + banner("End", includeA) +
                                 banner("Start", "#include \"missing.kzh\"") + banner("End", "#include \"missing.kzh\"") +
                                 "proc main()\n";
    EXPECT_EQ(readFile(dir / "full.kzs"), expected);
}

TEST_F(IncludeExpansion, NeverWritesOverItsOwnFiles)
{
    const auto header = dir.write("h.kzh", "proc H()\n");
    const auto main = dir.write("main.kzs", "#include \"" + header.string() + "\"\nproc main()\n");
    std::filesystem::create_symlink(main, dir / "alias.kzs");

    EXPECT_FALSE(_MakeFull(main.c_str(), main.c_str()));
    EXPECT_FALSE(_MakeFull(main.c_str(), header.c_str()));
    EXPECT_FALSE(_MakeFull(main.c_str(), (dir / "alias.kzs").c_str()));
    EXPECT_FALSE(_MakeFull(main.c_str(), (dir.path() / "." / "h.kzh").c_str()));
    EXPECT_EQ(readFile(main), "#include \"" + header.string() + "\"\nproc main()\n");
    EXPECT_EQ(readFile(header), "proc H()\n");

    const auto previous = dir.write("out.kzs", "previous");
    EXPECT_FALSE(_MakeFull((dir / "missing.kzs").c_str(), previous.c_str()));
    EXPECT_EQ(readFile(previous), "previous") << "an unreadable source leaves the destination";
    EXPECT_FALSE(_MakeFull(main.c_str(), (dir / "no/such/folder/out.kzs").c_str()));
}
