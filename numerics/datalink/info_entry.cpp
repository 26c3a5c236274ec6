#include "numerics/datalink/info_entry.h"

#include <array>

namespace movalt::datalink {

namespace {

struct TagKind {
    std::string_view prefix;
    EDataType type;
};

// In the order they are tried: "P-X" must win over a shorter prefix that a later kind might share.
constexpr std::array<TagKind, 5> kTagKinds{{
    {"P-X", DT_MARKER},
    {"A-X", DT_BODY_AXIS_ANGLE},
    {"R-X", DT_BODY_EULER},
    {"F", DT_FRAME},
    {"C", DT_ANALOG},
}};

}  // namespace

InfoEntry parseInfoEntry(std::string_view text)
{
    const size_t open = text.find('<');
    if (open == std::string_view::npos || open == 0) return {};
    const size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) return {};
    const std::string_view tag = text.substr(open + 1, close - open - 1);
    for (const TagKind& kind : kTagKinds) {
        if (tag.starts_with(kind.prefix)) return {kind.type, std::string(text.substr(0, open))};
    }
    return {};
}

}  // namespace movalt::datalink
