/*
 * Drives the real modal dialog with simulated typing and clicks, then checks the document and the
 * message boxes it raised. runDialog() registers the actions first and then opens the dialog,
 * since opening blocks until the dialog is left. The actions find widgets by their "ctl-" number,
 * and ScriptedUi supplies the answers to message boxes and records them. Tests that involve files
 * use a temporary folder as the document's folder.
 */
#include "designer/properties/dialog_properties_dialog.h"

#include "../../tests/sample_documents.h"
#include "sheet_fixture.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/modal_dialog.h"
#include "toolkit/testing/qt_application.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace movalt::designer {
namespace {

using toolkit::testing::whenShown;
using platform::testing::TempDir;
using testing::SheetTest;
constexpr auto retype = &SheetTest::retype;

template <typename Widget>
Widget* fieldOf(QWidget* dialog, int id)
{
    // The type counts as well as the number: a label asked for as a line edit is not found. The
    // failure is only recorded, and the caller still receives the null pointer.
    auto* widget = dialog->findChild<Widget*>(QStringLiteral("ctl-%1").arg(id));
    EXPECT_NE(widget, nullptr) << "no control " << id;
    return widget;
}

// Runs the dialog over the document with the user's actions in the interface language given; true
// when it was left with OK.
bool runDialog(DialogDocument& document, std::function<void(DialogPropertiesDialog*)> actions,
               Language language = Language::English)
{
    // Must come first, because Qt needs its application object before any widget is made.
    toolkit::testing::qtApplication();
    platform::setInterfaceLanguage(language);
    // Has to be registered before the next line, which does not return until the dialog closes.
    whenShown<DialogPropertiesDialog>(actions);
    const bool accepted = editDialogProperties(nullptr, document);
    // French is set after each run, whichever language was in force before.
    platform::setInterfaceLanguage(Language::French);
    return accepted;
}

void press(QWidget* dialog, int id)
{
    QTest::mouseClick(fieldOf<QPushButton>(dialog, id), Qt::LeftButton);
}

TEST(DialogPropertiesDialog, OkStoresEveryFieldAndAnyOtherWayOutNothing)
{
    platform::testing::ScriptedUi ui;
    DialogDocument document = testing::smallDocument();
    // Cleared so that the flag checked later can only come from the dialog.
    document.modified = false;
    auto fill = [](DialogPropertiesDialog* dialog) {
        // Also shows that the preceding run stored nothing, since each run opens on the same
        // document.
        EXPECT_EQ(fieldOf<QLineEdit>(dialog, 101)->text(), "Trial");
        retype(fieldOf<QLineEdit>(dialog, 101), "Gait trial");
        auto* comment = fieldOf<QPlainTextEdit>(dialog, 103);
        comment->setFocus();
        QTest::keyClicks(comment, "Knee angles");
        // A prefix becomes the start of every name in the library.
        retype(fieldOf<QLineEdit>(dialog, 106), "2Gt-_123456789");
        retype(fieldOf<QLineEdit>(dialog, 108), "gait.kzh");
        // The click turns the grid off, so the stored value tells an OK from a cancelled run.
        SheetTest::click(fieldOf<QCheckBox>(dialog, 110));
        SheetTest::click(fieldOf<QCheckBox>(dialog, 105));
    };

    // Cancel, Escape and closing the window are tried in turn. The std::function type is needed
    // because each lambda has a type of its own.
    for (auto leave : std::initializer_list<std::function<void(DialogPropertiesDialog*)>>{
             [](DialogPropertiesDialog* dialog) { press(dialog, 2); },
             [](DialogPropertiesDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
             [](DialogPropertiesDialog* dialog) { dialog->close(); }}) {
        EXPECT_FALSE(runDialog(document, [&](DialogPropertiesDialog* dialog) {
            fill(dialog);
            leave(dialog);
        }));
        EXPECT_EQ(document.dialog.caption, "Trial");
        EXPECT_EQ(document.dialog.prefix, "Di");
        EXPECT_TRUE(document.dialog.grid);
        EXPECT_FALSE(document.modified);
    }

    EXPECT_TRUE(runDialog(document, [&](DialogPropertiesDialog* dialog) {
        fill(dialog);
        press(dialog, 1);
    }));
    EXPECT_EQ(document.dialog.caption, "Gait trial");
    EXPECT_EQ(document.dialog.comment, "Knee angles");
    // From "2Gt-_123456789" the leading 2 and the "-" are refused as they are typed, and the
    // length limit then stops the rest after nine characters.
    EXPECT_EQ(document.dialog.prefix, "Gt_123456");
    EXPECT_EQ(document.dialog.libraryName, "gait.kzh");
    EXPECT_FALSE(document.dialog.grid);
    EXPECT_FALSE(document.dialog.okCancel);
    EXPECT_TRUE(document.modified);
    // The new name neither leaves the folder nor meets an existing file, so no box may appear.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(DialogPropertiesDialog, RenamingTheLibraryToAnExistingFileAsksFirst)
{
    TempDir dir;
    dir.write("steps.kzh", "// the user's own library\n");
    struct Case {
        const char* typed;
        std::deque<int> answers;
        const char* stored;
        size_t questions;
    };
    // Each row gives the name typed, the scripted answers, the name stored and the number of
    // questions. Answering No stores an empty name, yet the dialog is still left with OK.
    const Case cases[] = {
        {"steps.kzh", {platform::mb::IdNo}, "", 1},
        {"steps.kzh", {platform::mb::IdYes}, "steps.kzh", 1},
        {"Gait.KZH", {}, "Gait.KZH", 0},  // the same name in other letters
        {"strides.kzh", {}, "strides.kzh", 0},  // no such file
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        platform::testing::ScriptedUi ui;
        ui.boxAnswers = test.answers;
        // A new document for each case, because every run stores a name.
        DialogDocument document = testing::smallDocument();
        // The path makes the temporary folder the one in which typed names are looked up.
        document.path = (dir / "gait.pnk").string();
        document.dialog.libraryName = "gait.kzh";
        // Creates a file under the very spelling typed in the third case. Where file names are
        // case-sensitive, the missing question is then due to the name comparison and not to a
        // missing file.
        dir.write("Gait.KZH", "");
        ASSERT_TRUE(runDialog(document, [&](DialogPropertiesDialog* dialog) {
            retype(fieldOf<QLineEdit>(dialog, 108), test.typed);
            press(dialog, 1);
        }, Language::French));
        EXPECT_EQ(document.dialog.libraryName, test.stored);
        // Stops the test on a wrong count, so boxes[0] below is read only when it exists.
        ASSERT_EQ(ui.boxes.size(), test.questions);
        if (test.questions) {
            EXPECT_EQ(ui.boxes[0].text, "Le fichier steps.kzh existe déjà.\nLe ré-écrire ?");
            EXPECT_EQ(ui.boxes[0].caption, "Attention");
            EXPECT_EQ(ui.boxes[0].type, platform::mb::YesNo | platform::mb::IconQuestion);
        }
    }
}

TEST(DialogPropertiesDialog, ALibraryOutsideTheDialogsFolderIsRefusedAndTheDialogStays)
{
    TempDir dir;
    platform::testing::ScriptedUi ui;
    DialogDocument document = testing::smallDocument();
    document.path = (dir / "gait.pnk").string();
    // A path up, an absolute path, and one that starts in a subfolder but ends above the
    // document's folder: "sub/../../gait.kzh" goes down one level and up two.
    for (const char* outside : {"../gait.kzh", "/etc/profile.d/gait.kzh", "sub/../../gait.kzh"}) {
        SCOPED_TRACE(outside);
        // Makes the count of one below apply to this pass alone.
        ui.boxes.clear();
        EXPECT_TRUE(runDialog(document, [&](DialogPropertiesDialog* dialog) {
            retype(fieldOf<QLineEdit>(dialog, 108), outside);
            press(dialog, 1);
            EXPECT_TRUE(dialog->isVisible());
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, "The library \"" + std::string(outside) + "\" must lie in the dialog's folder.");
            // The same dialog is still open, so the name can be corrected and OK pressed again. A
            // subfolder is accepted.
            retype(fieldOf<QLineEdit>(dialog, 108), "sub/gait.kzh");
            press(dialog, 1);
        }));
        EXPECT_EQ(document.dialog.libraryName, "sub/gait.kzh");
    }
    // A full path into the dialog's own folder is the library the save chooser names.
    const std::string inside = (dir / "gait.kzh").string();
    // An absolute path is not refused as such; what counts is where it leads.
    EXPECT_TRUE(runDialog(document, [&](DialogPropertiesDialog* dialog) {
        retype(fieldOf<QLineEdit>(dialog, 108), QString::fromStdString(inside));
        press(dialog, 1);
    }));
    EXPECT_EQ(document.dialog.libraryName, inside);
}

TEST(DialogPropertiesDialog, TextsInBothLanguages)
{
    platform::testing::ScriptedUi ui;
    DialogDocument document = testing::smallDocument();
    struct Case {
        Language language;
        const char* caption;
        const char* title;
        const char* grid;
        const char* okCancel;
        const char* cancel;
    };
    // The Cancel text comes from the message table and the others from pairs written in the
    // dialog, so both sources are covered.
    for (const Case& test : {Case{Language::English, "Dialog Properties", "Title", "Show Grid", "OK/Cancel Buttons", "Cancel"},
                             Case{Language::French, "Propriétés de la boite de dialogue", "Titre",
                                  "Afficher la &Grille", "Boutons OK/Annuler", "Annuler"}}) {
        runDialog(document, [&](DialogPropertiesDialog* dialog) {
            // The French title has accented letters, so the expected text is decoded as UTF-8.
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(test.caption));
            EXPECT_EQ(fieldOf<QLabel>(dialog, 102)->text(), test.title);
            EXPECT_EQ(fieldOf<QCheckBox>(dialog, 110)->text(), test.grid);
            EXPECT_EQ(fieldOf<QCheckBox>(dialog, 105)->text(), test.okCancel);
            EXPECT_EQ(fieldOf<QPushButton>(dialog, 2)->text(), test.cancel);
            // Ends the modal loop; without it runDialog() would not return. Its result is ignored,
            // as only the texts matter here.
            dialog->reject();
        }, test.language);
    }
}

}  // namespace
}  // namespace movalt::designer
