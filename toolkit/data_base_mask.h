#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace movalt::toolkit {

// The patterns of a browser mask ("*.c3d;*.trc"), blanks around each removed; the whole mask
// when it holds no ';'.
std::vector<std::string> maskPatterns(std::string_view mask);
// The first pattern that the file name matches, or null.
const std::string* matchingPattern(std::string_view name, const std::vector<std::string>& patterns);
// Files found through "*.c3d" (any case) are shown as C3D files.
bool isC3DPattern(std::string_view pattern);
// Names the browser never lists: hidden ones, "." and "..".
inline bool isHiddenName(std::string_view name)
{
    return name.empty() || name.front() == '.';
}

}  // namespace movalt::toolkit
