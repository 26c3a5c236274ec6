/*
 * Follows a tip from its entry in an ini file to the text on the screen: the split into title and
 * body, the reader that keeps its position in the file, the dialog on top of both, and the tips
 * file in the source tree. The reader and dialog tests write small files into a temporary folder
 * and read them back, because the position and the start-up choice are meant to be on disk after
 * each change. The dialog is driven by clicks on controls found by object name, so renaming a
 * control breaks its test.
 */
#include "ide/app/tips.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ide/app/tip_of_the_day_dialog.h"
#include "platform/ini_file.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using platform::testing::readFile;
using platform::testing::TempDir;

TEST(SplitTip, TitleComesBeforeACommaAtIndexOneToFortyNine)
{
    // A title of 49 characters puts the comma at index 49, the last one accepted; with 50 the
    // whole entry becomes the body under the standard title.
    const std::string title49(49, 't');
    const std::string title50(50, 't');
    struct Case {
        std::string entry;
        std::string title;
        std::string body;
    } cases[] = {
        {"Breakpoints,Click the margin to stop there.", "Breakpoints", "Click the margin to stop there."},
        {"No comma in this one", "Le saviez-vous...", "No comma in this one"},
        {",starts with a comma", "Le saviez-vous...", ",starts with a comma"},
        {title49 + ",body", title49, "body"},
        {title50 + ",body", "Le saviez-vous...", title50 + ",body"},
    };
    for (const Case& tip : cases) {
        const Tip split = splitTip(tip.entry);
        EXPECT_EQ(split.title, tip.title) << tip.entry;
        EXPECT_EQ(split.body, tip.body) << tip.entry;
    }
    // The entry of 2002 characters is first cut to 550, which leaves 548 after the comma, and the
    // body is then cut to 500.
    EXPECT_EQ(splitTip("T," + std::string(2000, 'b')).body.size(), 500u) << "the body is bounded";
}

TEST(TipsFile, PositionWrapsToTheFirstTipAndMovesOn)
{
    TempDir dir;
    const auto file = dir.write("TIPMOVALT.INI", "; tips\n[TipOfTheDay]\nPos=7\n[Tips]\n0=First,one\n1=Second,two\n");
    {
        TipsFile tips(file);
        EXPECT_EQ(tips.next().title, "First") << "Pos past the last tip falls back to tip 0";
        EXPECT_EQ(tips.next().title, "Second");
        EXPECT_EQ(tips.next().title, "First");
    }
    // The last call showed tip 0, so the file now names tip 1 as the one to come.
    EXPECT_EQ(platform::IniFile(file).getInt("TipOfTheDay", "Pos", -1), 1);
    EXPECT_NE(readFile(file).find("; tips"), std::string::npos) << "comments are kept";

    dir.write("negative.ini", "[TipOfTheDay]\nPos=-4\n[Tips]\n0=Zero,z\n");
    // A negative position is raised to 0 before the entry is looked up.
    EXPECT_EQ(TipsFile(dir / "negative.ini").next().title, "Zero");
}

TEST(TipsFile, BadFilesShowNothingAndStayAsTheyWere)
{
    TempDir dir;
    std::string binary = "\x89PNG\r\n\x1a\n";
    binary += std::string("\0\0\0\rIHDR\xff\xfe[Tips\n=\x01", 20);
    const auto garbage = dir.write("garbage.ini", binary);
    const auto huge = dir / "huge.ini";
    dir.write("huge.ini", "[TipOfTheDay]\nStartup=1\n[Tips]\n0=Big,file\n");
    // The text at the start would give a tip and a start-up choice of 1, so a reader that accepted
    // this file would fail the checks below.
    std::filesystem::resize_file(huge, 64u << 20);  // sparse: costs no disk

    struct Case {
        std::filesystem::path file;
        std::string before;
    } cases[] = {{garbage, readFile(garbage)}, {huge, {}}, {dir / "missing.ini", {}}};
    for (const Case& bad : cases) {
        TipsFile tips(bad.file);
        EXPECT_FALSE(tips.showAtStartup()) << bad.file;
        const Tip tip = tips.next();
        EXPECT_TRUE(tip.title.empty() && tip.body.empty()) << bad.file;
        // Without a loaded file this must write nothing; the checks after the loop would see a
        // changed file or a newly made missing.ini.
        tips.setShowAtStartup(true);
    }
    EXPECT_EQ(readFile(garbage), cases[0].before);
    EXPECT_EQ(std::filesystem::file_size(huge), 64u << 20);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.ini"));
}

TEST(TipOfTheDayDialog, ShowsTipsAndWritesTheStartupChoiceAtOnce)
{
    // Qt needs its application object before the first widget is made.
    toolkit::testing::qtApplication();
    TempDir dir;
    const auto file = dir.write("TIPMOVALT.INI", "[TipOfTheDay]\nStartup=1\n[Tips]\n0=Spies,Watch a variable\n1=<b>not bold</b>\n");
    TTipOfTheDayDialog dialog(file);
    dialog.show();
    // The constructor has already fetched a tip, and a file without Pos starts at tip 0.
    EXPECT_EQ(dialog.title(), "Spies");
    EXPECT_EQ(dialog.body(), "Watch a variable");
    auto* startup = dialog.findChild<QCheckBox*>("ctl-11013");
    ASSERT_NE(startup, nullptr);
    EXPECT_TRUE(startup->isChecked());
    QTest::mouseClick(startup, Qt::LeftButton);
    // The box started checked, so one click turns it off, and the 0 is on disk while the dialog is
    // still open.
    EXPECT_EQ(platform::IniFile(file).getInt("TipOfTheDay", "Startup", -1), 0);

    QTest::mouseClick(dialog.findChild<QPushButton*>("ctl-11012"), Qt::LeftButton);
    EXPECT_EQ(dialog.title(), "Le saviez-vous...");
    EXPECT_EQ(dialog.body(), "<b>not bold</b>") << "a tip is shown as the text it is";
    auto* body = dialog.findChild<QLabel*>("ctl-11004");
    // text() returns the same string in any format, so only this check shows that the tags are not
    // rendered.
    EXPECT_EQ(body->textFormat(), Qt::PlainText);
}

// The tips that come with the program: each has its own title and a body that the dialog shows
// whole, and the dialog does not open by itself at start-up.
TEST(ShippedTips, EveryTipHasItsTitleAndFitsTheDialog)
{
    const std::filesystem::path shipped = std::filesystem::path(MOVALT_SOURCE_DIR) / "ide" / "app" / "TIPMOVALT.INI";
    const platform::IniFile file(shipped);
    EXPECT_EQ(file.getInt("TipOfTheDay", "Startup", -1), 0);
    int count = 0;
    // The loop ends at the first number without an entry, which leaves the number of tips in
    // count.
    for (;; ++count) {
        const std::string entry = file.getString("Tips", std::to_string(count));
        if (entry.empty()) break;
        const Tip tip = splitTip(entry);
        EXPECT_NE(tip.title, "Le saviez-vous...") << entry;
        // Title, comma and body add up to the entry only when no length limit has shortened it.
        EXPECT_EQ(tip.title.size() + 1 + tip.body.size(), entry.size()) << "cut: " << entry;
    }
    EXPECT_GE(count, 10);
    // With tips 0 to 11, count is 12 and entry 13 is looked up: a tip there would mean that 12 was
    // left out.
    EXPECT_EQ(file.getString("Tips", std::to_string(count + 1)), "") << "the tips are numbered without a gap";
}

}  // namespace
}  // namespace movalt::ide
