// Moving the pointer that scripts see, on a real X display (offscreen there is no pointer to move).
#include <gtest/gtest.h>

#include "qt/qt_ui_services.h"
#include "toolkit/testing/qt_application.h"

using namespace movalt;

TEST(ScriptPointerOnDisplay, MovesThePointerWhereTheDisplayServerLetsIt)
{
    toolkit::testing::qtApplication();
    qtui::QtUiServices ui;
    if (!ui.movePointer({40, 30})) GTEST_SKIP() << "this display server does not let programs move the pointer";
    EXPECT_EQ(ui.pointerPosition(), (platform::ScreenPoint{40, 30}));
}
