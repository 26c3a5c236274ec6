// The pointer that scripts shape and hide, on the Qt programs' screen (moving it needs a real
// display: script_pointer_display_test.cpp).
#include <gtest/gtest.h>

#include <optional>

#include <QCursor>
#include <QGuiApplication>

#include "qt/qt_ui_services.h"
#include "toolkit/testing/qt_application.h"

using namespace movalt;
using platform::PointerShape;

namespace {

// The shape scripts see, or nullopt while the windows' own pointers show.
std::optional<Qt::CursorShape> overriddenShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor) return std::nullopt;
    return cursor->shape();
}

class ScriptPointerTest : public ::testing::Test {
protected:
    QApplication& app_ = toolkit::testing::qtApplication();
};

}  // namespace

TEST_F(ScriptPointerTest, ShapesTheApplicationsPointerUntilTheServicesGo)
{
    {
        qtui::QtUiServices ui;
        EXPECT_EQ(overriddenShape(), std::nullopt) << "nothing is overridden before a script asks";
        struct Case {
            PointerShape shape;
            Qt::CursorShape cursor;
        };
        for (const Case& c : {Case{PointerShape::Wait, Qt::WaitCursor},
                              Case{PointerShape::AppStarting, Qt::BusyCursor},
                              Case{PointerShape::IBeam, Qt::IBeamCursor},
                              Case{PointerShape::SizeNESW, Qt::SizeBDiagCursor},
                              Case{PointerShape::SizeWE, Qt::SizeHorCursor},
                              Case{PointerShape::No, Qt::ForbiddenCursor},
                              Case{PointerShape::None, Qt::BlankCursor}}) {
            ui.setPointerShape(c.shape);
            EXPECT_EQ(overriddenShape(), c.cursor) << static_cast<int>(c.shape);
        }
    }
    EXPECT_EQ(overriddenShape(), std::nullopt) << "the windows' own pointers come back";
}

TEST_F(ScriptPointerTest, AHiddenPointerShowsItsShapeAgainWhenShown)
{
    qtui::QtUiServices ui;
    ui.showPointer(false);
    EXPECT_EQ(overriddenShape(), Qt::BlankCursor);
    ui.setPointerShape(PointerShape::Cross);
    EXPECT_EQ(overriddenShape(), Qt::BlankCursor) << "a shape does not show a hidden pointer";
    ui.showPointer(true);
    EXPECT_EQ(overriddenShape(), Qt::CrossCursor);

    qtui::QtUiServices other;
    other.showPointer(false);
    other.showPointer(true);
    EXPECT_EQ(overriddenShape(), Qt::CrossCursor) << "shown without a shape, nothing is left overridden";
}
