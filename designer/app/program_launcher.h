#pragma once

#include <filesystem>
#include <string>

namespace movalt::designer {

// Starts a program of the designer's folder with one argument and does not wait for it. The
// result is 0 when it started, else the number of the message that says why not: 34 no such
// program, 35 no such folder, 33 not a program that can run, 32 the system could not start it.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual int start(const std::filesystem::path& program, const std::string& argument) = 0;
};

// The launcher of the running designer: the program runs on its own, detached.
class DetachedLauncher : public ProgramLauncher {
public:
    int start(const std::filesystem::path& program, const std::string& argument) override;
};

}  // namespace movalt::designer
