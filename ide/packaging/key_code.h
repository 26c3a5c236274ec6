#pragma once

#include <cstdint>
#include <string_view>

namespace movalt::ide {

// The key code that a typed text gives: leading blanks skipped, then an optional minus sign and
// the decimal digits that follow; 0 when there are none. Values beyond 32 bits stop at its limits.
int32_t keyCodeFromText(std::string_view text);

// Asks for the key code under the engine's "Key Code" caption, in an entry of at most maxLength
// characters that takes digits, a minus sign and blanks only; 0 when the user cancels or types
// none.
int32_t askKeyCode(int maxLength);

}  // namespace movalt::ide
