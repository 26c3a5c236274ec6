#include "toolkit/wait_cursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "toolkit/testing/qt_application.h"

TEST(WaitCursor, ShowsTheBusyPointerForItsLifetime)
{
    movalt::toolkit::testing::qtApplication();
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        const movalt::toolkit::TWaitCursor busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the previous pointer is back";
}
