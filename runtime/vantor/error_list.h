#pragma once

#include <filesystem>

#include "engine/lexer/error_report.h"

namespace movalt::vantor {

// Writes the compile and link errors of a run beside the file run, with its name and the extension
// ".err": one line per error, "n : file  message  Line l", numbered from 1, CR LF line ends. The
// list is replaced whole or not at all; a list that cannot be written is left unsaid.
void writeErrorList(const std::filesystem::path& scriptRun, const TErrorReport* reports, int count);

}  // namespace movalt::vantor
