#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text.h"

// Hash and equality of names compared without regard to case (ASCII letters), for maps keyed by
// name that are searched with any string_view, without making an upper-case copy first.
struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept
    {
        std::size_t hash = 14695981039346656037ull;
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(movalt::platform::toUpperAscii(c))) * 1099511628211ull;
        return hash;
    }
};

struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept
    {
        return movalt::platform::equalsNoCase(a, b);
    }
};
