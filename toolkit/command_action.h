#pragma once

#include <cstdint>

class QAction;

namespace movalt::toolkit {

// The command id that an action stands for, carried in its objectName as "cmd-<id>" (the name
// under which each program's action registry makes it); 0 when the action has none.
int32_t commandId(const QAction* action);
void setCommandId(QAction* action, int32_t id);

}  // namespace movalt::toolkit
