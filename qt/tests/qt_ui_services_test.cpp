#include "qt/qt_ui_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QKeyEvent>

#include "platform/host_application.h"
#include "platform/message_box.h"
#include "qt/pause_dialog.h"
#include "toolkit/testing/modal_dialog.h"
#include "toolkit/testing/qt_application.h"

using namespace movalt;
namespace mb = platform::mb;

using movalt::toolkit::testing::whenShown;

namespace {

struct Host : platform::HostApplication {
};

class QtUiServicesTest : public ::testing::Test {
protected:
    QApplication& app_ = toolkit::testing::qtApplication();
    QMainWindow main_;
    qtui::QtUiServices ui_{&main_};
    Host host_;
};

}  // namespace

TEST_F(QtUiServicesTest, BoxReturnsTheButtonPressed)
{
    whenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), "Save the trial?");
        EXPECT_EQ(box->windowTitle(), "Movalt");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->parentWidget(), nullptr);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ui_.messageBox("Save the trial?", "Movalt", mb::YesNoCancel | mb::IconQuestion, nullptr),
              mb::IdNo);

    whenShown<QMessageBox>([this](QMessageBox* box) {
        EXPECT_EQ(box->parentWidget(), &main_) << "owned by the host main window";
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
        box->reject();
    });
    EXPECT_EQ(ui_.messageBox("x", "y", mb::OkCancel | mb::DefaultButton2, &host_), mb::IdCancel);
}

TEST_F(QtUiServicesTest, ABoxIsWideEnoughForItsCaption)
{
    for (const char* caption : {"Compile Status", "Movalt Run Time Error: a caption longer than its text"}) {
        SCOPED_TRACE(caption);
        int width = 0;
        int captionWidth = 0;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            QFont titleFont = box->font();
            titleFont.setBold(true);
            captionWidth = QFontMetrics(titleFont).horizontalAdvance(QString::fromUtf8(caption));
            width = box->width();
            box->accept();
        });
        ui_.messageBox("Success", caption, mb::Ok, nullptr);
        EXPECT_GT(width, captionWidth + 40) << "room for the caption and the title bar's buttons";
    }
}

TEST_F(QtUiServicesTest, AskStringGivesTheTextOnOkAndFalseOnCancel)
{
    std::string value = "walk";
    whenShown<QInputDialog>([](QInputDialog* dialog) {
        EXPECT_EQ(dialog->textValue(), "walk");
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), 6);
        edit->setText("run12345");  // longer than allowed: the edit keeps six
        dialog->accept();
    });
    EXPECT_TRUE(ui_.askString(value, "Name", 6, &host_));
    EXPECT_EQ(value, "run123");

    whenShown<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(ui_.askString(value, "Name", 6, &host_));
    EXPECT_EQ(value, "run123");

    whenShown<QInputDialog>([](QInputDialog* dialog) {
        EXPECT_EQ(dialog->labelText(), "Frequency (Hz) ");
        dialog->accept();
    });
    EXPECT_TRUE(ui_.askPromptedString(value, "Rate", "Frequency (Hz) ", 10, &host_));
}

TEST_F(QtUiServicesTest, ARestrictedEntryTakesOnlyItsCharactersUpToItsLength)
{
    std::string value;
    whenShown<QInputDialog>([](QInputDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, "a1b-23");
        EXPECT_EQ(edit->text(), "1-2");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(ui_.askRestrictedString(value, "Key Code", 3, "-0123456789 ", &host_));
    EXPECT_EQ(value, "1-2");
}

TEST_F(QtUiServicesTest, PauseBoxShowsTheCaptionAndAnyKeyCloses)
{
    whenShown<qtui::THideDialog>([](qtui::THideDialog* dialog) {
        EXPECT_EQ(dialog->text(), "Look at the curve");
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QApplication::sendEvent(dialog, &key);
    });
    ui_.pause("Look at the curve", &host_);
    SUCCEED();
}

TEST_F(QtUiServicesTest, CommandsReachTheHostAndWindowStatesTheMainWindow)
{
    std::vector<int> commands;
    ui_.setCommandHandler([&](int command) { commands.push_back(command); });
    ui_.hostCommand(8005);
    ui_.hostCommand(8006);
    EXPECT_EQ(commands, (std::vector<int>{8005, 8006}));

    ui_.showMainWindow(5);
    EXPECT_TRUE(main_.isVisible());
    ui_.showMainWindow(0);
    EXPECT_FALSE(main_.isVisible());

    EXPECT_TRUE(ui_.setClipboardText("12.5 mm"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12.5 mm");
}
