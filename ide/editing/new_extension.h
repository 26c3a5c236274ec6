#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ide/project/ide_options.h"
#include "ide/script_document.h"

namespace movalt::ide {

// A new C++ extension module made from the SDK's template.
struct NewExtension {
    // The template's text as a C++ document, saved under the chosen name when the user gave one.
    ScriptDocument document;
    // The resource and definition files copied beside it, built with it.
    std::vector<std::string> addedFiles;
    // The extension's project became the current project and is to be saved (command 241).
    bool saveProject = false;
};

// The template's whole text, nothing when it cannot be read.
std::optional<std::string> readExtensionTemplate(const std::filesystem::path& templateFile);

// Whether a chosen file name may name an extension: its stem also names the resource,
// definition and project files written beside it, and a project file keeps them in its lines.
bool isValidExtensionName(const std::filesystem::path& file);

// Loads the template of the program folder's SDK, asks for the source's name, and there writes
// the source, copies of the template's resource and definition files, and sets the C++ options
// to build an extension module into that folder. An existing file is replaced only after the
// user said yes. Nothing when the template is missing (the user is told).
std::optional<NewExtension> newExtensionFromTemplate(const std::filesystem::path& programFolder, IdeOptions& options);

}  // namespace movalt::ide
