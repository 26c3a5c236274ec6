#pragma once

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace movalt::toolkit::testing {

// Runs action on the modal dialog as soon as it is up.
template <typename Dialog, typename Action>
void whenShown(Action action)
{
    QTimer::singleShot(0, [action] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

}  // namespace movalt::toolkit::testing
