#pragma once

#include <string_view>

namespace movalt::data {

// Texts of a trial are trimmed of every trailing byte whose value as a signed byte is 32 or less:
// spaces, control characters and, as the stored files expect, every byte from 0x80 up.
std::string_view trimNameEnd(std::string_view text);
// The same at both ends, as names are matched and marker-link files read.
std::string_view trimName(std::string_view text);

}  // namespace movalt::data
