#include "toolkit/tool_direction.h"

#include <QApplication>

#include "toolkit/my_separator_gadget.h"

namespace movalt::toolkit {

namespace {

bool horizontalBar = false;

}  // namespace

void SetToolDirection(bool horizontal)
{
    horizontalBar = horizontal;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (QWidget* widget : QApplication::allWidgets())
        if (dynamic_cast<TMySeparatorGadget*>(widget)) widget->update();
}

bool toolDirection()
{
    return horizontalBar;
}

}  // namespace movalt::toolkit
