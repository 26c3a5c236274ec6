#pragma once

#include <cstdint>

// WaitKey and WaitMouse: a nested event loop in which the program's windows (and the user dialogs'
// events) keep working until a key is typed or the mouse acts, the time is up, a modeless user
// dialog closes, or the application is asked to quit.
namespace movalt::skorva {

// A clock in milliseconds, wrapping as a 32-bit count does.
int32_t messageTime();

struct KeyWait {
    int32_t time;  // when the last event came (the start when none did)
    int32_t key;   // the character typed; -1 after the time-out, a closed dialog or a quit request
};
struct MouseWait {
    int32_t time;
    int32_t x, y;     // the pointer on the screen, -1 without a mouse event
    int32_t message;  // 0x200 move, 0x201/0x202/0x203 left press/release/double click, 0x204-0x206
                      // right, 0x207-0x209 middle; -1 without a mouse event
};

// ms <= 0 waits without limit. Without a display nobody can type or click: a wait with a limit lets
// the time pass (and any window work), one without a limit ends at once, saying so on standard
// error.
KeyWait waitKey(int32_t ms);
MouseWait waitMouse(int32_t ms);

// Ends the wait that is running, if any (a modeless dialog closed).
void abortWaits();

}  // namespace movalt::skorva
