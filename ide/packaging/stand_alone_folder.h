#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movalt::ide {

// What a stand-alone program folder is made of.
struct StandAloneRequest {
    std::filesystem::path document;
    // The folder inside the document's folder that receives the program.
    std::string folderName = "EXE";
    // Further files that ship with the script, copied beside the program.
    std::vector<std::string> fileList;
    // Whether the script and the files it includes go into Source and Source/include.
    bool includeSources = false;
    // Where forlax, the engine's libraries and the folder extension are.
    std::filesystem::path programFolder;
    // File names of the extension modules the script loaded, copied into extension.
    std::vector<std::string> modules;
    // The script's files as the compile read them (the script first).
    std::vector<std::filesystem::path> scriptFiles;
};

struct StandAloneResult {
    bool succeeded = false;
    std::filesystem::path folder;
    // forlax under the script's name: started without arguments it runs the package beside it.
    std::filesystem::path program;
    // Files that ship with the script but could not be copied, each with the reason.
    std::vector<std::string> failedCopies;
    std::string error;
};

// The shared libraries beside forlax that it needs to run on its own, in the order they are copied.
const std::vector<std::string>& runtimeLibraries();

// Packages the script (key code 0) and builds the folder: the package, forlax as the program, the
// runtime libraries, the modules, the listed files and, when asked, the sources. A file already in
// the folder is replaced (a link there is replaced, never written through). A missing forlax, or
// a failed copy of the program, the package, a library or a module ends the build with the reason.
// A loaded module that the program folder's extension folder does not hold is left out.
StandAloneResult makeStandAlone(const StandAloneRequest& request);

// The modules (file names) that the program folder's extension folder holds, in their order: those
// that go into a stand-alone folder.
std::vector<std::string> shippedModules(const std::vector<std::string>& modules,
                                        const std::filesystem::path& programFolder);

// The script's files that the last compile read, in order, each once, as the engine's function
// list names them; and the file names of the extension modules loaded now.
std::vector<std::filesystem::path> compiledScriptFiles();
std::vector<std::string> loadedModuleFiles();

}  // namespace movalt::ide
