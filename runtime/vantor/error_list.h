#pragma once

#include <filesystem>
#include <string>

#include "engine/lexer/error_report.h"

namespace movalt::vantor {

// Writes the compile and link errors of a run beside the file run, with its name and the extension
// ".err": one line per error, "n : file  message  Line l", numbered from 1, CR LF line ends. The
// list is replaced whole or not at all. The folder may be somebody else's, so a symbolic link in
// the list's place is never written through: the result is then the message that says so. Other
// failures are left unsaid (an empty result).
std::string writeErrorList(const std::filesystem::path& scriptRun, const TErrorReport* reports, int count);

}  // namespace movalt::vantor
