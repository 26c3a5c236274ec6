#pragma once

#include "engine/tree/expression.h"
#include "engine/tree/frame_slot.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"

namespace movalt::variables {

// A character of a String written text[i], the String and the position each a constant or a
// variable, read where it lies: scripts take texts apart one character at a time, and the element
// read would make a String of the character first.
struct StringCharacter {
    // False (nothing kept) when node is not such an element read.
    bool find(const Expression& node);
    // The character, as the element read gives it; null when the String's slot holds no String or
    // the position's slot no Number inside it (the element read then takes it, or reports why not).
    const char* read() const noexcept
    {
        const CType* container = string.get();
        const CType* at = position.get();
        if (!container || !at || container->TypeCode() != CType::StringCode || at->TypeCode() != CType::NumberCode)
            return nullptr;
        const auto& text = static_cast<const CString&>(*container);
        const int32_t i = static_cast<const CLong*>(at)->value();
        if (i < 0 || i >= text.size()) return nullptr;
        return static_cast<const char*>(text.data()) + i;
    }

    tree::SlotRef string;
    tree::SlotRef position;
};

}  // namespace movalt::variables
