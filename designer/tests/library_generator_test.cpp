#include "designer/core/library_generator.h"
#include "designer/core/script_text.h"
#include "platform/testing/temp_dir.h"
#include "sample_documents.h"

#include <gtest/gtest.h>

namespace movalt::designer {
namespace {

using platform::testing::TempDir;
using platform::testing::readFile;

LibraryOptions fixedOptions()
{
    LibraryOptions options;
    options.moment.tm_mday = 4;
    options.moment.tm_mon = 2;
    options.moment.tm_year = 126;
    options.moment.tm_hour = 9;
    options.moment.tm_min = 5;
    options.windowTitle = "Dialog #1";
    return options;
}

std::string generated(DialogDocument& document, const LibraryOptions& options = fixedOptions())
{
    std::string text, error;
    EXPECT_TRUE(generateLibrary(document, options, text, error)) << error;
    return text;
}

TEST(LibraryGenerator, SmallDialogMatchesItsGoldenLibrary)
{
    DialogDocument document = testing::smallDocument();
    LibraryOptions options = fixedOptions();
    options.withTestMain = true;
    std::string golden = readFile(std::string(MOVALT_SOURCE_DIR) + "/designer/tests/golden/small_dialog.kzs");
    EXPECT_EQ(generated(document, options), golden);
}

TEST(LibraryGenerator, EmptyNamesTakeTheirDefaultsAndModelessDialogsGetAWrapper)
{
    DialogDocument document;
    document.dialog.global = true;
    document.dialog.modal = false;
    std::string text = generated(document);
    EXPECT_EQ(document.dialog.libraryName, "Dialog #1.kzh");
    EXPECT_EQ(document.dialog.prefix, "Di");
    EXPECT_NE(text.find("Function DiCreateDialog()\n// Insert your comments here\n\tDiIdd := udNew("),
              std::string::npos);
    EXPECT_NE(text.find("\tvar DiDialRet := udCreate(DiIdd);\n\treturn DiDialRet;\nend;\n\n\nFunction DiRunDialog()"),
              std::string::npos);

    // A modeless dialog's variables outlive its function: they are global whatever the file said.
    DialogDocument local;
    local.dialog.prefix = "Lo";
    local.dialog.modal = false;
    text = generated(local);
    EXPECT_NE(text.find("Var LoIdd := NIL;"), std::string::npos);
    EXPECT_EQ(text.find("var LoIdd"), std::string::npos);
}

TEST(LibraryGenerator, ANewPrefixRenamesEveryReference)
{
    DialogDocument document = testing::smallDocument();
    document.dialog.prefix = "Gait";
    document.addControl(makeControl(kRadio, 4, {0, 0, 10, 10}));
    static_cast<TMyRadio&>(*document.controls()[4]).groupReference = "DiGroupBox0";
    std::string text = generated(document);
    EXPECT_NE(text.find("var GaitRadio2 := udAddRadioButton(GaitIdd,30,95,80,16,'Radio 3',false, GaitGroupBox1);"),
              std::string::npos) << text;
    // Control 0 is no group box: the radio is left ungrouped.
    EXPECT_NE(text.find("'Radio 5',false, NIL);"), std::string::npos);
    EXPECT_NE(text.find("udOnClick(GaitIdd, GaitCheckBox0, 'GaitClickGaitCheckBox0');"), std::string::npos);
    EXPECT_EQ(text.find("DiIdd"), std::string::npos);
}

TEST(LibraryGenerator, DocumentTextsCannotBecomeCode)
{
    struct Case {
        std::string caption;
        std::string literal;
    };
    const Case cases[] = {
        {"plain", "'plain'"},
        {"it's", "\"it's\""},
        {"a'b\"c", "\"a'b\"+'\"c'"},
        {"x');EXEC('rm", "\"x');EXEC('rm\""},
        {"one\r\ntwo\nEXEC(1);", "'one  two EXEC(1);'"},
        {"..", "'..'"},
        {"", "''"},
    };
    for (const Case& c : cases) EXPECT_EQ(scriptLiteral(c.caption), c.literal) << c.caption;

    DialogDocument document;
    document.dialog.prefix = "Di";
    document.dialog.comment = "note\rEXEC('x');\nmore";
    document.addControl(makeControl(kStatic, 0, {0, 0, 10, 10}));
    document.controls()[0]->caption = "a'\nEXEC('x')";
    std::string text = generated(document);
    EXPECT_NE(text.find("\n// note\n// EXEC('x');\n// more\n"), std::string::npos);
    EXPECT_NE(text.find("udAddStatic(DiIdd,0,0,10,10,\"a' EXEC('x')\");"), std::string::npos) << text;

    const std::string badNames[] = {"a b", "1x", "X();EXEC", ""};
    for (const std::string& bad : badNames) {
        DialogDocument hostile;
        hostile.dialog.prefix = "Di";
        hostile.addControl(makeControl(kButton, 0, {}));
        hostile.controls()[0]->onClick = bad;
        std::string out, error;
        EXPECT_FALSE(generateLibrary(hostile, fixedOptions(), out, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    DialogDocument badPrefix;
    badPrefix.dialog.prefix = "9(";
    std::string out, error;
    EXPECT_FALSE(generateLibrary(badPrefix, fixedOptions(), out, error));
}

TEST(LibraryGenerator, LibraryPathStaysInTheDocumentsFolder)
{
    struct Case {
        std::string name;
        bool accepted;
        std::string path;
    };
    const Case cases[] = {
        {"walk.kzh", true, "/data/dialogs/walk.kzh"},
        {"/data/dialogs/walk.kzh", true, "/data/dialogs/walk.kzh"},
        {"../walk.kzh", false, ""},
        {"sub/../../walk.kzh", false, ""},
        {"/etc/walk.kzh", false, ""},
        {"/data/dialogs/../walk.kzh", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        DialogDocument document;
        document.path = "/data/dialogs/walk.pnk";
        document.dialog.libraryName = c.name;
        std::string path, error;
        EXPECT_EQ(resolveLibraryPath(document, path, error), c.accepted) << c.name;
        if (c.accepted) EXPECT_EQ(path, c.path);
        else EXPECT_NE(error.find("outside"), std::string::npos) << c.name;
    }
}

TEST(LibraryGenerator, AFailedWriteIsReportedAndKeepsTheOldLibrary)
{
    TempDir dir;
    DialogDocument document = testing::smallDocument();
    std::string error;
    EXPECT_FALSE(writeLibrary(document, (dir / "missing/x.kzh").string(), fixedOptions(), error));
    EXPECT_NE(error.find("Error creating"), std::string::npos);

    auto old = dir.write("x.kzh", "kept");
    DialogDocument bad;
    bad.dialog.prefix = "1";
    EXPECT_FALSE(writeLibrary(bad, old.string(), fixedOptions(), error));
    EXPECT_EQ(readFile(old), "kept");
    EXPECT_TRUE(writeLibrary(document, old.string(), fixedOptions(), error)) << error;
    EXPECT_NE(readFile(old).find("#use 'skorva'"), std::string::npos);
}

}  // namespace
}  // namespace movalt::designer
