#pragma once

#include <memory>

#include "extensions/skorva/user_dialog.h"

// Showing dialogs. With a display (the program made a Qt application) a modal run shows the dialog
// and returns when it closes. Without one (a console run) nobody can answer: the dialog is not
// shown, its values (the defaults) are stored, one line on standard error says so, and the run
// returns Cancel (2) at once. With test actions queued (test_actions.h) a console run makes an
// offscreen application and plays the actions on the real window.
namespace movalt::skorva {

// True when windows can be made (making the offscreen application for test actions).
bool windowsAvailable();
// True when a person can answer: windows on a real display, not the test actions' offscreen ones.
bool interactive();

// Runs the dialog (or container) modally; its result: 1 OK or finish, 2 Cancel, 0 closed otherwise.
int32_t runModal(const std::shared_ptr<UserDialog>& dialog);
// Shows the dialog modeless (its window is made anew after it was closed). Without a display
// nothing is shown and the values are stored as a window would; the dialog works on.
void showModeless(const std::shared_ptr<UserDialog>& dialog);

}  // namespace movalt::skorva
