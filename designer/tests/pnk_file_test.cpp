/*
 * Checks that dialog files survive a save and a reading unchanged, and that bad ones are refused
 * without touching the document. The lower tests run PnkWriter and PnkReader on single values; the
 * others go through parseDialogFile on texts put together here, or through readDialogFile and
 * saveDialogFile on the disk. A file is a header, a dialog record and one record per control, with
 * counted texts in UTF-8 or Windows-1252. Tests that compare English messages set the interface
 * language and put French back.
 */
#include "designer/core/library_generator.h"
#include "designer/core/pnk_file.h"
#include "designer/core/pnk_stream.h"
#include "platform/testing/temp_dir.h"
#include "sample_documents.h"

#include <gtest/gtest.h>

namespace movalt::designer {
namespace {

using platform::testing::TempDir;
using platform::testing::readFile;

TEST(PnkFile, DocumentWithEveryKindReadsBackEqualAndByteIdentical)
{
    TempDir dir;
    DialogDocument document = testing::documentWithEveryKind();
    std::string path = (dir / "every.pnk").string();
    std::string error;
    ASSERT_TRUE(saveDialogFile(document, path, error)) << error;
    // Taken now, because the second save goes to the same path and is compared with these bytes.
    std::string written = readFile(path);

    DialogDocument read;
    // The path is given in double quotes, and reading must take them off.
    ASSERT_TRUE(readDialogFile("\"" + path + "\"", read, error)) << error;
    EXPECT_FALSE(read.modified);
    ASSERT_EQ(read.count(), 15u);
    // The count written before this text is 23: 10 characters, CR LF and 11 more. It is the length
    // of the text in memory, as the file itself holds one byte more, the 127 before the CR LF.
    EXPECT_EQ(read.dialog.comment, "First line\r\nsecond line");
    EXPECT_FALSE(read.dialog.okCancel);
    EXPECT_EQ(read.dialog.prefix, "Ev");
    for (size_t i = 0; i < read.count(); ++i) {
        const TMyControl& a = *document.controls()[i];
        const TMyControl& b = *read.controls()[i];
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(b.id, static_cast<int32_t>(i));
        EXPECT_EQ(a.rect, b.rect);
        EXPECT_EQ(a.caption, b.caption);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.onClick, b.onClick);
        EXPECT_EQ(a.onChange, b.onChange);
        EXPECT_EQ(a.global, b.global);
    }
    // The group must point into the document that was read, so the saved reference has been
    // matched with that document's own group box.
    EXPECT_EQ(static_cast<const TMyRadio&>(*read.controls()[4]).group, read.controls()[3].get());
    EXPECT_EQ(static_cast<const TMyComboBox&>(*read.controls()[7]).comboStyle, 2);
    EXPECT_EQ(static_cast<const TMyGauge&>(*read.controls()[11]).maximum, 500);
    EXPECT_FALSE(static_cast<const TMyGauge&>(*read.controls()[11]).horizontal);

