#include "ide/toolchain/tool_runner.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include "platform/ui_services.h"

namespace movalt::ide {

namespace {

std::string quotedWord(const std::string& word)
{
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

class OutputCollector {
public:
    OutputCollector(ToolOutcome& outcome, std::size_t maximum, const std::function<void(std::string_view)>& onOutput)
        : outcome_(outcome), maximum_(maximum), onOutput_(onOutput)
    {
    }

    void take(const QByteArray& data)
    {
        if (data.isEmpty() || outcome_.outputCut)
            return;
        const std::size_t room = maximum_ - kept();
        std::string_view piece(data.constData(), static_cast<std::size_t>(data.size()));
        if (piece.size() > room) {
            piece = piece.substr(0, room);
            outcome_.outputCut = true;
        }
        outcome_.output.append(piece);
        if (onOutput_)
            onOutput_(piece);
        if (outcome_.outputCut) {
            const std::string note = "\n[output cut after " + std::to_string(maximum_) + " bytes]\n";
            if (onOutput_)
                onOutput_(note);
        }
    }

private:
    std::size_t kept() const { return outcome_.output.size(); }

    ToolOutcome& outcome_;
    std::size_t maximum_;
    const std::function<void(std::string_view)>& onOutput_;
};

}  // namespace

std::string commandLineText(const ToolCommand& command)
{
    std::string text = quotedWord(command.program);
    for (const std::string& argument : command.arguments)
        text += ' ' + quotedWord(argument);
    return text;
}

ToolOutcome runTool(const ToolCommand& command, const ToolLimits& limits,
                    const std::function<void(std::string_view)>& onOutput)
{
    ToolOutcome outcome;
    const std::string name = "\"" + command.program + "\"";
    QStringList arguments;
    for (const std::string& argument : command.arguments)
        arguments << QString::fromStdString(argument);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setInputChannelMode(QProcess::ManagedInputChannel);
    if (!command.workingFolder.empty())
        process.setWorkingDirectory(QString::fromStdString(command.workingFolder.string()));
    process.start(QString::fromStdString(command.program), arguments);
    process.closeWriteChannel();
    if (!process.waitForStarted()) {
        outcome.failure = "Unable to run process " + name + ": " + process.errorString().toStdString();
        return outcome;
    }

    // Read while the tool runs: a tool that writes more than a pipe holds would otherwise wait
    // for a reader forever.
    OutputCollector collector(outcome, limits.maximumOutput, onOutput);
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    while (process.state() != QProcess::NotRunning) {
        const auto left = limits.timeout.count() - clock.elapsed();
        if (left <= 0) {
            timedOut = true;
            process.kill();
            process.waitForFinished(-1);
            break;
        }
        process.waitForReadyRead(static_cast<int>(std::min<long long>(left, 50)));
        collector.take(process.readAll());
        platform::ui().pumpMessages();
    }
    collector.take(process.readAll());

    if (timedOut) {
        outcome.status = ToolOutcome::Status::TimedOut;
        outcome.failure = name + " did not finish within " + secondsText(limits.timeout) + " seconds and was stopped.";
    } else if (process.exitStatus() == QProcess::CrashExit) {
        outcome.status = ToolOutcome::Status::Crashed;
        outcome.failure = name + " crashed.";
    } else {
        outcome.status = ToolOutcome::Status::Finished;
        outcome.exitCode = process.exitCode();
        if (outcome.exitCode != 0)
            outcome.failure = name + " ended with exit code " + std::to_string(outcome.exitCode) + ".";
    }
    return outcome;
}

}  // namespace movalt::ide
