#pragma once

#include <QApplication>

namespace movalt::toolkit::testing {

// The one QApplication of a test program, created on first use and never destroyed (destroying it
// after main returns races with the platform plugin's own clean-up).
inline QApplication& qtApplication()
{
    static int argc = 1;
    static char name[] = "movalt-test";
    static char* argv[] = {name, nullptr};
    static auto* application = new QApplication(argc, argv);
    return *application;
}

}  // namespace movalt::toolkit::testing
