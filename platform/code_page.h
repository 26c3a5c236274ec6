#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace movalt::platform {

// Files written on Windows hold their texts in its single-byte Western code page (Windows-1252);
// texts are UTF-8 in memory. These convert between the two, so that such a file opens with its
// accents and is written back byte for byte.

// Whether the text is well-formed UTF-8 (ASCII is).
bool isUtf8(std::string_view text);

// The Windows-1252 text in UTF-8. Every byte has a character (the five bytes the code page leaves
// unassigned become the control characters of the same number), so that the way back is exact.
std::string windows1252ToUtf8(std::string_view text);

// The UTF-8 text in Windows-1252; none when it holds a character the code page has not.
std::optional<std::string> utf8ToWindows1252(std::string_view text);

}  // namespace movalt::platform
