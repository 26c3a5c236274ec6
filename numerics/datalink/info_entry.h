#pragma once

#include <string>
#include <string_view>

#include "numerics/datalink/data_link_types.h"

namespace movalt::datalink {

// One entry of an info reply read as "name<tag>": the name is everything before the first '<',
// blanks included, and the tag's first characters choose the item kind (P-X marker, A-X body by
// rotation vector, R-X body by Euler angles, F frame, C analog channel, tried in that order).
struct InfoEntry {
    EDataType type = DT_NONE;
    std::string name;
};

// DT_NONE (and an empty name) for a text without '<' or '>' after it, with '<' first, or with a
// tag of no known kind.
InfoEntry parseInfoEntry(std::string_view text);

}  // namespace movalt::datalink
