/*
 * Checks how a dialog document becomes the text of a script library, and where that library may be
 * written. Most checks build a document in memory, generate its text and search it for exact
 * lines; one compares the whole text with a golden file. Others expect a refusal and look at its
 * message. The interface language is shared by the whole process, so a test that reads messages
 * sets it first and leaves it at French for the next one.
 */
#include "designer/core/document_edit.h"
#include "designer/core/library_generator.h"
#include "designer/core/pnk_file.h"
#include "designer/core/script_text.h"
#include "platform/testing/temp_dir.h"
#include "sample_documents.h"

#include <gtest/gtest.h>

namespace movalt::designer {
namespace {

using platform::testing::TempDir;
using platform::testing::readFile;

// A fixed moment and title keep the generated text the same from run to run. The fields follow the
// C library's tm: months count from 0, so 2 is the third month, and 126 is the number of years
// since 1900.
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

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the test goes on with whatever text came back, so the searches that follow may fail too.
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
    // The empty prefix becomes Di in the text below, yet the document keeps its empty fields.
    // Filling them for good is the work of fillLibraryDefaults, which marks the document as
    // modified.
    EXPECT_TRUE(document.dialog.libraryName.empty()) << "generating changes nothing";
    EXPECT_NE(text.find("Function DiCreateDialog()\n// Insert your comments here\n\tDiIdd := udNew("),
              std::string::npos);
    EXPECT_NE(text.find("\tvar DiDialRet := udCreate(DiIdd);\n\treturn DiDialRet;\nend;\n\n\nFunction DiRunDialog()"),
              std::string::npos);

    // The window fills them as an edit of its document.
    fillLibraryDefaults(document, "Gait trial");
    EXPECT_EQ(document.dialog.libraryName, "Gait trial.kzh");
    EXPECT_EQ(document.dialog.prefix, "Ga");
    EXPECT_TRUE(document.modified);
    // Cleared so that the next call can show that fields already filled are neither replaced nor
    // counted as a change.
    document.modified = false;
    fillLibraryDefaults(document, "Other");
    EXPECT_EQ(document.dialog.libraryName, "Gait trial.kzh");
    EXPECT_FALSE(document.modified);

