#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movalt::ide {

// The answers of the setup dialog.
struct InstallSetup {
    std::string applicationName;
    std::string version = "1.0";
    std::string publisher;
    std::string readMe;
};

// Why the answers cannot go into an installer script (empty when they can): the application
// name also names the program's folder, and no value may break a line of the script.
std::string installSetupError(const InstallSetup& setup);

// What the installer script lists besides the setup: the document, the files of its list, the
// loaded modules and, when the sources ship, the script's files in compile order.
struct InstallScriptInput {
    std::filesystem::path document;
    InstallSetup setup;
    std::vector<std::string> fileList;
    bool includeSources = false;
    std::vector<std::string> modules;
    std::vector<std::filesystem::path> scriptFiles;
};

// The script's text, or why it cannot be written: a file name holding a double quote cannot be
// written into the script's quoted names.
struct InstallScript {
    std::string text;
    std::string error;
};
InstallScript installScriptText(const InstallScriptInput& input);

// Writes <document>.iss into the folder named after the application inside the document's folder
// (replacing an older one); the path written, or empty with error set.
std::filesystem::path writeInstallScript(const InstallScriptInput& input, std::string& error);

}  // namespace movalt::ide
