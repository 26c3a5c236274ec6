#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace movalt::sources {

// The file that a source line includes. A line is an include line when its first word (words are
// separated by spaces, not tabs) is "#include" in any case; the name is the next run of characters
// between double quotes (or up to the end). The file is the name when such a file exists, else the
// name in the include folder; empty when the line names nothing. None for any other line.
std::optional<std::string> includedFile(std::string_view line);

}  // namespace movalt::sources

extern "C" {
// Writes source with every file it includes expanded in place, once each, between banner lines, to
// destination. Nothing is written, and false returned, when the source cannot be read, when the
// destination is the source or one of the files it includes, or when the destination cannot be
// written (a file that was there stays as it was).
bool _MakeFull(const char* source, const char* destination);
}