    ASSERT_TRUE(saveDialogFile(read, path, error)) << error;
    EXPECT_EQ(readFile(path), written);
    // The carriage return of the comment travels as 127, within a CR LF line end.
    EXPECT_NE(written.find("23\tFirst line\x7f\r\nsecond line\r\n"), std::string::npos);
}

TEST(PnkFile, CountedStrings)
{
    struct Case {
        std::optional<std::string> value;
        std::string written;
        // What reading the written text gives.
        std::optional<std::string> read;
        TextEncoding encoding = TextEncoding::Utf8;
    };
    // The tab after the 0 is what tells an empty text from none. Trailing blanks are dropped, and
    // the count is in bytes of the file's encoding, so an accented e counts 2 in UTF-8 and 1 in
    // Windows-1252. The limit is 259 bytes: 258 letters and that e need 260 in UTF-8, so the e
    // goes, but 259 in the code page, so it stays.
    const Case cases[] = {
        {std::nullopt, "0\r\n", std::nullopt},
        {"Ok  ", "2\tOk\r\n", "Ok"},
        // An empty text is a text, apart from none.
        {"", "0\t\r\n", ""},
        {"   \t", "0\t\r\n", ""},
        {"caf\xc3\xa9", "5\tcaf\xc3\xa9\r\n", "caf\xc3\xa9"},
        {"caf\xc3\xa9", "4\tcaf\xe9\r\n", "caf\xc3\xa9", TextEncoding::Windows1252},
        {std::string(300, 'a'), "259\t" + std::string(259, 'a') + "\r\n", std::string(259, 'a')},
        // Never cut inside a character.
        {std::string(258, 'a') + "\xc3\xa9", "258\t" + std::string(258, 'a') + "\r\n", std::string(258, 'a')},
        {std::string(258, 'a') + "\xc3\xa9", "259\t" + std::string(258, 'a') + "\xe9\r\n",
         std::string(258, 'a') + "\xc3\xa9", TextEncoding::Windows1252},
    };
    for (const Case& c : cases) {
        PnkWriter out(c.encoding);
        out.countedString(c.value);
        EXPECT_EQ(out.text(), c.written);
        EXPECT_FALSE(out.lostCharacters());
        // The number 7 after the text shows that the reader stops exactly at the end of the
        // counted string, neither short of it nor beyond.
        const std::string file = c.written + "7\r\n";
        PnkReader in(file, c.encoding);
        EXPECT_EQ(in.countedString(), c.read) << c.written;
        EXPECT_EQ(in.number(), 7);
    }
    // A character the code page has not is written in UTF-8, and said so.
    PnkWriter single(TextEncoding::Windows1252);
    single.countedString("\xce\xa9");
    EXPECT_TRUE(single.lostCharacters());
}

// Builds a file from a header, the dialog record and control records given as text.
std::string fileText(const std::string& header, const std::string& controls)
{
    // The last number of the header is the count of controls, so it comes before the dialog record
    // and must agree with the records in the second argument. The dialog has the caption Title and
    // the prefix Di.
    return header + "14\r\n1\r\n0\t0\t300\t200\r\n5\tTitle\r\n0\r\n0\r\n0\r\n1\r\n1\r\n2\tDi\r\n0\r\n0\r\n1\r\n"
        + controls;
}

// The kind comes first, then a flag that must be 0 or 1, the rectangle as left, top, width and
// height, and the counted caption.
const std::string kButtonRecord = "7\r\n0\r\n1\t2\t3\t4\r\n2\tOk\r\n0\r\n0\r\n0\r\n";

TEST(PnkFile, BadInputIsRefusedAndLeavesTheDocumentAsItWas)
{
    platform::setInterfaceLanguage(Language::English);
    const std::string good = fileText("-123456789\r\n1\r\n1\r\n1\r\n", kButtonRecord);
    struct Case {
        const char* what;
        std::string text;
    };
    // Counts and lengths come from the file and may ask for more than it holds. The loop after the
    // table adds cuts of the good text, from the empty text on, but skips those where the first
    // character lost belongs to a line end, since the value before it is then complete.
    std::vector<Case> cases = {
        {"not a dialog file", "12\r\n1\r\n1\r\n0\r\n"},
        {"negative count", fileText("-123456789\r\n1\r\n1\r\n-1\r\n", "")},
        {"count beyond the records", fileText("-123456789\r\n1\r\n1\r\n2000000000\r\n", kButtonRecord)},
        {"negative length", fileText("-123456789\r\n1\r\n1\r\n1\r\n", "7\r\n0\r\n1\t2\t3\t4\r\n-5\tOk\r\n")},
        {"huge length", fileText("-123456789\r\n1\r\n1\r\n1\r\n", "7\r\n0\r\n1\t2\t3\t4\r\n99999999\tOk\r\n")},
        {"length past the end", fileText("-123456789\r\n1\r\n1\r\n1\r\n", "7\r\n0\r\n1\t2\t3\t4\r\n200\tOk\r\n")},
        {"number out of range", fileText("-123456789\r\n1\r\n1\r\n1\r\n", "7\r\n0\r\n1\t2\t3\t99999999999\r\n")},
        {"negative width", fileText("-123456789\r\n1\r\n1\r\n1\r\n", "7\r\n0\r\n1\t2\t-3\t4\r\n0\r\n0\r\n0\r\n0\r\n")},
        {"malformed number", fileText("-123456789\r\n1\r\n1\r\n1\r\n", "7\r\nx\r\n")},
        {"flag not 0 or 1", fileText("-123456789\r\n1\r\n1\r\n1\r\n", "5\r\n7\r\n")},
        // A generated script reads -2147483648 as a minus before a number beyond 32 bits.
        {"number a script cannot hold", fileText("-123456789\r\n1\r\n1\r\n1\r\n",
                                                 "3\r\n0\r\n1\t2\t3\t4\r\n0\r\n0\r\n0\r\n0\r\n-2147483648\t0\t1\r\n")},
    };
    // Every cut of a good file.
    for (size_t length = 0; length + 1 < good.size(); ++length)
        if (good[length] != '\r' && good[length] != '\n')
            cases.push_back({"cut short", good.substr(0, length)});

    for (const Case& c : cases) {
        // A new document for each case, with a caption of its own, shows a reader that fills in
        // fields before it has accepted the whole file.
        DialogDocument document;
        document.dialog.caption = "untouched";
        std::string error;
        EXPECT_FALSE(parseDialogFile(c.text, "/d/x.pnk", document, error)) << c.what << " " << c.text.size();
        EXPECT_NE(error.find("Error reading </d/x.pnk>"), std::string::npos) << c.what;
        EXPECT_EQ(document.count(), 0u) << c.what;
        EXPECT_EQ(document.dialog.caption, "untouched") << c.what;
        EXPECT_FALSE(document.path) << c.what;
    }

    // The uncut text must open; otherwise the refusals above could come from a mistake in the
    // common part and prove nothing.
    DialogDocument document;
    std::string error;
    EXPECT_TRUE(parseDialogFile(good, "/d/x.pnk", document, error)) << error;

    // In the French interface the whole message is French.
    platform::setInterfaceLanguage(Language::French);
    DialogDocument french;
    // The header takes 21 bytes, the dialog record 59 and the line with the 7 another 3, so the x
    // stands at byte 83, counted from 0.
    EXPECT_FALSE(parseDialogFile(fileText("-123456789\r\n1\r\n1\r\n1\r\n", "7\r\nx\r\n"), "/d/x.pnk", french, error));
    EXPECT_EQ(error, "Erreur de lecture du fichier </d/x.pnk>: un nombre mal formé à l'octet 83");
}

// A file made on Windows: its texts in the Western code page, a prefix, event procedures and a
// radio group that are not names, an edit whose text was cleared.
const std::string kWindowsFile = std::string(MOVALT_SOURCE_DIR) + "/designer/tests/files/windows_1252.pnk";

TEST(PnkFile, WindowsFileOpensWithItsAccentsAndSavesByteIdentical)
{
    TempDir dir;
    DialogDocument document;
    std::string error;
    ASSERT_TRUE(readDialogFile(kWindowsFile, document, error)) << error;
    EXPECT_EQ(document.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(document.dialog.caption, "Propri\xc3\xa9t\xc3\xa9s");
    EXPECT_EQ(document.dialog.comment, "\xc3\x89tude du pas");
    EXPECT_EQ(document.dialog.prefix, "My-");
    ASSERT_EQ(document.count(), 5u);
    EXPECT_EQ(document.controls()[0]->caption, "") << "a cleared text stays cleared";
    EXPECT_EQ(document.controls()[0]->onClick, "On Click");
    EXPECT_EQ(static_cast<const TMyRadio&>(*document.controls()[2]).group, document.controls()[1].get());
    // The lowest number a file may hold, one above the value refused in the bad input test.
    EXPECT_EQ(static_cast<const TMyNumber&>(*document.controls()[3]).value, -2147483647);
    // The reference of this radio names no group box, so the pointer is null. The text itself must
    // still be kept, or the copy saved below would differ from the file.
    EXPECT_EQ(static_cast<const TMyRadio&>(*document.controls()[4]).group, nullptr);

    const std::string copy = (dir / "copy.pnk").string();
    ASSERT_TRUE(saveDialogFile(document, copy, error)) << error;
    EXPECT_EQ(readFile(copy), readFile(kWindowsFile));

    // A text the code page cannot hold makes the file UTF-8, and nothing is lost.
    document.dialog.caption = "\xce\xa9mega";
    // Saving changes the encoding of the document itself, not just of the file, so later saves
    // stay in UTF-8.
    ASSERT_TRUE(saveDialogFile(document, copy, error)) << error;
    EXPECT_EQ(document.encoding, TextEncoding::Utf8);
    DialogDocument again;
    ASSERT_TRUE(readDialogFile(copy, again, error)) << error;
    EXPECT_EQ(again.dialog.caption, "\xce\xa9mega");
    EXPECT_EQ(again.dialog.comment, "\xc3\x89tude du pas");
}

TEST(PnkFile, NamesThatAreNotScriptNamesOpenButMakeNoLibrary)
{
    platform::setInterfaceLanguage(Language::English);
    DialogDocument document;
    std::string error;
    ASSERT_TRUE(readDialogFile(kWindowsFile, document, error)) << error;
    // Each refusal names the field; once it is mended the next one shows.
    const std::pair<std::string, std::string> mends[] = {
        {"prefix", "The prefix \"My-\" of the dialog is not a name"},
        {"click", "The OnClick procedure \"On Click\" of MyEdit0 is not a name"},
        {"change", "The OnChange procedure \"1a\" of MyNumber3 is not a name"},
        {"group", "The group \"1a\" of MyRadio4 names no group box of the dialog"},
    };
    for (const auto& [field, message] : mends) {
        std::string text;
        ASSERT_FALSE(generateLibrary(document, LibraryOptions{}, text, error)) << field;
        EXPECT_EQ(error.substr(0, message.size()), message);
        if (field == "prefix") document.dialog.prefix = "My";
        if (field == "click") document.controls()[0]->SetOnClick("OnClick");
        if (field == "change") document.controls()[3]->SetOnChange(std::nullopt);
        if (field == "group") static_cast<TMyRadio&>(*document.controls()[4]).SetGroup(nullptr);
    }
    std::string text;
    ASSERT_TRUE(generateLibrary(document, LibraryOptions{}, text, error)) << error;
    // The cleared caption comes out as an empty literal and not as a default caption.
    EXPECT_NE(text.find("var MyEdit0 := udAddEdit(MyIdd,20,20,120,14,'');"), std::string::npos) << text;
    EXPECT_NE(text.find("'Gauche',true, MyGroupBox1);"), std::string::npos);
    EXPECT_NE(text.find("udAddNumber(MyIdd,20,60,50,14,-2147483647,0,100);"), std::string::npos);
    platform::setInterfaceLanguage(Language::French);
}

TEST(PnkFile, AFileThatCannotBeReadIsAReadError)
{
    platform::setInterfaceLanguage(Language::English);
    TempDir dir;
    DialogDocument document;
    std::string error;
    // A folder in place of a file must give a read error, just as a missing file does.
    EXPECT_FALSE(readDialogFile(dir.path().string(), document, error));
    EXPECT_NE(error.find("Error reading"), std::string::npos);
    EXPECT_FALSE(readDialogFile((dir / "missing.pnk").string(), document, error));
    platform::setInterfaceLanguage(Language::French);
}

TEST(PnkFile, OldFilesPlaceholdersAndUnknownKinds)
{
    DialogDocument old;
    std::string error;
    std::string oldFile = "-1234567890\r\n1\r\n0\r\n0\r\n14\r\n1\r\n0\t0\t300\t200\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n";
    // The dialog record of the old file ends one number sooner than the one fileText builds. The
    // setting is true before the reading and must be true after it, while the missing caption is
    // replaced by a default.
    old.dialog.okCancel = true;
    ASSERT_TRUE(parseDialogFile(oldFile, "/d/old.pnk", old, error)) << error;
    EXPECT_TRUE(old.dialog.okCancel);
    EXPECT_EQ(old.dialog.caption, "Dialog201");

    // A placeholder record adds nothing; an unknown kind ends the controls.
    std::string placeholder = "0\r\n0\r\n1\t2\t3\t4\r\n0\r\n0\r\n0\r\n0\r\n";
    // The header announces four records, but one control results: the placeholder is skipped
    // without using up an id, and kind 99 ends the reading, so the second button is not added. The
    // file still opens.
    DialogDocument mixed;
    ASSERT_TRUE(parseDialogFile(fileText("-123456789\r\n1\r\n1\r\n4\r\n",
                                         placeholder + kButtonRecord + "99\r\n" + kButtonRecord),
                                "/d/m.pnk", mixed, error)) << error;
    ASSERT_EQ(mixed.count(), 1u);
    EXPECT_EQ(mixed.controls()[0]->id, 0);
    EXPECT_EQ(mixed.folder(), "/d/");

    // Records beyond the 256 a document can hold are left out, and the file is still accepted.
    std::string many;
    for (int i = 0; i < 300; ++i) many += kButtonRecord;
    DialogDocument full;
    ASSERT_TRUE(parseDialogFile(fileText("-123456789\r\n1\r\n1\r\n300\r\n", many), "/d/f.pnk", full, error));
    EXPECT_EQ(full.count(), 256u);

    // The same text opened at the start of this test, so the refusal comes from the document,
    // which already holds a dialog and must keep it.
    EXPECT_FALSE(parseDialogFile(oldFile, "/d/again.pnk", full, error));
    EXPECT_EQ(full.count(), 256u);
}

TEST(PnkFile, AFailedSaveIsReportedAndKeepsTheDocumentModified)
{
    TempDir dir;
    DialogDocument document = testing::smallDocument();
    document.modified = true;
    std::string error;
    EXPECT_FALSE(saveDialogFile(document, (dir / "no/such/folder/x.pnk").string(), error));
    EXPECT_FALSE(error.empty());
    // A failed save must not pass for a good one: the changes still count as unsaved, and the path
    // that failed is not taken over.
    EXPECT_TRUE(document.modified);
    EXPECT_FALSE(document.path);
}

}  // namespace
}  // namespace movalt::designer
