/*
 * Pairs each override cursor pushed with one restore; shown_ remembers the constructor's choice,
 * so nested objects unwind correctly.
 */
#include "toolkit/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace movalt::toolkit {

TWaitCursor::TWaitCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (shown_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TWaitCursor::~TWaitCursor()
{
    if (shown_) QGuiApplication::restoreOverrideCursor();
}

}  // namespace movalt::toolkit
