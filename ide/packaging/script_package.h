#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace movalt::ide {

// Where a package was written, or why it was not.
struct PackageResult {
    std::filesystem::path package;
    std::string error;

    bool succeeded() const { return error.empty(); }
};

// Writes <document>.kqx beside the document: the script with every file it includes expanded,
// under the key code. An older package is replaced only by a complete new one. The expanded text
// passes through the private temporary folder, never beside the document.
PackageResult makePackage(const std::filesystem::path& document, int32_t keyCode);

// The text of a package, or why it cannot be read back (another key code, not a package, an
// unreadable file). Nothing is left behind in either case.
struct ImportResult {
    std::optional<std::string> text;
    std::string error;
};
ImportResult readPackage(const std::filesystem::path& package, int32_t keyCode);

// Writes the script with its includes expanded to target (command 222); false when the document
// cannot be read or the target written, which then stays as it was.
bool saveWithIncludes(const std::filesystem::path& document, const std::filesystem::path& target);

}  // namespace movalt::ide
