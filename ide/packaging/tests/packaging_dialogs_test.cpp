/*
 * Drives the two packaging dialogs as a user would, by finding their controls, clicking and
 * typing, and then looks at the variables they were given. Both dialogs hold references to the
 * caller's data, so the tests check that it changes on OK and stays as it was on cancel or
 * refusal. Message boxes and file choosers are answered by the scripted user interface, whose
 * answers must be queued before the click that asks for them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "engine/messages.h"
#include "ide/packaging/package_files_dialog.h"
#include "ide/packaging/setup_dialog.h"
#include "platform/testing/scripted_ui.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

// Finds a control by its object name and type, so the lookup does not depend on the language of
// the labels.
template <typename Widget>
Widget* control(QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class PackagingDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made.
        toolkit::testing::qtApplication();
        _set_lang(1);
    }
    // The language outlives a test, so the one that switches to French must not pass it on to the
    // next.
    void TearDown() override { _set_lang(1); }

    platform::testing::ScriptedUi ui_;
};

TEST_F(PackagingDialogsTest, TheFileListIsEditedAndReturnedOnlyOnOk)
{
    std::vector<std::string> files{"/a/one.txt", "/a/two.txt", "/a/three.txt"};
    bool includeSources = false;
    {
        PackageFilesDialog dialog("main", files, includeSources, false);
        EXPECT_EQ(dialog.windowTitle(), "External dependencies of main");
        // Clears only the list on the screen; after reject the caller's three files must still be
        // there.
        control<QListWidget>(dialog, "ctl-101")->clear();
        dialog.reject();
    }
    EXPECT_EQ(files.size(), 3u);

    PackageFilesDialog dialog("main", files, includeSources, false);
    auto* list = control<QListWidget>(dialog, "ctl-101");
    // Row 1 is /a/two.txt, the one entry missing from the result below. The file added afterwards
    // goes to the end.
    list->setCurrentRow(1);
    control<QPushButton>(dialog, "ctl-105")->click();
    ui_.fileChoiceAnswers.push_back(std::vector<std::string>{"/b/four.txt"});
    control<QPushButton>(dialog, "ctl-102")->click();
    EXPECT_EQ(ui_.fileChoices.back().filter, "All files|*.*|");
    control<QCheckBox>(dialog, "ctl-104")->setChecked(true);
    dialog.accept();
    EXPECT_EQ(files, (std::vector<std::string>{"/a/one.txt", "/a/three.txt", "/b/four.txt"}));
    EXPECT_TRUE(includeSources);

    // With the last argument true the check box is hidden, and OK must then keep includeSources as
    // it was, here true from the dialog before.
    PackageFilesDialog cpp("", files, includeSources, true);
    EXPECT_EQ(cpp.windowTitle(), "External dependencies");
    EXPECT_TRUE(control<QCheckBox>(cpp, "ctl-104")->isHidden());
    control<QPushButton>(cpp, "ctl-103")->click();
    cpp.accept();
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(includeSources);
}

TEST_F(PackagingDialogsTest, TheSetupDialogRefusesANameThatCannotNameAFolder)
{
    InstallSetup setup = defaultInstallSetup("/work/gait.kzs");
    EXPECT_EQ(setup.applicationName, "gait");
    EXPECT_EQ(setup.version, "1.0");
    SetupDialog dialog(setup, "/work");
    EXPECT_EQ(control<QLineEdit>(dialog, "ctl-103")->maxLength(), 79);
    EXPECT_EQ(control<QLineEdit>(dialog, "ctl-106")->maxLength(), 255);
    control<QLineEdit>(dialog, "ctl-103")->setText("../gait");
    // Shown first, because a dialog that was never shown is not visible either, and the check
    // after accept would prove nothing.
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "The name \"../gait\" cannot name a folder.");
    // A refused name leaves the caller's setup as it was.
    EXPECT_EQ(setup.applicationName, "gait");

    // The same dialog goes on after the refusal, so a corrected name must be accepted without
    // opening it anew.
    control<QLineEdit>(dialog, "ctl-103")->setText("Gait Lab");
    ui_.fileChoiceAnswers.push_back(std::vector<std::string>{"/work/readme.txt"});
    control<QPushButton>(dialog, "ctl-109")->click();
    EXPECT_EQ(ui_.fileChoices.back().folder, "/work");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(setup.applicationName, "Gait Lab");
    EXPECT_EQ(setup.readMe, "/work/readme.txt");
}

TEST_F(PackagingDialogsTest, TheSetupDialogSpeaksFrench)
{
    // Has to come before the dialog is made, since the label is read straight after construction.
    _set_lang(0);
    InstallSetup setup;
    SetupDialog dialog(setup, "/work");
    EXPECT_EQ(control<QLabel>(dialog, "ctl-101")->text(), "Nom de l'appli");
    EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text(), "Annuler");
}

}  // namespace
}  // namespace movalt::ide
