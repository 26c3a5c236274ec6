#pragma once

#include <string_view>

#include "extensions/belvane/vsk_records.h"

// One attribute of a marker, stick or parameter element stored into its record. Attribute names
// compare without regard to case; an unknown attribute leaves the record as it was.
namespace movalt::belvane {

void applyMarkerAttribute(VskMarker& marker, std::string_view name, std::string_view value);
void applyStickAttribute(VskStick& stick, std::string_view name, std::string_view value);
void applyParameterAttribute(VskParameter& parameter, std::string_view name, std::string_view value);

}  // namespace movalt::belvane
