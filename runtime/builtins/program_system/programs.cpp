// SYSTEM and EXEC: a script runs a command through the shell, or starts a program.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "platform/text.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/program_system.h"
#include "runtime/builtins/program_system/program_start.h"

namespace movalt::runtime::builtins {

namespace {
constexpr size_t commandLineLength = 1024;
}

int SYSTEM(XUserFunction* node)
{
    const auto* command = static_cast<const CString*>(argumentOfType(node, 0, CType::StringCode));
    if (!command) return wrongArgument(node);
    std::fflush(nullptr);
    const int status = std::system(std::string(command->text()).c_str());
    // The command's exit code, as the script expects it; -1 when no shell ran it to its end.
    const int32_t result = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    node->ResultAs<CLong>(CType::NumberCode).setValue(result);
    return 0;
}

int EXEC(XUserFunction* node)
{
    const auto* program = static_cast<const CString*>(argumentOfType(node, 0, CType::StringCode));
    const auto* arguments = static_cast<const CString*>(argumentOfType(node, 1, CType::StringCode));
    if (!program || !arguments || !argumentOfType(node, 2, CType::BoolCode)) return wrongArgument(node);
    // The show flag has no meaning for a program started here: its windows are its own.
    const std::string line = std::string(program->text()) + " " + std::string(arguments->text());
    const bool started = startProgram(splitCommandLine(platform::boundedText(line, commandLineLength - 1)));
    node->ResultAs<CBool>(CType::BoolCode).setValue(started ? 1 : 0);
    return 0;
}

}  // namespace movalt::runtime::builtins
