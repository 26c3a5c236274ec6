#pragma once

#include <cstdint>
#include <optional>

namespace movalt::ide {

// Whether Caps Lock and Num Lock are on.
struct LockKeys {
    bool capsLock = false;
    bool numLock = false;
};

// The locks in the X modifier state that a key event carries (its native modifiers).
LockKeys lockKeysOf(uint32_t nativeModifiers);

// The locks as the X server has them now; nothing when the program shows on no X display.
std::optional<LockKeys> lockKeysOfTheDisplay();

}  // namespace movalt::ide
