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
    std::string written = readFile(path);

    DialogDocument read;
    ASSERT_TRUE(readDialogFile("\"" + path + "\"", read, error)) << error;
    EXPECT_FALSE(read.modified);
    ASSERT_EQ(read.count(), 15u);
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
    EXPECT_EQ(static_cast<const TMyRadio&>(*read.controls()[4]).groupReference, "EvGroupBox3");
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
    };
    const Case cases[] = {
        {std::nullopt, "0\r\n"},
        {"Ok  ", "2\tOk\r\n"},
        {"   \t", "0\t\r\n"},
        {"caf\xc3\xa9", "5\tcaf\xc3\xa9\r\n"},
        {std::string(300, 'a'), "259\t" + std::string(259, 'a') + "\r\n"},
    };
    for (const Case& c : cases) {
        PnkWriter out;
        out.countedString(c.value);
        EXPECT_EQ(out.text(), c.written);
    }
}

// Builds a file from a header, the dialog record and control records given as text.
std::string fileText(const std::string& header, const std::string& controls)
{
    return header + "14\r\n1\r\n0\t0\t300\t200\r\n5\tTitle\r\n0\r\n0\r\n0\r\n1\r\n1\r\n2\tDi\r\n0\r\n0\r\n1\r\n"
        + controls;
}

const std::string kButtonRecord = "7\r\n0\r\n1\t2\t3\t4\r\n2\tOk\r\n0\r\n0\r\n0\r\n";

TEST(PnkFile, BadInputIsRefusedAndLeavesTheDocumentAsItWas)
{
    const std::string good = fileText("-123456789\r\n1\r\n1\r\n1\r\n", kButtonRecord);
    struct Case {
        const char* what;
        std::string text;
    };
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
        {"code in an event name", fileText("-123456789\r\n1\r\n1\r\n1\r\n",
                                           "7\r\n0\r\n1\t2\t3\t4\r\n0\r\n0\r\n12\tX();EXEC(1)\r\n0\r\n")},
        {"code in a radio group", fileText("-123456789\r\n1\r\n1\r\n1\r\n",
                                           "4\r\n0\r\n1\t2\t3\t4\r\n0\r\n0\r\n0\r\n0\r\n0\r\n8\tNIL);X(1\r\n")},
        {"code in the prefix", "-123456789\r\n1\r\n1\r\n0\r\n14\r\n1\r\n0\t0\t300\t200\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n4\ta;b(\r\n0\r\n0\r\n1\r\n"},
    };
    // Every cut of a good file.
    for (size_t length = 0; length + 1 < good.size(); ++length)
        if (good[length] != '\r' && good[length] != '\n')
            cases.push_back({"cut short", good.substr(0, length)});

    for (const Case& c : cases) {
        DialogDocument document;
        document.dialog.caption = "untouched";
        std::string error;
        EXPECT_FALSE(parseDialogFile(c.text, "/d/x.pnk", document, error)) << c.what << " " << c.text.size();
        EXPECT_NE(error.find("Error reading </d/x.pnk>"), std::string::npos) << c.what;
        EXPECT_EQ(document.count(), 0u) << c.what;
        EXPECT_EQ(document.dialog.caption, "untouched") << c.what;
        EXPECT_FALSE(document.path) << c.what;
    }

    DialogDocument document;
    std::string error;
    EXPECT_TRUE(parseDialogFile(good, "/d/x.pnk", document, error)) << error;
}

TEST(PnkFile, AFileThatCannotBeReadIsAReadError)
{
    TempDir dir;
    DialogDocument document;
    std::string error;
    EXPECT_FALSE(readDialogFile(dir.path().string(), document, error));
    EXPECT_NE(error.find("Error reading"), std::string::npos);
    EXPECT_FALSE(readDialogFile((dir / "missing.pnk").string(), document, error));
}

TEST(PnkFile, OldFilesPlaceholdersAndUnknownKinds)
{
    DialogDocument old;
    std::string error;
    std::string oldFile = "-1234567890\r\n1\r\n0\r\n0\r\n14\r\n1\r\n0\t0\t300\t200\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n";
    old.dialog.okCancel = true;
    ASSERT_TRUE(parseDialogFile(oldFile, "/d/old.pnk", old, error)) << error;
    EXPECT_TRUE(old.dialog.okCancel);
    EXPECT_EQ(old.dialog.caption, "Dialog201");

    // A placeholder record adds nothing; an unknown kind ends the controls.
    std::string placeholder = "0\r\n0\r\n1\t2\t3\t4\r\n0\r\n0\r\n0\r\n0\r\n";
    DialogDocument mixed;
    ASSERT_TRUE(parseDialogFile(fileText("-123456789\r\n1\r\n1\r\n4\r\n",
                                         placeholder + kButtonRecord + "99\r\n" + kButtonRecord),
                                "/d/m.pnk", mixed, error)) << error;
    ASSERT_EQ(mixed.count(), 1u);
    EXPECT_EQ(mixed.controls()[0]->id, 0);
    EXPECT_EQ(mixed.folder(), "/d/");

    std::string many;
    for (int i = 0; i < 300; ++i) many += kButtonRecord;
    DialogDocument full;
    ASSERT_TRUE(parseDialogFile(fileText("-123456789\r\n1\r\n1\r\n300\r\n", many), "/d/f.pnk", full, error));
    EXPECT_EQ(full.count(), 256u);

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
    EXPECT_TRUE(document.modified);
    EXPECT_FALSE(document.path);
}

}  // namespace
}  // namespace movalt::designer
