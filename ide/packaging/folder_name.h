#pragma once

#include <string>
#include <string_view>

namespace movalt::ide {

// Why a name typed by the user cannot name a folder inside the document's folder (empty when it
// can): it must be one plain name, without separators, "..", quotes or control characters.
std::string folderNameError(std::string_view name);

}  // namespace movalt::ide
