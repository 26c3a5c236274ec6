#pragma once

#include <filesystem>
#include <optional>

namespace movalt::toolkit {

// The shell folders that links are stored in, by their numbers: 0 the desktop, 6 the favorites.
inline constexpr int desktopFolder = 0;
inline constexpr int favoritesFolder = 6;

// The folder of that number: the desktop of the user's session (it must be there), or Movalt's
// own favorites folder under the user's data folder, made on first use since the desktop has none.
// None for another number or a folder that is not there.
std::optional<std::filesystem::path> specialFolder(int folder);

}  // namespace movalt::toolkit
