/*
 * Derives the program's folder, settings path and script path from its own location and the
 * command line.
 */
#include "runtime/vantor/start_up.h"

#include "platform/folders.h"

namespace movalt::vantor {

StartUp findStartUp(const std::filesystem::path& programPath, const std::vector<std::string>& arguments)
{
    StartUp startUp;
    startUp.programFolder = programPath.parent_path();
    startUp.settingsPath = platform::settingsFilePath(startUp.programFolder);
    for (const std::string& word : arguments) {
        // The words "my" and "file.kzs" become "my file.kzs", with no leading blank.
        if (!startUp.scriptPath.empty()) startUp.scriptPath += ' ';
        startUp.scriptPath += word;
    }
    // For a program file /opt/demo/vantor this gives /opt/demo/vantor.kqx.
    if (startUp.scriptPath.empty())
        startUp.scriptPath = (startUp.programFolder / programPath.stem()).string() + ".kqx";
    return startUp;
}

}  // namespace movalt::vantor
