#include "toolkit/internet_shortcut.h"

#include <system_error>

#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"

namespace movalt::toolkit {

namespace {

bool userAllowsReplacing(const std::filesystem::path& file)
{
    const std::string text = "The shortcut " + file.filename().string() +
                             " already exists.\nDo you want to replace it?";
    namespace mb = platform::mb;
    return platform::ui().messageBox(text, "Internet Shortcut", mb::YesNo | mb::IconQuestion | mb::DefaultButton2,
                                     nullptr) == mb::IdYes;
}

}  // namespace

std::optional<std::filesystem::path> shortcutPath(const std::filesystem::path& folder, std::string_view description)
{
    // Scripts write paths with either separator, so a backslash separates too.
    const bool plainName = !description.empty() && description != "." && description != ".." &&
                           description.find_first_of("/\\") == std::string_view::npos &&
                           !platform::holdsControlCharacter(description);
    if (!plainName) return std::nullopt;
    return folder / (std::string(description) + ".URL");
}

std::optional<std::string> internetShortcutText(std::string_view target)
{
    if (target.empty() || platform::holdsControlCharacter(target)) return std::nullopt;
    return "[InternetShortcut]\r\nURL=" + std::string(target) + "\r\n";
}

bool saveInternetShortcut(const std::filesystem::path& file, std::string_view target)
{
    const auto text = internetShortcutText(target);
    if (!text) return false;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, error)) && !userAllowsReplacing(file))
        return false;
    return platform::writeFileReplacing(file, *text);
}

}  // namespace movalt::toolkit
