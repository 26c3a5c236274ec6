#pragma once

#include <cstdint>
#include <string>

namespace movalt::ide {

// The C++ build settings that a project carries. The values outside the ranges below are refused
// by the setters of project loading, which keep the current value instead.
struct CppSettings {
    std::string toolRoot;
    std::string includePath;          // ";"-separated folders
    std::string libraryPath;          // ";"-separated folders
    int32_t instructionSet = 3;       // 3 to 6
    int32_t alignment = 1;            // 1 to 5
    std::string intermediateFolder;
    std::string finalFolder;
    std::string define;
    int32_t target = 1;               // 0 to 5; 0 builds an extension module
    int32_t buildType = 1;            // 0 to 3: static/dynamic, release/debug
    bool incrementalLinker = false;
    std::string wxPath;
    bool wxUse = false;
    int32_t wxType = 0;               // 0 to 3, as buildType
    bool wxMono = true;
};

// The options of the development environment that its dialogs and projects read and change. The
// engine's own options (argument and variable checks, number format, include folder) stay in the
// engine and are changed there.
struct IdeOptions {
    std::string matLabPath;
    int32_t maximumErrors = 256;
    bool backup = true;
    bool wrapText = true;
    bool loadExtensionsAtStart = true;
    std::string editorFontFace = "Courier New";
    int32_t editorFontSize = 220;     // twips: 20 to the point
    std::string helpPath;
    bool cppToolsFound = false;
    bool noRun = false;
    std::string currentProjectPath;
    std::string masterFile;
    CppSettings cpp;
};

}  // namespace movalt::ide
