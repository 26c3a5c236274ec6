// WaitKey and WaitMouse end on the first key typed or mouse event, on their time limit, and on the
// application's request to quit.
#include <gtest/gtest.h>

#include <chrono>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "extensions/skorva/waits.h"
#include "toolkit/testing/qt_application.h"

using namespace movalt::skorva;

namespace {

class Waits : public ::testing::Test {
protected:
    static void SetUpTestSuite() { movalt::toolkit::testing::qtApplication(); }
    void SetUp() override
    {
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
};

}  // namespace

TEST_F(Waits, KeyWaitGivesTheCharacterTyped)
{
    QTimer::singleShot(10, &window, [this] { QTest::keyClick(&window, Qt::Key_A); });
    const KeyWait wait = waitKey(0);
    EXPECT_EQ(wait.key, 'a');
}

TEST_F(Waits, KeyWaitEndsAfterItsLimitWithoutInput)
{
    const auto start = std::chrono::steady_clock::now();
    const int32_t before = messageTime();
    const KeyWait wait = waitKey(120);
    EXPECT_EQ(wait.key, -1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));
    EXPECT_GE(wait.time - before, 0) << "the start time when no event came";
}

TEST_F(Waits, MouseWaitGivesTheMessageAndThePointer)
{
    QTimer::singleShot(10, &window, [this] { QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(30, 40)); });
    const MouseWait wait = waitMouse(2000);
    EXPECT_EQ(wait.message, 0x204) << "right button pressed";
    const QPoint onScreen = window.mapToGlobal(QPoint(30, 40));
    EXPECT_EQ(wait.x, onScreen.x());
    EXPECT_EQ(wait.y, onScreen.y());
    EXPECT_EQ(waitMouse(20).message, -1);
}

TEST_F(Waits, AQuitRequestEndsAnUnlimitedWaitAndTheOnesAfterIt)
{
    QTimer::singleShot(10, &window, [] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); });
    EXPECT_EQ(waitKey(0).key, -1);
    // Nothing more comes to a program that is quitting: the next waits without limit end at once.
    EXPECT_EQ(waitKey(0).key, -1);
    EXPECT_EQ(waitMouse(0).message, -1);
}
