#pragma once

#include <string_view>

#include "engine/values/carray.h"
#include "engine/values/cstring.h"
#include "engine/values/text_equality.h"

namespace movalt::operators {

// The bytes of the String in record's field that key names; false for anything else (a missing
// field, another value). Inline: the text comparisons of fields read it at every test.
[[gnu::always_inline]] inline bool fieldText(const CArray& record, const FieldKey& key, std::string_view& bytes)
{
    const CType* element = record.at(key.position(record));
    if (!element || element->TypeCode() != CType::StringCode) return false;
    bytes = movalt::values::allBytes(static_cast<const CString&>(*element));
    return true;
}

}  // namespace movalt::operators
