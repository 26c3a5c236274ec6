/*
 * Calls the supplied function when F1 is pressed in a widget whose top-level window is a dialog or
 * a menu, and lets other events pass.
 */
#include "ide/app/help_key_filter.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace movalt::ide {

HelpKeyFilter::HelpKeyFilter(std::function<void()> openHelp, QObject* parent)
    : QObject(parent), openHelp_(std::move(openHelp))
{
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Watched objects that are not widgets have no window() to test.
    if (!widget) return false;
    QWidget* window = widget->window();
    if (!qobject_cast<QDialog*>(window) && !qobject_cast<QMenu*>(window)) return false;
    openHelp_();
    return true;
}

}  // namespace movalt::ide
