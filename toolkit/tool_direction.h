#pragma once

namespace movalt::toolkit {

// The direction of the program's tool bar, one value for the whole library: true when the bar runs
// horizontally (its separators are then vertical lines). Initially false. Setting it repaints
// every separator gadget.
void SetToolDirection(bool horizontal);
bool toolDirection();

}  // namespace movalt::toolkit
