#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace movalt::toolkit {

// The file of a shortcut named after a link's description in folder: "<description>.URL". None
// when the description is not one plain file name (empty, "." or "..", a separator, a control
// character), so that a description can never place the file elsewhere.
std::optional<std::filesystem::path> shortcutPath(const std::filesystem::path& folder,
                                                  std::string_view description);

// The text of an Internet shortcut file for target. None for an empty target or one holding a
// control character, which would end the URL line early and add lines of its own.
std::optional<std::string> internetShortcutText(std::string_view target);

// Writes the shortcut through the atomic writer. A file already there is replaced only when the
// user says yes to the question.
bool saveInternetShortcut(const std::filesystem::path& file, std::string_view target);

}  // namespace movalt::toolkit
