#pragma once

#include <optional>
#include <string>

namespace movalt::extensions {

// The file a module name stands for. A name with a folder is tried as given first; then the
// program folder (the current folder while none is set) and its folder "extension" are tried; a
// bare name is looked for in the current folder last, so that a library lying beside a script or a
// package never takes the place of an installed module.
std::optional<std::string> findModuleFile(const std::string& name);

}  // namespace movalt::extensions
