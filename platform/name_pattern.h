#pragma once

#include <string_view>

namespace movalt::platform {

// Whether a file name matches a wildcard pattern as the original file system matched them: '*'
// any run of characters, '?' one character, letters without regard to case, and "*.*" every name
// (names without an extension included).
bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace movalt::platform
