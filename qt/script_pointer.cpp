#include "qt/script_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace movalt::qtui {

using platform::PointerShape;

namespace {

// None is the blank cursor.
Qt::CursorShape cursorShapeOf(PointerShape shape)
{
    switch (shape) {
    case PointerShape::AppStarting: return Qt::BusyCursor;
    case PointerShape::Arrow: return Qt::ArrowCursor;
    case PointerShape::Cross: return Qt::CrossCursor;
    case PointerShape::IBeam: return Qt::IBeamCursor;
    // There is no icon pointer any more; the arrow is what it has long looked like.
    case PointerShape::Icon: return Qt::ArrowCursor;
    case PointerShape::No: return Qt::ForbiddenCursor;
    case PointerShape::Size:
    case PointerShape::SizeAll: return Qt::SizeAllCursor;
    case PointerShape::SizeNESW: return Qt::SizeBDiagCursor;
    case PointerShape::SizeNS: return Qt::SizeVerCursor;
    case PointerShape::SizeNWSE: return Qt::SizeFDiagCursor;
    case PointerShape::SizeWE: return Qt::SizeHorCursor;
    case PointerShape::UpArrow: return Qt::UpArrowCursor;
    case PointerShape::Wait: return Qt::WaitCursor;
    case PointerShape::None: break;
    }
    return Qt::BlankCursor;
}

}  // namespace

ScriptPointer::~ScriptPointer()
{
    if (overriding_ && qGuiApp) QGuiApplication::restoreOverrideCursor();
}

void ScriptPointer::setShape(PointerShape shape)
{
    shape_ = cursorShapeOf(shape);
    apply();
}

void ScriptPointer::setVisible(bool visible)
{
    visible_ = visible;
    apply();
}

void ScriptPointer::apply()
{
    if (!qGuiApp) return;
    // One override of ours at most on the application's stack, whatever the script did before.
    std::optional<Qt::CursorShape> wanted = visible_ ? shape_ : Qt::BlankCursor;
    if (!wanted) {
        if (overriding_) QGuiApplication::restoreOverrideCursor();
        overriding_ = false;
    } else if (overriding_) {
        QGuiApplication::changeOverrideCursor(QCursor(*wanted));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(*wanted));
        overriding_ = true;
    }
}

}  // namespace movalt::qtui
