#pragma once

#include <cstdint>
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

// sameBytes for the comparisons that run out of line (a variable against a constant text, two
// texts longer than a character): past the first byte, where texts of one length that differ
// mostly differ already, a text of up to 16 bytes is compared by two loads of each that may
// overlap, not byte by byte. Inline in the many comparisons of a character, the longer code cost
// them more than the loop.
inline bool sameBytesByWords(std::string_view a, std::string_view b) noexcept
{
    const size_t size = a.size();
    if (size != b.size()) return false;
    if (size == 0) return true;
    const char* const p = a.data();
    const char* const q = b.data();
    if (p[0] != q[0]) return false;
    const auto same = [p, q, size]<class Word>(Word) {
        Word first[2];
        Word last[2];
        std::memcpy(&first[0], p, sizeof(Word));
        std::memcpy(&first[1], q, sizeof(Word));
        std::memcpy(&last[0], p + size - sizeof(Word), sizeof(Word));
        std::memcpy(&last[1], q + size - sizeof(Word), sizeof(Word));
        return first[0] == first[1] && last[0] == last[1];
    };
    if (size >= sizeof(uint64_t)) return size > 2 * sizeof(uint64_t) ? std::memcmp(p, q, size) == 0 : same(uint64_t{});
    if (size >= sizeof(uint32_t)) return same(uint32_t{});
    if (size >= sizeof(uint16_t)) return same(uint16_t{});
    return true;
}

}  // namespace movalt::values
