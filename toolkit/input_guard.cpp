#include "toolkit/input_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace movalt::toolkit {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

}  // namespace

InputGuard::InputGuard(QWidget* allowed) : allowed_(allowed)
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputGuard::~InputGuard()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!isUserInput(event->type())) return false;
    if (!allowed_) return true;
    // Input reaches the native window first, then its widgets.
    if (auto* window = qobject_cast<QWindow*>(watched))
        if (window == allowed_->window()->windowHandle()) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && (widget == allowed_ || allowed_->isAncestorOf(widget))) return false;
    // Closing a window of the host is refused, not lost: it comes again when the user retries.
    if (event->type() == QEvent::Close) event->ignore();
    return true;
}

}  // namespace movalt::toolkit
