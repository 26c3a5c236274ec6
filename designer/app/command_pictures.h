#pragma once

#include "designer/window/design_commands.h"

#include <QIcon>

namespace movalt::designer {

// The picture of a command on the tool bars: the tools show the control they place drawn as the
// document window draws it, the arrangement commands what they do to a few boxes.
QIcon commandPicture(CommandId command);

// The picture of a kind of control in the control tree (the dialog's for the type code 14).
QIcon controlPicture(int32_t type);

}  // namespace movalt::designer
