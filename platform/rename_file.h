#pragma once

namespace movalt::platform {

// Gives a file a new name without ever replacing a file that has that name already. False with
// errno set on failure: EEXIST when the name is taken, EXDEV across file systems.
bool renameWithoutReplacing(const char* from, const char* to);

}  // namespace movalt::platform
