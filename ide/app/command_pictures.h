#pragma once

#include <QIcon>

#include "ide/app/command_ids.h"

namespace movalt::ide {

// The picture of a command (":/commands/<id>.bmp", light grey transparent, as the bitmap menus
// show it) for tool-bar buttons; an empty icon when the command has none.
QIcon commandIcon(CommandId id);

}  // namespace movalt::ide