    // A modeless dialog's variables outlive its function: they are global whatever the file said.
    DialogDocument local;
    local.dialog.prefix = "Lo";
    local.dialog.modal = false;
    // The search is case-sensitive, and the case tells the two apart: "Var" opens the global
    // declaration, "var" a local one. The document's own flag stays false.
    text = generated(local);
    EXPECT_NE(text.find("Var LoIdd := NIL;"), std::string::npos);
    EXPECT_EQ(text.find("var LoIdd"), std::string::npos);
    EXPECT_FALSE(local.dialog.global);
}

TEST(LibraryGenerator, ANewPrefixRenamesEveryReference)
{
    DialogDocument document = testing::smallDocument();
    document.dialog.prefix = "Gait";
    document.addControl(makeControl(kRadio, 4, {0, 0, 10, 10}));
    std::string text = generated(document);
    EXPECT_NE(text.find("var GaitRadio2 := udAddRadioButton(GaitIdd,30,95,80,16,'Radio 3',false, GaitGroupBox1);"),
              std::string::npos) << text;
    // A radio placed in no group box.
    EXPECT_NE(text.find("'Radio 5',false, NIL);"), std::string::npos);
    EXPECT_NE(text.find("udOnClick(GaitIdd, GaitCheckBox0, 'GaitClickGaitCheckBox0');"), std::string::npos);
    EXPECT_EQ(text.find("DiIdd"), std::string::npos);
}

TEST(LibraryGenerator, ARadioKeepsItsGroupBoxWhenEarlierControlsGo)
{
    TempDir dir;
    // Group boxes 1, 2 and 3, and a radio in the second.
    DialogDocument document;
    document.dialog.prefix = "Di";
    document.addControl(makeControl(kButton, 0, {0, 0, 10, 10}));
    // The boxes start at x 10, 110 and 210, so the radio at x 130 lies in the second one, which is
    // controls()[2] because the button holds place 0.
    for (int box = 0; box < 3; ++box) document.addControl(makeControl(kGroupBox, 0, {10 + 100 * box, 50, 90, 90}));
    document.addControl(makeControl(kRadio, 4, {130, 70, 40, 14}));
    auto& radio = static_cast<TMyRadio&>(*document.controls()[4]);
    radio.SetGroup(static_cast<const TMyGroupBox*>(document.controls()[2].get()));

    // Without the button, the id 2 of the radio's old name belongs to the third group box.
    RemoveControlsEdit removal;
    removal.add(*document.controls()[0]);
    ASSERT_TRUE(document.apply(removal));
    EXPECT_NE(generated(document).find("'Radio 5',false, DiGroupBox1);"), std::string::npos);

    // The file names the group box too, and reading it back keeps the group.
    const std::string path = (dir / "groups.pnk").string();
    std::string error;
    ASSERT_TRUE(saveDialogFile(document, path, error)) << error;
    DialogDocument read;
    ASSERT_TRUE(readDialogFile(path, read, error)) << error;
    // The button is gone, so the radio is now at place 3 and its box at place 1. The pointer must
    // lead to the box of the document just read, not to that of the one saved.
    EXPECT_EQ(static_cast<const TMyRadio&>(*read.controls()[3]).group, read.controls()[1].get());

    // Without its group box the radio is in no group.
    RemoveControlsEdit boxGone;
    boxGone.add(*read.controls()[1]);
    ASSERT_TRUE(read.apply(boxGone));
    EXPECT_NE(generated(read).find("'Radio 5',false, NIL);"), std::string::npos);
}

TEST(LibraryGenerator, DocumentTextsCannotBecomeCode)
{
    struct Case {
        std::string caption;
        std::string literal;
    };
    // Single quotes enclose a text unless it holds one; then double quotes do. A text with both
    // kinds is split into two literals joined by +. Each CR and each LF turns into one blank, so
    // CR LF leaves two and the literal stays on one line.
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
    // In a comment a lone CR ends a line just as LF does, so three lines come out and each needs
    // its own slashes.
    document.dialog.comment = "note\rEXEC('x');\nmore";
    document.addControl(makeControl(kStatic, 0, {0, 0, 10, 10}));
    document.controls()[0]->caption = "a'\nEXEC('x')";
    std::string text = generated(document);
    EXPECT_NE(text.find("\n// note\n// EXEC('x');\n// more\n"), std::string::npos);
    EXPECT_NE(text.find("udAddStatic(DiIdd,0,0,10,10,\"a' EXEC('x')\");"), std::string::npos) << text;

    // Texts that become part of a name, and a group that names no group box, are refused with the
    // control and the field named, in the interface language.
    platform::setInterfaceLanguage(Language::English);
    struct Refused {
        std::string field;
        std::string text;
        std::string message;
    };
    const Refused refused[] = {
        {"click", "a b", "The OnClick procedure \"a b\" of DiButton0 is not a name"},
        {"click", "1x", "The OnClick procedure \"1x\" of DiButton0 is not a name"},
        {"change", "X();EXEC", "The OnChange procedure \"X();EXEC\" of DiButton0 is not a name"},
        {"group", "1a", "The group \"1a\" of DiRadio1 names no group box of the dialog"},
        {"group", "DiGroupBox7", "The group \"DiGroupBox7\" of DiRadio1 names no group box of the dialog"},
        {"prefix", "My-", "The prefix \"My-\" of the dialog is not a name"},
    };
    for (const Refused& c : refused) {
        // A new document for each case, with one field spoiled, so that the message can come from
        // that field alone. Both controls are made with id 0, but the messages say DiButton0 and
        // DiRadio1, as the ids follow the places.
        DialogDocument hostile;
        hostile.dialog.prefix = c.field == "prefix" ? c.text : "Di";
        hostile.addControl(makeControl(kButton, 0, {}));
        hostile.addControl(makeControl(kRadio, 0, {}));
        if (c.field == "click") hostile.controls()[0]->onClick = c.text;
        if (c.field == "change") hostile.controls()[0]->onChange = c.text;
        if (c.field == "group") static_cast<TMyRadio&>(*hostile.controls()[1]).groupReference = c.text;
        std::string out, error;
        EXPECT_FALSE(generateLibrary(hostile, fixedOptions(), out, error)) << c.text;
        // Compares the beginning only, because the message may go on to explain what a name must
        // look like, as the French one below does.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message);
        EXPECT_TRUE(out.empty());
    }
    platform::setInterfaceLanguage(Language::French);
    DialogDocument french;
    french.dialog.prefix = "My-";
    std::string out, error;
    EXPECT_FALSE(generateLibrary(french, fixedOptions(), out, error));
    EXPECT_EQ(error, "Le préfixe \"My-\" de la boite de dialogue n'est pas un nom : il doit commencer par une lettre "
                     "et ne contenir que des lettres, des chiffres et '_'");
}

TEST(LibraryGenerator, LibraryPathStaysInTheDocumentsFolder)
{
    platform::setInterfaceLanguage(Language::English);
    struct Case {
        std::string name;
        bool accepted;
        std::string path;
    };
    // Names are judged after the ".." steps are worked out: "sub/../../walk.kzh" from
    // /data/dialogs ends at /data/walk.kzh, which is outside. A full path is accepted if it ends
    // in the dialog's folder, and an empty name is refused.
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
        EXPECT_EQ(resolveLibraryPath(document, false, path, error), c.accepted) << c.name;
        if (c.accepted) EXPECT_EQ(path, c.path);
        else EXPECT_NE(error.find("outside"), std::string::npos) << c.name;
    }

