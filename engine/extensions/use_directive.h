#pragma once

#include <string>
#include <string_view>

namespace movalt::extensions {

// What the directive #use "name" does once its name is read: nothing when a module of that name is
// loaded already; otherwise the name (at most 255 characters) becomes a file name (".so" added when
// it has no full stop at all, and in place of the ".dll" that older scripts write) and the module is
// loaded by name. False when it could not be loaded.
bool useExtension(std::string_view name);

// The file name of a module named by a script: at most 255 characters, ".so" added when it has no
// full stop at all, and in place of the ".dll" that older scripts write.
std::string moduleFileName(std::string_view name);

}  // namespace movalt::extensions
