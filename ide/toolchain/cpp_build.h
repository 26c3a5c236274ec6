#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>

#include "ide/project/ide_options.h"
#include "ide/toolchain/build_commands.h"
#include "ide/toolchain/compiler_messages.h"
#include "ide/toolchain/gnu_tools.h"
#include "ide/toolchain/tool_runner.h"

namespace movalt::ide {

// What a compile or build needs besides the files: the settings, the tools, how long a tool may run
// and where the text of the message window goes (command lines, the tools' output, the outcome).
struct CppBuildContext {
    CppSettings settings;
    GnuTools tools;
    ToolLimits limits;
    std::function<void(std::string_view)> showMessage;
};

struct CppBuildReport {
    bool succeeded = false;
    // The errors and warnings of every tool that ran, for the message window's list.
    std::vector<CompilerMessage> messages;
    // Why nothing could be built (missing tools, a tool that did not run to its end, a bad
    // setting, a stop); empty when the tools ran.
    std::string failure;
    // What the build made, when it made it.
    std::filesystem::path output;
};

// A compile of one C or C++ file, or the build of a document's project, run tool after tool while
// the window stays free. finished follows the last tool, the first failure or stop().
//
// A compile succeeds when the compiler ran to its end with exit code 0 and reported warnings at
// most; then "*** Success" ends the message text. A build compiles the document and the sources of
// its file list that are older than their objects, in that order, up to the first that has errors;
// when none has, it links them (with the objects and libraries of the list) into the target, the
// linker reading its arguments from the response file lk.rsp.
class CppBuild : public QObject {
    Q_OBJECT
public:
    enum class Kind { CompileFile, BuildProject };

    CppBuild(Kind kind, std::filesystem::path document, std::vector<std::string> fileList, CppBuildContext context,
             QObject* parent = nullptr);
    ~CppBuild() override;

    // Starts the first tool. finished follows, also when nothing can be run, but never from
    // inside start().
    void start();
    // Ends the tool that runs; the build ends with it.
    void stop();
    bool isRunning() const { return running_; }
    const CppBuildReport& report() const { return report_; }

signals:
    void finished();

private:
    void plan();
    void runNext();
    void stepEnded();
    void link();
    // Writes the link's arguments into the response file and has the tool read them from it.
    bool writeResponseFile(BuildCommand& step);
    void linkEnded();
    void finish();
    void show(std::string_view text) const;
    bool ensureFolder(const std::filesystem::path& folder);
    // Runs one tool, echoing its command line first; then calls ended. False when it cannot run.
    bool run(const BuildCommand& step, void (CppBuild::*ended)());
    // What the tool that ended reported; false when it did not succeed.
    bool takeOutcome();

    Kind kind_;
    std::filesystem::path document_;
    std::vector<std::string> fileList_;
    CppBuildContext context_;
    CppBuildReport report_;
    // The sources still to compile, and what the link takes.
    std::vector<std::filesystem::path> pending_;
    std::vector<std::filesystem::path> objects_;
    std::vector<std::filesystem::path> libraries_;
    bool running_ = false;
    bool stopRequested_ = false;
    // The tool of the current step, a child that goes once its step has ended.
    ToolRun* tool_ = nullptr;
    // Where that tool runs: the files its messages name are taken there.
    std::filesystem::path toolFolder_;
};

// Whether both files exist and the first was last written before the second.
bool isOlder(const std::filesystem::path& first, const std::filesystem::path& second);

}  // namespace movalt::ide