    // A full path the user chose for the library is the user's choice, saved dialog or not; a
    // relative name still stays in the folder.
    DialogDocument chosen;
    // This document has no path yet, so there is no folder to compare with; the true argument is
    // what lets the full path through.
    chosen.dialog.libraryName = "/data/libraries/../shared/walk.kzh";
    std::string path, error;
    ASSERT_TRUE(resolveLibraryPath(chosen, true, path, error)) << error;
    EXPECT_EQ(path, "/data/shared/walk.kzh");
    chosen.path = "/data/dialogs/walk.pnk";
    chosen.dialog.libraryName = "../walk.kzh";
    EXPECT_FALSE(resolveLibraryPath(chosen, true, path, error));
    platform::setInterfaceLanguage(Language::French);
}

TEST(LibraryGenerator, AFailedWriteIsReportedAndKeepsTheOldLibrary)
{
    platform::setInterfaceLanguage(Language::English);
    TempDir dir;
    DialogDocument document = testing::smallDocument();
    std::string error;
    EXPECT_FALSE(writeLibrary(document, (dir / "missing/x.kzh").string(), fixedOptions(), error));
    EXPECT_NE(error.find("Error creating"), std::string::npos);

    auto old = dir.write("x.kzh", "kept");
    DialogDocument bad;
    // A prefix that is not a name makes the generation fail, and the file already there must keep
    // its content. The same path then takes a good library.
    bad.dialog.prefix = "1";
    EXPECT_FALSE(writeLibrary(bad, old.string(), fixedOptions(), error));
    EXPECT_EQ(readFile(old), "kept");
    EXPECT_TRUE(writeLibrary(document, old.string(), fixedOptions(), error)) << error;
    EXPECT_NE(readFile(old).find("#use 'skorva'"), std::string::npos);
    platform::setInterfaceLanguage(Language::French);
}

}  // namespace
}  // namespace movalt::designer
