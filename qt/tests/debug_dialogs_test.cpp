#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "platform/host_application.h"
#include "platform/language.h"
#include "qt/debug_dialog.h"
#include "qt/debug_options_dialog.h"
#include "qt/qt_ui_services.h"
#include "toolkit/testing/modal_dialog.h"
#include "toolkit/testing/qt_application.h"

using namespace movalt;

using movalt::toolkit::testing::whenShown;

namespace {

struct Host : platform::HostApplication {
};

class DebugDialogs : public ::testing::Test {
protected:
    DebugDialogs() { platform::setInterfaceLanguage(platform::Language::English); }
    ~DebugDialogs() override { platform::setInterfaceLanguage(platform::Language::French); }

    QApplication& app_ = toolkit::testing::qtApplication();
    qtui::QtUiServices ui_;
    Host host_;
};

}  // namespace

TEST_F(DebugDialogs, StepBarEndsWithTheButtonPressed)
{
    for (const int id : qtui::TDebugDialog::buttonIds) {
        whenShown<qtui::TDebugDialog>([id](qtui::TDebugDialog* bar) {
            EXPECT_EQ(bar->windowTitle(), "Debug");
            ASSERT_NE(bar->button(id), nullptr);
            bar->button(id)->click();
        });
        EXPECT_EQ(ui_.debugStepBar(&host_), id);
    }
    whenShown<qtui::TDebugDialog>([](qtui::TDebugDialog* bar) { bar->reject(); });
    EXPECT_EQ(ui_.debugStepBar(&host_), 0);
}

TEST_F(DebugDialogs, OptionsAreCheckedFromTheOptionsAndStoredOnOk)
{
    std::array<bool, 6> options = {true, false, false, false, false, false};
    whenShown<qtui::TDebugProp>([](qtui::TDebugProp* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Debuger Options");
        EXPECT_EQ(dialog->box(105)->text(), "Show Variables");
        EXPECT_EQ(dialog->box(106)->text(), "Mofify code during debuging session");
        EXPECT_EQ(dialog->box(102)->text(), "Block (expression)");
        EXPECT_EQ(dialog->group()->title(), "View");
        EXPECT_TRUE(dialog->box(105)->isChecked());
        EXPECT_FALSE(dialog->box(101)->isChecked());
        dialog->box(105)->setChecked(false);
        dialog->box(104)->setChecked(true);
        dialog->buttons()->button(QDialogButtonBox::Ok)->click();
    });
    platform::setInterfaceLanguage(platform::Language::English);
    EXPECT_TRUE(ui_.debugOptions(options, &host_));
    EXPECT_EQ(options, (std::array<bool, 6>{false, false, false, false, true, false}));

    whenShown<qtui::TDebugProp>([](qtui::TDebugProp* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Options de Debogage");
        EXPECT_EQ(dialog->buttons()->button(QDialogButtonBox::Cancel)->text(), "Annuler");
        dialog->box(101)->setChecked(true);
        dialog->reject();
    });
    platform::setInterfaceLanguage(platform::Language::French);
    EXPECT_FALSE(ui_.debugOptions(options, &host_));
    EXPECT_FALSE(options[1]) << "cancelled: nothing stored";
}

TEST_F(DebugDialogs, WaitEndsWhenReleasedOrWhenTheLastWindowCloses)
{
    bool released = false;
    QTimer::singleShot(10, [&released] { released = true; });
    EXPECT_TRUE(ui_.waitUntil([&released] { return released; }));

    // The application reports its last window closed (it does so while its event loop runs).
    QTimer::singleShot(10, [this] { Q_EMIT app_.lastWindowClosed(); });
    EXPECT_FALSE(ui_.waitUntil([] { return false; }));
}
