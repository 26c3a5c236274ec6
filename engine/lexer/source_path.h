#pragma once

#include <string>

namespace movalt::lexer {

// The canonical full path of a source file, kept once for the whole process: program nodes carry
// this pointer, so that the same file is always the same pointer and comparing files is cheap.
const char* canonicalSourcePath(const std::string& path);

}  // namespace movalt::lexer
