#pragma once

#include <QIcon>

namespace movalt::skorva {

// The module's small icon (its icon 807), which every dialog, tabbed dialog and wizard of a script
// shows in its title bar.
QIcon dialogIcon();

}  // namespace movalt::skorva
