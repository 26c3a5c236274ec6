#pragma once

#include <cstdio>
#include <string>

namespace movalt::data {

// A printf format filled with its arguments (texts as const char*, numbers as int or long).
template <typename... Args>
std::string printfText(const char* format, Args... arguments)
{
    const int length = std::snprintf(nullptr, 0, format, arguments...);
    if (length <= 0) return {};
    std::string result(static_cast<size_t>(length), '\0');
    std::snprintf(result.data(), result.size() + 1, format, arguments...);
    return result;
}

}  // namespace movalt::data
