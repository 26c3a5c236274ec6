#pragma once

namespace movalt::platform {

// Returns after ms milliseconds, letting the program's windows work meanwhile (their handlers can
// run inside the wait); 0 returns at once without letting anything run.
void wait(unsigned long ms);

}  // namespace movalt::platform
