/*
 * Drives the options and project dialogs with simulated mouse and key events, then checks what
 * reached IdeOptions and the engine's global settings. Widgets are found by numeric id, and file
 * choosers are answered from a queue in the scripted UI, which has to be filled before the click
 * that opens one. The dialogs are shown without a modal loop, so a test can act on them and read
 * their result in sequence.
 */
#include "ide/project/options_dialog.h"
#include "ide/project/project_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "engine/messages.h"
#include "engine/run_time_errors.h"
#include "engine/sources/source_folders.h"
#include "platform/testing/scripted_ui.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

// Looks the widget up by object name and type: id 106 as a QTabWidget means a QTabWidget named
// "ctl-106". A failed lookup prints the id.
template <typename Widget>
Widget* child(QWidget& dialog, int id)
{
    auto* widget = dialog.findChild<Widget*>(QStringLiteral("ctl-%1").arg(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// Sends key events because setText would bypass the field's validator. Delete is pressed
// separately: with an empty text keyClicks sends nothing, and the old value would stay.
void retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A check box reacts to its box and label, not to the empty room beside them.
void clickCheckBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Finds the button by its standard role, so it works whatever language the caption is in.
void clickButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

// The engine's settings are global and outlive a dialog, so they are reset before each test;
// otherwise one test's OK would leak into the next.
class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is built.
        toolkit::testing::qtApplication();
        _set_lang(1);
        _SetUserError(0);
        _SetDebug(0);
        _SetFormat(6);
        _SetIncludePath("/usr/share/movalt/Include");
    }
    platform::testing::ScriptedUi ui_;
};

// Edits both pages and presses OK once, so values from the page that is no longer shown must be
// applied too.
TEST_F(OptionsDialogTest, OkAppliesTheFieldsToTheOptionsAndTheEngine)
{
    IdeOptions options;
    options.backup = true;
    OptionsDialog dialog(options);
    dialog.show();
    auto* tabs = child<QTabWidget>(dialog, 106);
    // The dialog opens on the page last shown, which depends on the tests run before; the page is
    // chosen explicitly.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(tabs->tabText(0), "Build");
    EXPECT_EQ(child<QLineEdit>(dialog, 103)->text(), "6");
    EXPECT_EQ(child<QLineEdit>(dialog, 113)->text(), "256");

    // The clicks toggle: 101 and 102 turn on the two engine flags that SetUp cleared, and 115
    // turns off the backup set above.
    clickCheckBox(child<QCheckBox>(dialog, 101));
    clickCheckBox(child<QCheckBox>(dialog, 102));
    clickCheckBox(child<QCheckBox>(dialog, 115));
    retype(child<QLineEdit>(dialog, 103), "12");
    retype(child<QLineEdit>(dialog, 113), "40");

    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    ASSERT_EQ(tabs->currentIndex(), 1);
    retype(child<QLineEdit>(dialog, 108), "/opt/matlab");
    // Queued first, because the chooser takes its answer while the click is being handled.
    ui_.fileChoiceAnswers.push_back(std::vector<std::string>{"/opt/gcc"});
    QTest::mouseClick(child<QPushButton>(dialog, 126), Qt::LeftButton);
    ASSERT_EQ(ui_.fileChoices.size(), 1u);
    EXPECT_EQ(ui_.fileChoices[0].kind, platform::FileChoice::Kind::Folder);
    EXPECT_EQ(ui_.fileChoices[0].title, "Select a folder");
    // The trailing slash is deliberate: the engine is expected to hold "/home/u/include" without
    // it.
    retype(child<QLineEdit>(dialog, 109), "/home/u/include/");
    clickButton(dialog, QDialogButtonBox::Ok);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(_GetUserError(), 1);
    EXPECT_EQ(_GetDebug(), 1);
    EXPECT_EQ(_GetFormat(), 12);
    EXPECT_STREQ(_GetIncludePath(), "/home/u/include");
    EXPECT_FALSE(options.backup);
    EXPECT_EQ(options.maximumErrors, 40);
    EXPECT_EQ(options.matLabPath, "/opt/matlab");
    EXPECT_EQ(options.cpp.toolRoot, "/opt/gcc");
    EXPECT_TRUE(dialog.toolRootChanged());

    // The page last shown comes first next time.
    OptionsDialog again(options);
    EXPECT_EQ(child<QTabWidget>(again, 106)->currentIndex(), 1);
}

// Traces the limits through the typing. "256" and "50" are accepted. "0" and an empty field leave
// 30 and 6 as they were. In "2567" the fourth digit is refused, so 256 is applied, while "51" can
// be typed but is out of range, so the format stays 6.
TEST_F(OptionsDialogTest, NumbersOutsideTheirRangesAreNotTaken)
{
    struct Case {
        const char* maximumErrors;
        const char* numberFormat;
        int expectedMaximum;
        int expectedFormat;
    };
    // The validators refuse more digits than the range allows and let a number beyond the range
    // be typed, which OK then leaves; 256, the default, can be given back.
    for (const Case& c : {Case{"256", "50", 256, 50}, Case{"0", "0", 30, 6}, Case{"", "", 30, 6},
                          Case{"2567", "51", 256, 6}}) {
        SCOPED_TRACE(c.maximumErrors);
        _SetFormat(6);
        IdeOptions options;
        // Differs from the default of 256, so a kept value cannot be mistaken for a reset one.
        options.maximumErrors = 30;
        OptionsDialog dialog(options);
        dialog.show();
        child<QTabWidget>(dialog, 106)->setCurrentIndex(0);
        retype(child<QLineEdit>(dialog, 113), c.maximumErrors);
        retype(child<QLineEdit>(dialog, 103), c.numberFormat);
        clickButton(dialog, QDialogButtonBox::Ok);
        EXPECT_EQ(options.maximumErrors, c.expectedMaximum);
        EXPECT_EQ(_GetFormat(), c.expectedFormat);
    }
}

// Changes one engine setting and one option field, since OK writes to both places and Cancel must
// leave both alone.
TEST_F(OptionsDialogTest, CancelChangesNothing)
{
    IdeOptions options;
    OptionsDialog dialog(options);
    dialog.show();
    child<QTabWidget>(dialog, 106)->setCurrentIndex(0);
    clickCheckBox(child<QCheckBox>(dialog, 101));
    retype(child<QLineEdit>(dialog, 113), "3");
    clickButton(dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(_GetUserError(), 0);
    EXPECT_EQ(options.maximumErrors, 256);
}

TEST_F(OptionsDialogTest, FrenchCaptions)
{
    // Set before the dialog is built, as the captions are read without showing it. The Cancel
    // button is checked as well because its default text would come from Qt.
    _set_lang(0);
    IdeOptions options;
    OptionsDialog dialog(options);
    EXPECT_EQ(child<QTabWidget>(dialog, 106)->tabText(0), "Compilation");
    EXPECT_EQ(child<QCheckBox>(dialog, 115)->text(), "Fichier &Backup");
    EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text(), "Annuler");
}

TEST_F(OptionsDialogTest, ProjectDialogChoosesTheMasterFile)
{
    IdeOptions options;
    options.masterFile = "/old.kzs";
    std::vector<std::string> mastersDuringAddFiles;
    // The callback notes the Master file as it stands during the call, which the final options
    // could not reveal.
    ProjectDialog dialog(options, {"/a/walk.kzs", "/a/lib.cpp"},
                         [&] { mastersDuringAddFiles.push_back(options.masterFile); });
    dialog.show();
    auto* list = child<QListWidget>(dialog, 101);
    // Selects the second entry, index 1, which button 105 then copies into the name field.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::mouseClick(child<QPushButton>(dialog, 105), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(dialog, 102)->text(), "/a/lib.cpp");

    // The added-files dialog works on the name being edited; the Master file comes back after.
    QTest::mouseClick(child<QPushButton>(dialog, 107), Qt::LeftButton);
    EXPECT_EQ(mastersDuringAddFiles, std::vector<std::string>{"/a/lib.cpp"});
    EXPECT_EQ(options.masterFile, "/old.kzs");

    ui_.fileChoiceAnswers.push_back(std::vector<std::string>{"/b/main.kzs"});
    QTest::mouseClick(child<QPushButton>(dialog, 103), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(dialog, 102)->text(), "/b/main.kzs");
    // The chosen name reaches the options with OK; until then they still held "/old.kzs".
    clickButton(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(options.masterFile, "/b/main.kzs");
}

}  // namespace
}  // namespace movalt::ide
