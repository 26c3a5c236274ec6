/*
 * Runs the project commands of the main window on top of the functions that read and write project
 * files. Those return an error text, empty when there is nothing to report; here it becomes a
 * message box and a bool.
 */
#include "ide/project/project_commands.h"

#include <filesystem>

#include "engine/host_link.h"
#include "engine/messages.h"
#include "ide/project/project_file.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"

namespace movalt::ide {

namespace {

bool reported(const std::string& error)
{
    if (error.empty())
        return false;
    platform::ui().messageBox(error, "Movalt", platform::mb::Ok | platform::mb::IconError, GetAppPointer());
    return true;
}

// Compares without regard to case but returns the window's own spelling of the caption, or an
// empty string when no window matches.
std::string windowOf(const std::string& file, const ProjectWindows& windows)
{
    for (const auto& caption : windows.captions())
        if (platform::equalsNoCase(caption, file))
            return caption;
    return {};
}

}  // namespace

bool openProjectCommand(const std::string& path, IdeOptions& options, ProjectWindows& windows)
{
    // True means that no error was shown; loadProject also returns an empty text when the path
    // does not exist or the windows stay open.
    return !reported(loadProject(path, options, windows));
}

bool saveProjectCommand(IdeOptions& options, const ProjectWindows& windows, bool askForName)
{
    std::filesystem::path path = askForName ? std::filesystem::path() : projectSavePath(options);
    if (path.empty()) {
        std::string chosen;
        if (!platform::MyGetSaveFileName(chosen, engine::message(engine::Message::ProjectFilter), GetAppPointer(), "kzp", nullptr, true, nullptr))
            return false;
        path = chosen;
    }
    return !reported(saveProject(path, options, windows));
}

std::string buildTargetCaption(const IdeOptions& options, ProjectWindows& windows)
{
    if (!options.masterFile.empty()) {
        if (auto caption = windowOf(options.masterFile, windows); !caption.empty())
            return caption;
        std::error_code error;
        // The caption is looked up again after opening, and if that fails too the active window is
        // used.
        if (std::filesystem::is_regular_file(options.masterFile, error) && windows.openDocument(options.masterFile))
            if (auto caption = windowOf(options.masterFile, windows); !caption.empty())
                return caption;
    }
    return windows.activeCaption();
}

}  // namespace movalt::ide
