#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ide/project/ide_options.h"
#include "ide/toolchain/compiler_messages.h"
#include "ide/toolchain/gnu_tools.h"
#include "ide/toolchain/tool_runner.h"

namespace movalt::ide {

// What a compile or build needs besides the files: the settings, the tools, how long a tool may run
// and where the text of the message window goes (command lines, the tools' output, the outcome).
struct CppBuildContext {
    CppSettings settings;
    GnuTools tools;
    ToolLimits limits;
    std::function<void(std::string_view)> showMessage;
};

struct CppBuildReport {
    bool succeeded = false;
    // The errors and warnings of every tool that ran, for the message window's list.
    std::vector<CompilerMessage> messages;
    // Why nothing could be built (missing tools, a tool that did not run to its end, a bad
    // setting); empty when the tools ran.
    std::string failure;
    // What the build made, when it made it.
    std::filesystem::path output;
};

// Compiles one file (.cpp or .c) into its object. Succeeds when the compiler ran to its end with
// exit code 0 and reported warnings at most; then "*** Success" ends the message text.
CppBuildReport compileCppFile(const std::filesystem::path& source, const CppBuildContext& context);

// Compiles the document and the sources of its file list that are older than their objects, then,
// when no errors remain, links them (with the objects and libraries of the list) into the target.
CppBuildReport buildProject(const std::filesystem::path& document, const std::vector<std::string>& fileList,
                            const CppBuildContext& context);

// Whether both files exist and the first was last written before the second.
bool isOlder(const std::filesystem::path& first, const std::filesystem::path& second);

}  // namespace movalt::ide
