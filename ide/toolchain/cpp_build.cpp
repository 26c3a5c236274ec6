/*
 * Compiles one source or builds a whole project as a chain of external tool runs driven by the
 * event loop, so the window is not blocked while a tool works. plan() sorts the files and fills
 * the queue; runNext() takes one source from it and run() starts the tool, whose end leads through
 * stepEnded() back to runNext(). Once the queue is empty, a project goes on to link() and
 * linkEnded(). The steps share one report, which must be complete before finish() emits the
 * signal.
 */
#include "ide/toolchain/cpp_build.h"

#include <QTimer>

#include "platform/atomic_file.h"
#include "platform/text.h"

namespace movalt::ide {

namespace {

// Compares without regard to case, so "MAIN.CPP" matches ".cpp". The wanted extensions must carry
// their dot, because path::extension() returns it too.
bool hasExtension(const std::filesystem::path& path, std::initializer_list<const char*> extensions)
{
    const std::string extension = path.extension().string();
    for (const char* wanted : extensions)
        if (platform::equalsNoCase(extension, wanted))
            return true;
    return false;
}

std::string noResourceCompilerText(const std::filesystem::path& file)
{
    return "Resource files have no compiler here: \"" + file.string() + "\" is left out.";
}

}  // namespace

CppBuild::CppBuild(Kind kind, std::filesystem::path document, std::vector<std::string> fileList,
                   CppBuildContext context, QObject* parent)
    : QObject(parent), kind_(kind), document_(std::move(document)), fileList_(std::move(fileList)),
      context_(std::move(context))
{
}

CppBuild::~CppBuild() = default;

void CppBuild::start()
{
    // Set before plan() runs, so that a stop() arriving in between is not ignored. plan() can
    // finish at once, for instance when tools are missing, and the zero timer moves that out of
    // the caller's start().
    running_ = true;
    QTimer::singleShot(0, this, &CppBuild::plan);
}

void CppBuild::stop()
{
    if (!running_)
        return;
    // The flag covers a stop that comes while no tool runs; runNext() looks at it before each
    // step. A running tool still ends through its finished signal, so stop() does not call
    // finish() itself.
    stopRequested_ = true;
    if (tool_ && tool_->isRunning())
        tool_->stop();
}

void CppBuild::show(std::string_view text) const
{
    if (context_.showMessage)
        context_.showMessage(text);
}

void CppBuild::plan()
{
    // Only a single compile is refused for its file type. A build may have a document that is no
    // source and take its sources from the file list.
    if (kind_ == Kind::CompileFile && !hasExtension(document_, {".cpp", ".c"})) {
        report_.failure = hasExtension(document_, {".rc"}) ? noResourceCompilerText(document_)
                                                           : "\"" + document_.string() + "\" is no C or C++ source.";
        show(report_.failure + "\n");
        return finish();
    }
    if (!toolsPresent(context_.tools)) {
        report_.failure = missingToolsText(context_.tools, context_.settings);
        show(report_.failure + "\n");
        return finish();
    }
    if (kind_ == Kind::CompileFile) {
        // The document is queued whatever the age of its object; only a project build compares
        // times.
        pending_ = {document_};
        return runNext();
    }
    std::vector<std::filesystem::path> sources;
    std::vector<std::filesystem::path> listedObjects;
    if (hasExtension(document_, {".cpp", ".c"}))
        sources.push_back(document_);
    for (const std::string& entry : fileList_) {
        const std::filesystem::path file(entry);
        if (hasExtension(file, {".cpp", ".c"}))
            sources.push_back(file);
        else if (hasExtension(file, {".o", ".obj"}))
            listedObjects.push_back(file);
        else if (hasExtension(file, {".a", ".so", ".lib"}))
            libraries_.push_back(file);
        else if (hasExtension(file, {".rc"}))
            show(noResourceCompilerText(file) + "\n");
    }
    // The objects of the sources first, the document's leading, then those of the list.
    for (const auto& source : sources) {
        const auto object = objectPath(source, context_.settings);
        objects_.push_back(object);
        // Every object goes to the link, but only some sources are queued. isOlder() is also false
        // for a missing object or equal times, so both lead to a compile. A source written at
        // 10:00:05 is queued against an object of 10:00:00; one of 09:59:55 is not.
        if (!isOlder(source, object))
            pending_.push_back(source);
    }
    objects_.insert(objects_.end(), listedObjects.begin(), listedObjects.end());
    runNext();
}

void CppBuild::runNext()
{
    // Tested before the empty queue, so that a stop after the last compile also keeps the link
    // from starting.
    if (stopRequested_) {
        report_.failure = "The build was stopped.";
        show("\n" + report_.failure + "\n");
        return finish();
    }
    if (pending_.empty()) {
        if (kind_ == Kind::BuildProject)
            return link();
        report_.succeeded = true;
        show("\n*** Success\n");
        return finish();
    }
    const std::filesystem::path source = pending_.front();
    pending_.erase(pending_.begin());
    if (!context_.settings.intermediateFolder.empty())
        show("Creating : " + objectPath(source, context_.settings).string() + "\n");
    // Both calls have recorded and shown the reason when they return false, so only finish() is
    // left to do. When run() returns true, the build goes on in stepEnded() and must not be
    // finished here.
    if (!ensureFolder(objectPath(source, context_.settings).parent_path()) ||
        !run(compileCommand(source, context_.settings, context_.tools), &CppBuild::stepEnded))
        finish();
}

void CppBuild::stepEnded()
{
    // The first source with errors ends the build: the sources after it are not compiled, and
    // nothing is linked.
    if (!takeOutcome())
        return finish();
    runNext();
}

void CppBuild::link()
{
    const auto output = buildOutputPath(document_, context_.settings);
    if (!ensureFolder(output.parent_path()))
        return finish();
    std::error_code error;
    // A static library would otherwise keep the members of an earlier build.
    if (context_.settings.target == static_cast<int32_t>(CppTarget::StaticLibrary))
        std::filesystem::remove(output, error);
    BuildCommand step = linkCommand(document_, objects_, libraries_, context_.settings, context_.tools);
    // A command that already carries an error gets no response file; run() then reports that error
    // and returns false.
    if (step.error.empty() && !writeResponseFile(step)) return finish();
    if (!run(step, &CppBuild::linkEnded)) finish();
}

bool CppBuild::writeResponseFile(BuildCommand& step)
{
    const std::filesystem::path file = responseFilePath(document_, context_.settings);
    if (!ensureFolder(file.parent_path())) return false;
    std::error_code error;
    // Files of the build's own: a link planted in their place is not written through. The linker
    // writes the map itself, so a link there is refused before it runs.
    const std::filesystem::path map = linkMapPath(document_, context_.settings);
    if (std::filesystem::is_symlink(map, error)) {
        report_.failure = platform::symbolicLinkRefusal(map) + ".";
        show(report_.failure + "\n");
        return false;
    }
    if (!platform::writeFileReplacing(file, responseFileText(step.command.arguments), platform::SymbolicLinks::Refuse)) {
        report_.failure = std::filesystem::is_symlink(file, error)
                              ? platform::symbolicLinkRefusal(file) + "."
                              : "Unable to write the response file \"" + file.string() + "\".";
        show(report_.failure + "\n");
        return false;
    }
    // The tool reads its arguments from the file, in the folder that holds it.
    step.command.arguments = {"@" + file.filename().string()};
    // The bare file name after '@' only resolves from this folder. run() also copies it to
    // toolFolder_, which is handed to the parser with the linker's output.
    step.command.workingFolder = file.parent_path();
    return true;
}

void CppBuild::linkEnded()
{
    const bool linked = takeOutcome();
    const auto output = buildOutputPath(document_, context_.settings);
    std::error_code error;
    // Exit code 0 alone does not make a success: the output file must also be there.
    if (linked && std::filesystem::exists(output, error)) {
        show("Creating : " + output.string() + "\n*** Success\n");
        report_.output = output;
        report_.succeeded = true;
    } else {
        show("Unable to create : " + output.string() + "\n*** Error\n");
    }
    finish();
}

void CppBuild::finish()
{
    // Cleared before the signal, so that a slot asking isRunning() already gets false.
    running_ = false;
    emit finished();
}

bool CppBuild::ensureFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // create_directories() returns false for a folder that exists, hence the question before it.
    // An empty folder, as from a path without a parent, needs nothing made.
    if (folder.empty() || std::filesystem::is_directory(folder, error) || std::filesystem::create_directories(folder, error))
        return true;
    report_.failure = "Unable to create the folder \"" + folder.string() + "\".";
    show(report_.failure + "\n");
    return false;
}

