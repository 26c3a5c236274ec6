#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QProcess>
#include <QTimer>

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
    enum class Status { Finished, NotStarted, TimedOut, Crashed, Stopped };
    Status status = Status::NotStarted;
    int exitCode = -1;
    // Standard output and standard error, merged in the order the tool wrote them.
    std::string output;
    bool outputCut = false;
    // Why the run counts as a failure; empty after a run that ended with exit code 0.
    std::string failure;

    bool succeeded() const { return status == Status::Finished && exitCode == 0; }
};

// One run of a tool that leaves the window free meanwhile: the tool's output reaches onOutput
// piece by piece as it arrives, and finished follows its end. A tool that runs longer than the
// limit is killed, as is one that stop() ends. Failure to start, a time-out, a crash, a stop and a
// non-zero exit code are each reported in the outcome's failure.
class ToolRun : public QObject {
    Q_OBJECT
public:
    ToolRun(ToolCommand command, ToolLimits limits, std::function<void(std::string_view)> onOutput,
            QObject* parent = nullptr);
    ~ToolRun() override;

    // Starts the tool. finished follows, also when it cannot start, but never from inside start().
    void start();
    // Ends a tool that runs; its output so far stays in the outcome.
    void stop();
    bool isRunning() const { return running_; }
    const ToolOutcome& outcome() const { return outcome_; }

signals:
    void finished();

private:
    void take(const QByteArray& data);
    void end(ToolOutcome::Status status);

    ToolCommand command_;
    ToolLimits limits_;
    std::function<void(std::string_view)> onOutput_;
    QProcess process_;
    QTimer deadline_;
    ToolOutcome outcome_;
    ToolOutcome::Status killedAs_ = ToolOutcome::Status::Finished;
    bool running_ = false;
};

}  // namespace movalt::ide
