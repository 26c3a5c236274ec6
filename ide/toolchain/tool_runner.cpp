/*
 * Runs a program through QProcess without a shell and gathers its output and the way it ended.
 * start() arms the deadline and launches the process; take() passes output on and keeps it up to
 * the limit; end() settles status and failure text and queues finished. A time-out and stop() only
 * note their reason in killedAs_ and kill the process, whose own finished handler then ends the
 * run. Progress after start() depends on the event loop.
 */
#include "ide/toolchain/tool_runner.h"

#include <QStringList>

namespace movalt::ide {

namespace {

std::string quotedWord(const std::string& word)
{
    // A backslash alone does not call for quotes: a\b stays as it is, while a b\c becomes "a
    // b\\c".
    if (!word.empty() && word.find_first_of(" \t\"'") == std::string::npos)
        return word;
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string secondsText(std::chrono::milliseconds duration)
{
    const auto tenths = duration.count() / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "." + std::to_string(tenths % 10);
    return text;
}

}  // namespace

std::string commandLineText(const ToolCommand& command)
{
    std::string text = quotedWord(command.program);
    for (const std::string& argument : command.arguments)
        text += ' ' + quotedWord(argument);
    return text;
}

ToolRun::ToolRun(ToolCommand command, ToolLimits limits, std::function<void(std::string_view)> onOutput,
                 QObject* parent)
    : QObject(parent), command_(std::move(command)), limits_(limits), onOutput_(std::move(onOutput))
{
    // Standard error arrives on the standard output channel, which is why only that one is read.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setInputChannelMode(QProcess::ManagedInputChannel);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        killedAs_ = ToolOutcome::Status::TimedOut;
        process_.kill();
    });
    // Read as the tool writes: a tool that writes more than a pipe holds would otherwise wait for a
    // reader forever.
    connect(&process_, &QProcess::readyReadStandardOutput, this, [this] { take(process_.readAllStandardOutput()); });
    // QProcess sends no finished signal after a failed start, so the run must end here. A crash
    // does send one and is left to the handler below.
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(ToolOutcome::Status::NotStarted);
    });
    connect(&process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus exitStatus) {
        // Takes what is still buffered, so that the outcome is complete before the run ends.
        take(process_.readAllStandardOutput());
        // Asked before the exit status, because a killed process also reports CrashExit and a
        // time-out or stop would pass for a crash. Finished in killedAs_ means that no kill was
        // asked for.
        if (killedAs_ != ToolOutcome::Status::Finished) {
            end(killedAs_);
        } else if (exitStatus == QProcess::CrashExit) {
            end(ToolOutcome::Status::Crashed);
        } else {
            outcome_.exitCode = exitCode;
            end(ToolOutcome::Status::Finished);
        }
    });
}

ToolRun::~ToolRun()
{
    // The process is ended with its owner, whose handlers must not run half destroyed.
    disconnect(&process_, nullptr, this, nullptr);
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

void ToolRun::start()
{
    QStringList arguments;
    for (const std::string& argument : command_.arguments)
        arguments << QString::fromStdString(argument);
    if (!command_.workingFolder.empty())
        process_.setWorkingDirectory(QString::fromStdString(command_.workingFolder.string()));
    // State and deadline are set before the process starts: end() ignores a run that is not marked
    // as running, and it must find the timer already armed to stop it if the start fails at once.
    outcome_ = ToolOutcome();
    killedAs_ = ToolOutcome::Status::Finished;
    running_ = true;
    deadline_.start(limits_.timeout);
    process_.start(QString::fromStdString(command_.program), arguments);
    // A tool that reads standard input gets end of file instead of waiting for input.
    process_.closeWriteChannel();
}

void ToolRun::stop()
{
    if (!running_ || process_.state() == QProcess::NotRunning)
        return;
    killedAs_ = ToolOutcome::Status::Stopped;
    process_.kill();
}

void ToolRun::take(const QByteArray& data)
{
    // After the cut the data has already been read from the process and is dropped here, so the
    // tool can go on writing.
    if (data.isEmpty() || outcome_.outputCut)
        return;
    // Cannot wrap below zero, since the output never grows past the limit. With a limit of 1000
    // and 990 bytes held, a piece of 25 is shortened to 10 and marks the cut; output of exactly
    // 1000 bytes is not cut.
    const std::size_t room = limits_.maximumOutput - outcome_.output.size();
    std::string_view piece(data.constData(), static_cast<std::size_t>(data.size()));
    if (piece.size() > room) {
        piece = piece.substr(0, room);
        outcome_.outputCut = true;
    }
    outcome_.output.append(piece);
    if (onOutput_)
        onOutput_(piece);
    if (outcome_.outputCut && onOutput_)
        onOutput_("\n[output cut after " + std::to_string(limits_.maximumOutput) + " bytes]\n");
}

void ToolRun::end(ToolOutcome::Status status)
{
    // Only the first ending of a run counts.
    if (!running_)
        return;
    // isRunning() turns false here, slightly before finished is emitted from the event loop.
    running_ = false;
    deadline_.stop();
    outcome_.status = status;
    const std::string name = "\"" + command_.program + "\"";
    switch (status) {
    case ToolOutcome::Status::NotStarted:
        outcome_.failure = "Unable to run process " + name + ": " + process_.errorString().toStdString();
        break;
    case ToolOutcome::Status::TimedOut:
        outcome_.failure =
            name + " did not finish within " + secondsText(limits_.timeout) + " seconds and was stopped.";
        break;
    case ToolOutcome::Status::Crashed: outcome_.failure = name + " crashed."; break;
    case ToolOutcome::Status::Stopped: outcome_.failure = name + " was stopped by the user."; break;
    case ToolOutcome::Status::Finished:
        if (outcome_.exitCode != 0)
            outcome_.failure = name + " ended with exit code " + std::to_string(outcome_.exitCode) + ".";
        break;
    }
    // Never from inside start(): the owner may still be setting the run up.
    QTimer::singleShot(0, this, [this] { emit finished(); });
}

}  // namespace movalt::ide
