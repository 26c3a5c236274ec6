#pragma once

#include "designer/core/messages.h"

#include <filesystem>
#include <optional>
#include <string>

namespace movalt::designer {

// Starts a program of the designer's folder with one argument and does not wait for it. The
// result is nothing when it started, else the message that says why not: no such program, no such
// folder, not a program that can run, or the system could not start it.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual std::optional<Text> start(const std::filesystem::path& program, const std::string& argument) = 0;
};

// The launcher of the running designer: the program runs on its own, detached.
class DetachedLauncher : public ProgramLauncher {
public:
    std::optional<Text> start(const std::filesystem::path& program, const std::string& argument) override;
};

}  // namespace movalt::designer
