/*
 * Runs the external C++ tools for the active document: it decides which commands apply, starts a
 * build, and handles its result when the build reports that it has finished. A build is
 * asynchronous: start() saves the files, clears old results and remembers the goal and window, and
 * ended() later uses these to fill the error table and perhaps start the program. Run skips the
 * build when the last target is newer than its sources. While a build is going, only stopping it
 * is enabled.
 */
#include "ide/app/frame_cpp_build.h"

#include <memory>

#include <QApplication>
#include <QStringDecoder>

#include "engine/extensions/extension_manager.h"
#include "engine/messages.h"
#include "ide/app/application.h"
#include "ide/app/frame_debugger.h"
#include "ide/app/main_frame.h"
#include "ide/dialogs/compile_dialog.h"
#include "ide/toolchain/built_program.h"
#include "ide/toolchain/cpp_build.h"
#include "ide/toolchain/cpp_options_dialog.h"
#include "ide/toolchain/gnu_tools.h"
#include "ide/windows/movalt_edit_file.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"

namespace movalt::ide {

namespace {

using C = CommandId;

// The tools' errors and warnings as records of the error table; a warning's flag is 1.
std::vector<TErrorReport> errorRecords(const std::vector<CompilerMessage>& messages, int& warnings)
{
    std::vector<TErrorReport> records;
    warnings = 0;
    for (const CompilerMessage& message : messages) {
        TErrorReport record{};
        record.line = message.line;
        platform::copyBounded(record.file, sizeof record.file, message.file);
        platform::copyBounded(record.message, sizeof record.message, message.text);
        record.flag = message.kind == CompilerMessage::Kind::Warning ? 1 : 0;
        // The flag doubles as the count: two errors and three warnings give five records and
        // warnings 3.
        warnings += record.flag;
        records.push_back(record);
    }
    return records;
}

void box(const std::string& text, const char* caption, unsigned type)
{
    platform::ui().messageBox(text, caption, platform::mb::Ok | type, nullptr);
}

// Whether the document and every file of its list are older than what the last build made.
bool isUpToDate(const TMovaltEditFile& window)
{
    const std::filesystem::path& target = window.buildTarget();
    if (!isOlder(window.document().fileName(), target)) return false;
    for (const std::string& file : window.packageFiles().files)
        if (!isOlder(file, target)) return false;
    return true;
}

}  // namespace

FrameCppBuild::FrameCppBuild(TMDIFileApp& app) : app_(app) {}

FrameCppBuild::~FrameCppBuild()
{
    delete box_;
}

// Stores the outcome in the options, so that isEnabled() reads a flag instead of searching for the
// tools each time. Call it whenever the tool settings change.
void FrameCppBuild::refreshTools()
{
    IdeOptions& options = app_.options();
    options.cppToolsFound = toolsPresent(findGnuTools(options.cpp));
}

void FrameCppBuild::toolRootChanged()
{
    IdeOptions& options = app_.options();
    // The new root has to be applied before the search, which works from these settings.
    setToolRoot(options.cpp, options.cpp.toolRoot, app_.settings().programFolder);
    refreshTools();
}

TMovaltEditFile* FrameCppBuild::cppDocument() const
{
    TMovaltEditFile* window = app_.debugger().targetWindow();
    if (!window) return nullptr;
    const DocumentKind kind = window->document().kind();
    return kind == DocumentKind::Cpp || kind == DocumentKind::Resource ? window : nullptr;
}

bool FrameCppBuild::handles(CommandId id) const
{
    // StopDebugging is claimed only during a build; at other times it is left to whoever else
    // handles it.
    if (id == C::CppCompiler || (id == C::StopDebugging && isBuilding())) return true;
    const TMovaltEditFile* window = cppDocument();
    if (!window) return false;
    // A resource script compiles (and says it has no compiler here); it is not built or run.
    return id == C::Compile || ((id == C::Make || id == C::Run) && window->document().kind() == DocumentKind::Cpp);
}

bool FrameCppBuild::isEnabled(CommandId id) const
{
    // Comes before the next test, which refuses every other command during a build.
    if (id == C::StopDebugging) return isBuilding();
    if (isBuilding() || app_.debugger().controller().isRunning()) return false;
    if (id == C::CppCompiler) return true;
    // Run starts what was built without the tools when it is up to date.
    if (id == C::Run) return cppDocument() != nullptr;
    return app_.options().cppToolsFound && cppDocument();
}

void FrameCppBuild::run(CommandId id)
{
    // Also guarantees that cppDocument() is not null for the cases below that dereference it.
    if (!isEnabled(id)) return;
    switch (id) {
    case C::CppCompiler:
        if (editCppSettings(app_.options().cpp, app_.frame())) refreshTools();
        break;
    case C::StopDebugging: stop(); break;
    case C::Compile: start(*cppDocument(), Goal::Compile); break;
    case C::Make: start(*cppDocument(), Goal::Make); break;
    case C::Run: runDocument(*cppDocument()); break;
    default: break;
    }
}

void FrameCppBuild::stop()
{
    // Only asks the build to stop; build_ is cleared in ended().
    if (build_) build_->stop();
}

void FrameCppBuild::runDocument(TMovaltEditFile& window)
{
    // Saved first, because the test below compares the files on disk with the target.
    app_.trigger(C::SaveAll);
    // A module that is rebuilt is loaded again from its new file.
    _CloseExtension(true);
    // The target is empty before the first build and after one that produced no output, so Run
    // then builds again.
    if (window.buildTarget().empty() || !isUpToDate(window)) {
        start(window, Goal::Run);
        return;
    }
    startTarget(window);
}

void FrameCppBuild::startTarget(const TMovaltEditFile& window)
{
    const std::string problem = startBuiltProgram(window.buildTarget(), window.document().fileName().parent_path());
    if (!problem.empty()) box(problem, engine::message(engine::Message::Error), platform::mb::IconWarning);
}

void FrameCppBuild::start(TMovaltEditFile& window, Goal goal)
{
    // The tools read the files from the disk.
    app_.trigger(C::SaveAll);
    // Still unnamed or modified after SaveAll means the saving did not happen. Leaving here keeps
    // the previous errors and target untouched.
    if (!window.document().hasFileName() || window.isModified()) return;
    // A module that is rebuilt must not stay loaded under its old file.
    _CloseExtension(true);
    RunController& controller = app_.debugger().controller();
    controller.setBuildErrors({}, 0);
    app_.trigger(C::ResetViews);
    OutEditFile& messages = app_.debugger().panes().ensureMessageWindow();
    messages.clear();
    // Forgotten at once, so a build that yields nothing cannot leave an old program to be started
    // by Run.
    window.setBuildTarget({});

    const IdeOptions& options = app_.options();
    const std::filesystem::path path = window.document().fileName();
    // The decoder keeps state between calls, since output may be cut inside a character: if one
    // piece ends in C3 and the next starts with A9, the second call yields one é. Sharing it keeps
    // that state alive as long as the callback.
    auto decoder = std::make_shared<QStringDecoder>(QStringDecoder::Utf8);
    // Becomes null if the message window is closed during the build; later output is then dropped.
    QPointer<OutEditFile> pane = &messages;
    CppBuildContext context{options.cpp, findGnuTools(options.cpp), {}, [pane, decoder](std::string_view text) {
                                if (pane) pane->appendText((*decoder)(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
                            }};
    goal_ = goal;
    window_ = &window;
    build_ = new CppBuild(goal == Goal::Compile ? CppBuild::Kind::CompileFile : CppBuild::Kind::BuildProject, path,
                          window.packageFiles().files, std::move(context), this);
    // Connected before the start, so that the end cannot be missed.
    connect(build_, &CppBuild::finished, this, &FrameCppBuild::ended);
    box_ = new TCompilDlg(goal == Goal::Compile ? QString() : QStringLiteral("Making...."),
                          QString::fromStdString(path.string()), app_.frame());
    box_->show();
    build_->start();
    app_.updateActions();
}

void FrameCppBuild::ended()
{
    // Copied, as the build object is given up next. That object is still emitting the signal that
    // led here, hence deleteLater() and not delete.
    const CppBuildReport report = build_->report();
    build_->deleteLater();
    build_ = nullptr;
    delete box_;

    RunController& controller = app_.debugger().controller();
    int warnings = 0;
    const std::vector<TErrorReport> records = errorRecords(report.messages, warnings);
    controller.setBuildErrors(records, warnings);
    OutEditFile* messages = app_.debugger().panes().messageWindow();
    if (messages) messages->colourMessages();
    app_.trigger(C::ShowProjectFiles);
    // A compile beeps only when it fails, further down.
    if (goal_ != Goal::Compile) QApplication::beep();
    if (!report.failure.empty())
        box(report.failure, "Error", platform::mb::IconInformation);
    else if (!records.empty())
        app_.trigger(C::BuildResult);
    // True when no record is an error: 0 of 0 or 3 of 3 warnings. With one error and two warnings,
    // 2 differs from 3 and the cursor stays.
    if (messages && report.failure.empty() && warnings == static_cast<int>(records.size()))
        messages->moveCursor(QTextCursor::End);

    if (goal_ == Goal::Compile) {
        if (report.succeeded)
            box(engine::message(engine::Message::Success), engine::message(engine::Message::CompileStatus), 0);
        else
            QApplication::beep();
    } else if (window_) {
        // An empty output is stored too, and makes the next Run build again.
        window_->setBuildTarget(report.output);
        if (goal_ == Goal::Run && !report.output.empty()) startTarget(*window_);
    }
    app_.updateActions();
}

}  // namespace movalt::ide
