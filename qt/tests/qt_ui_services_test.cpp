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

#include <functional>

#include "platform/host_application.h"
#include "platform/gauge.h"
#include "platform/message_box.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui_services.h"
#include "qt/pause_dialog.h"
#include "toolkit/event_pass.h"
#include "toolkit/gauge_gadget.h"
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

namespace {

// Counts the deliveries of the events posted to it: a delivery shows that a pass over the waiting
// events ran.
struct PassCounter : QObject {
    int passes = 0;
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User) return QObject::event(event);
        ++passes;
        return true;
    }
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
};

}  // namespace

// Progress reported per sample and traces per statement let the windows work at intervals, not
// at every call; a pump that a script asks for runs every time.
TEST_F(QtUiServicesTest, FrequentCallersPumpOncePerInterval)
{
    platform::testing::TempDir dir;
    platform::testing::ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
    platform::installUi(&ui_);
    toolkit::TGaugeGadget gadget(1, "Load", 100);
    ASSERT_TRUE(_CreateGauge("Counting", 1'000'000, true, nullptr));
    const std::pair<const char*, std::function<void(int)>> callers[] = {
        {"progress window", [](int i) { _UpdateGauge(i, nullptr); }},
        {"progress gadget", [&gadget](int) { gadget.SetValue(50); }},
        {"trace", [this](int) { ui_.pumpMessagesWhenDue(); }},
    };
    int64_t now = 1'000'000;
    toolkit::setEventPassClock([&now] { return now; });
    PassCounter counter;
    for (const auto& [name, call] : callers) {
        now += toolkit::eventPassIntervalMs;
        counter.passes = 0;
        counter.post();
        call(1);
        EXPECT_EQ(counter.passes, 1) << name << ": the first call after a while lets the windows work";
        counter.post();
        for (int i = 2; i < 1000; ++i) {
            if (i == 500) now += toolkit::eventPassIntervalMs - 1;
            call(i);
        }
        EXPECT_EQ(counter.passes, 1) << name << ": not again within the interval";
        now += 1;
        call(1000);
        EXPECT_EQ(counter.passes, 2) << name << ": again once the interval has passed";
    }
    counter.post();
    ui_.pumpMessages();
    EXPECT_EQ(counter.passes, 3) << "a pump asked for runs at once";
    toolkit::setEventPassClock({});
    _DeleteGauge();
    platform::installUi(nullptr);
}
