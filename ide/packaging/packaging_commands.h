#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ide/packaging/install_script.h"

namespace movalt::ide {

// The script document as the packaging commands see it.
struct PackagingDocument {
    std::filesystem::path path;
    std::vector<std::string> fileList;
    bool includeSources = false;
};

// The compile that every packaging command runs first (with make); false when it was refused or
// failed, after it showed why.
using CompileBeforePackaging = std::function<bool()>;

// Make KQX File (220): asks for the key code and writes the package; says where it is.
bool makePackageCommand(const PackagingDocument& document, const CompileBeforePackaging& compile);

// Shows the files that go with the script once it compiled; the document then holds the list as
// the user left it. Cancelling keeps the list and does not stop the build.
using ReviewFiles = std::function<void(PackagingDocument& document)>;

// Make EXE File (808): the stand-alone folder EXE beside the document, from the program folder's
// forlax; then says where it is, lists what could not be copied, and opens the folder.
bool makeExeCommand(PackagingDocument document, const std::filesystem::path& programFolder,
                    const CompileBeforePackaging& compile, const ReviewFiles& review);

// Make Install Package (807), once the setup dialog was confirmed: the stand-alone folder named
// after the application, then the installer script in it. The installer's compiler does not exist
// on this system, which the user is told. The script's path, or nothing after an error shown.
std::optional<std::filesystem::path> makeInstallCommand(const PackagingDocument& document, const InstallSetup& setup,
                                                        const std::filesystem::path& programFolder,
                                                        const CompileBeforePackaging& compile);

// Save with includes (222): asks for a script file and writes the document's script there with its
// includes expanded, as the document is on disk. False when the user cancelled or after the error
// was shown.
bool saveWithIncludesCommand(const PackagingDocument& document);

// Import KQX File (221): asks for the key code and reads the package. The text, to open as a new
// untitled document; nothing after the error was shown.
std::optional<std::string> importPackageCommand(const std::filesystem::path& package);

}  // namespace movalt::ide
