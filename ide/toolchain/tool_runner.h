#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace movalt::ide {

// An outside tool started directly: a program and its arguments, one word each, so that no text
// of a setting or a file name can become a further option or command.
struct ToolCommand {
    std::string program;
    std::vector<std::string> arguments;
    std::filesystem::path workingFolder;
};

// The command as the message window shows it; words holding blanks or quotes are quoted.
std::string commandLineText(const ToolCommand& command);

struct ToolLimits {
    std::chrono::milliseconds timeout{90000};
    // Output beyond this is read (so that the tool never blocks on a full pipe) but not kept.
    std::size_t maximumOutput = 4 * 1024 * 1024;
};

struct ToolOutcome {
    enum class Status { Finished, NotStarted, TimedOut, Crashed };
    Status status = Status::NotStarted;
    int exitCode = -1;
    // Standard output and standard error, merged in the order the tool wrote them.
    std::string output;
    bool outputCut = false;
    // Why the run counts as a failure; empty after a run that ended with exit code 0.
    std::string failure;

    bool succeeded() const { return status == Status::Finished && exitCode == 0; }
};

// Runs the tool to its end, handing each piece of output to onOutput as it arrives. A tool that
// runs longer than the limit is killed. Failure to start, a time-out, a crash and a non-zero exit
// code are each reported in failure.
ToolOutcome runTool(const ToolCommand& command, const ToolLimits& limits,
                    const std::function<void(std::string_view)>& onOutput);

}  // namespace movalt::ide
