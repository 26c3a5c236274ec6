#pragma once

#include <string>
#include <variant>

#include "extensions/belvane/vsk_records.h"

// Reading a VSK skeleton file: an XML document whose first element is KinematicModel. Its
// MarkerSet holds Markers (every child element one marker) and Sticks; its Parameters hold
// StaticParameter and Parameter elements. Only the first element of each of these names counts;
// everything else in the file is passed over.
namespace movalt::belvane {

// The skeleton, or the text that tells the user why the file could not be read: where the XML
// went wrong (line and column, from 1), a first element other than KinematicModel, or a file that
// cannot be read at all.
std::variant<VskSkeleton, std::string> readVskFile(const std::string& path);

}  // namespace movalt::belvane
