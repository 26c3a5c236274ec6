#pragma once

#include <string>
#include <vector>

class QDialog;

// A test-only way to answer dialogs without a person (docs/skorva-test-actions.md): the variable
// MOVALT_SKORVA_ACTIONS holds actions, one a line or separated by ';' (or "@file" to read them from
// a file), which the modal runs play in order on their real windows.
namespace movalt::skorva {

// The actions still queued (read from the environment on first use).
std::vector<std::string>& queuedActions();
// Whether the environment asked for test actions at all.
bool testActionsRequested();
// Plays queued actions on the window just shown, one per pass of its event loop, up to and
// including the action that closes it; when the queue runs out first the window is cancelled,
// with a line on standard error.
void playActions(QDialog* window);
// Applies one action to the window; false (with a line on standard error) when it is not
// understood or names no control of the window.
bool applyAction(QDialog* window, const std::string& action);

}  // namespace movalt::skorva