bool CppBuild::run(const BuildCommand& step, void (CppBuild::*ended)())
{
    if (!step.error.empty()) {
        report_.failure = step.error;
        show(report_.failure + "\n");
        return false;
    }
    show(commandLineText(step.command) + "\n");
    // The previous tool may still be emitting the finished signal that led here through
    // stepEnded(), so it is deleted later from the event loop and not at once.
    if (tool_)
        tool_->deleteLater();
    tool_ = new ToolRun(step.command, context_.limits, context_.showMessage, this);
    toolFolder_ = step.command.workingFolder;
    connect(tool_, &ToolRun::finished, this, [this, ended] { (this->*ended)(); });
    tool_->start();
    return true;
}

bool CppBuild::takeOutcome()
{
    const ToolOutcome& outcome = tool_->outcome();
    auto messages = parseCompilerOutput(outcome.output, toolFolder_);
    // Counted before the messages move into the report, which takes no more once it is full. An
    // error that no longer fits there still fails the step.
    const bool reportedErrors = errorCount(messages) > 0;
    for (auto& message : messages)
        if (report_.messages.size() < maximumCompilerMessages)
            report_.messages.push_back(std::move(message));
    // A run that did not reach its end fills failure, while ordinary compile errors stay in
    // messages and leave failure empty.
    if (outcome.status != ToolOutcome::Status::Finished) {
        report_.failure = outcome.failure;
        show("\n" + outcome.failure + "\n");
        return false;
    }
    if (outcome.exitCode != 0 && !reportedErrors) {
        // A tool that fails without saying why still fails the build.
        report_.messages.push_back({"", 0, CompilerMessage::Kind::Error, outcome.failure});
        show("\n" + outcome.failure + "\n");
    }
    return outcome.exitCode == 0 && !reportedErrors;
}

bool isOlder(const std::filesystem::path& first, const std::filesystem::path& second)
{
    std::error_code error;
    const auto firstTime = std::filesystem::last_write_time(first, error);
    // A time that cannot be read counts as not older, which makes plan() compile the source.
    if (error)
        return false;
    const auto secondTime = std::filesystem::last_write_time(second, error);
    return !error && firstTime < secondTime;
}

}  // namespace movalt::ide
