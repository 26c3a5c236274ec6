#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movalt::ide {

// One saved variable of the workspace folder as the debugger list shows it.
struct WorkspaceRow {
    std::string text;
    // The value's type code, or the warning image for a file that cannot be read.
    int image;
};

// Every "*.wsd" file of the folder, by name: "name [Type] := value" for simple values, "name [Type :
// count]" for arrays and vectors, the name alone for a file that cannot be read.
std::vector<WorkspaceRow> workspaceRows(const std::filesystem::path& folder);

}  // namespace movalt::ide
