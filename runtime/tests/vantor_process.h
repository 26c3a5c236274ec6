#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/temp_dir.h"

namespace movalt::runtime::testing {

// The run-time program built beside the tests.
std::filesystem::path vantorProgram();

// What a program run showed.
struct ProgramRun {
    int exitStatus = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// How to start it: the words after the program's name, the working folder, and environment
// variables to set (an empty value unsets the variable).
struct ProgramLaunch {
    std::vector<std::string> arguments;
    std::filesystem::path workingFolder;
    std::vector<std::pair<std::string, std::string>> environment;
};

// Starts the program directly (no shell) and waits for it.
ProgramRun runProgram(const std::filesystem::path& program, const ProgramLaunch& launch);

// A home for one run: settings and temporary files in a fresh folder, English texts.
class IsolatedHome {
public:
    IsolatedHome();
    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path documents() const { return folder_.path() / "Documents"; }
    std::filesystem::path temporary() const { return folder_.path() / "tmp"; }
    // The private temporary folder the program uses under temporary().
    std::filesystem::path privateTemporary() const;
    std::vector<std::pair<std::string, std::string>> environment() const;

private:
    platform::testing::TempDir folder_;
};

}  // namespace movalt::runtime::testing
