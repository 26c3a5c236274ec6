#pragma once

#include <cstring>
#include <string_view>

#include "engine/values/cstring.h"

namespace movalt::values {

// Every byte of a String, a text string's terminator not counted: what CType::compare compares.
inline std::string_view allBytes(const CString& string) noexcept
{
    return {static_cast<const char*>(string.data()), static_cast<size_t>(string.size())};
}

// What CType::compare answers for two Strings, given their bytes, without its virtual calls: the
// test of a TypeOf, a key or a name against another runs in many loops.
inline bool sameBytes(std::string_view a, std::string_view b) noexcept
{
    const size_t size = a.size();
    if (size != b.size()) return false;
    // Type names and keys are short: a loop costs less than the call of the library's comparison.
    if (size <= 16) {
        for (size_t i = 0; i < size; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    return std::memcmp(a.data(), b.data(), size) == 0;
}

}  // namespace movalt::values
