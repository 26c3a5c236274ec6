#pragma once

namespace movalt::platform {

// Returns after ms milliseconds, letting the program's windows work meanwhile (their handlers can
// run inside the wait); 0 returns at once without letting anything run.
void wait(unsigned long ms);

// Work that must run on the script's thread while a script waits, such as handing it what another
// thread produced: each listener runs at every turn of wait(). Listeners are called on the waiting
// thread only; add and remove them on that thread too.
void addWaitListener(void (*listener)());
void removeWaitListener(void (*listener)());

}  // namespace movalt::platform
