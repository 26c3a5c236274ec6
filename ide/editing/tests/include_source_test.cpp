/*
 * Checks the reading of include lines as text, then the search on real files in a temporary
 * folder. The search tests lay out several folders that hold the same or tempting names, so that
 * the path returned shows which folder won or that a name was refused.
 */
#include "ide/editing/include_source.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/temp_dir.h"

namespace movalt::ide {
namespace {

using platform::testing::TempDir;

TEST(IncludedName, QuotesThenAngleBrackets)
{
    struct Case {
        const char* line;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"#include \"walk.h\"", "walk.h"},
        {"#include <wx/wx.h>", "wx/wx.h"},
        {"#include \"a.h> // <b.h>", "b.h"},  // an unterminated quote leaves the brackets
        {"#include <a.h", std::nullopt},
        {"\"a.h\"", std::nullopt},               // nothing before the name
        {"#include \"\"", std::nullopt},
        {"", std::nullopt},
        {"int x;", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(includedName(c.line), c.name) << c.line;
}

class IncludeSourceTest : public ::testing::Test {
protected:
    // Creates the missing folders and a small file at a path below the temporary folder, and
    // returns the full path for comparison.
    std::filesystem::path make(const std::filesystem::path& relative)
    {
        const auto file = dir_.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is searched for.
        std::ofstream(file) << "// " << relative.string() << "\n";
        return file;
    }

    TempDir dir_;
};

TEST_F(IncludeSourceTest, FindsTheFileBesideTheDocumentThenInTheIncludeFolders)
{
    // This is the folder of the including document, not a file.
    const auto document = dir_ / "src";
    make("src/walk.h");
    make("src/sub/gait.h");
    const auto shared = make("include/shared.h");
    // A second shared.h in the later folder: the first folder in the list must win.
    make("include2/shared.h");
    const auto wx = make("wx/include/wx/wx.h");
    make("include/notes.txt");
    CppSettings cpp;
    cpp.includePath = (dir_ / "include").string() + ";" + (dir_ / "include2").string();

    EXPECT_EQ(findIncludedFile("#include \"walk.h\"", document, cpp).file, document / "walk.h");
    // The expected path has no "..", as the result is normalized before it is returned.
    EXPECT_EQ(findIncludedFile("#include \"sub/../sub/gait.h\"", document, cpp).file, document / "sub/gait.h");
    EXPECT_EQ(findIncludedFile("#include <shared.h>", document, cpp).file, shared);
    // Only C++ files are looked for in the include folders.
    EXPECT_EQ(findIncludedFile("#include \"notes.txt\"", document, cpp).file, "");
    // The wxWidgets folders come last, and only while wxWidgets is in use.
    EXPECT_EQ(findIncludedFile("#include <wx/wx.h>", document, cpp).file, "");
    cpp.wxUse = true;
    cpp.wxPath = (dir_ / "wx").string();
    EXPECT_EQ(findIncludedFile("#include <wx/wx.h>", document, cpp).file, wx);
}

TEST_F(IncludeSourceTest, NamesThatLeaveTheirFolderAreRefused)
{
    const auto document = dir_ / "src";
    // It lies beside the include folder, so "../secret.h" joined to that folder would reach a real
    // file if it were followed.
    make("secret.h");
    make("include/x.h");
    CppSettings cpp;
    cpp.includePath = (dir_ / "include").string();
    const std::vector<std::string> hostile{"#include \"../secret.h\"", "#include <../secret.h>",
                                           "#include \"sub/../../secret.h\"",
                                           "#include \"" + (dir_ / "secret.h").string() + "\"",
                                           "#include \"/etc/passwd\""};
    for (const std::string& line : hostile) {
        const auto found = findIncludedFile(line, document, cpp);
        EXPECT_EQ(found.file, "") << line;
        // The message tells a refusal from a file that was merely not found, which leaves both
        // fields empty.
        EXPECT_NE(found.error, "") << line;
    }
}

}  // namespace
}  // namespace movalt::ide
