#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace movalt::runtime::builtins {

// Splits a command line into its words: blanks and tabs separate words, and a part between double
// quotes belongs to its word whatever it holds (the quotes are dropped). No other character has a
// meaning, so file names with backslashes, '$', ';' or '|' pass as they are.
std::vector<std::string> splitCommandLine(std::string_view line);

// Starts the program of the first word (found on PATH when it has no '/') with the others as its
// arguments, without a shell and without waiting; the child is reaped when it ends. False when it
// could not be started (nothing to start, no such program, not executable).
bool startProgram(const std::vector<std::string>& words);

}  // namespace movalt::runtime::builtins
