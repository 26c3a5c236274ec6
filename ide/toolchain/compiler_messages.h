#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace movalt::ide {

// One error or warning of a compiler or linker, as the message window lists it. line is 0 when the
// tool named no line (a linker message), file empty when it named no file.
struct CompilerMessage {
    enum class Kind { Error, Warning, Fatal };
    std::string file;
    int32_t line = 0;
    Kind kind = Kind::Error;
    std::string text;

    bool operator==(const CompilerMessage&) const = default;
};

inline constexpr std::size_t maximumCompilerMessages = 256;

// The errors and warnings in the output of the compiler and linker, at most
// maximumCompilerMessages of them, in order. Relative file names are taken in workingFolder, where
// the tool ran. Notes and context lines ("In function", "included from") are left out.
std::vector<CompilerMessage> parseCompilerOutput(std::string_view output, const std::filesystem::path& workingFolder);

// How many of the messages are errors (fatal ones included).
std::size_t errorCount(const std::vector<CompilerMessage>& messages);

}  // namespace movalt::ide
