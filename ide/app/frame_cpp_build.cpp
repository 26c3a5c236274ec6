#include "ide/app/frame_cpp_build.h"

#include "ide/app/application.h"
#include "ide/app/frame_debugger.h"
#include "ide/app/main_frame.h"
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
        warnings += record.flag;
        records.push_back(record);
    }
    return records;
}

}  // namespace

void FrameCppBuild::refreshTools()
{
    IdeOptions& options = app_.options();
    options.cppToolsFound = toolsPresent(findGnuTools(options.cpp));
}

void FrameCppBuild::toolRootChanged()
{
    IdeOptions& options = app_.options();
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
    return id == C::CppCompiler || ((id == C::Compile || id == C::Make) && cppDocument());
}

bool FrameCppBuild::isEnabled(CommandId id) const
{
    if (building_ || app_.debugger().controller().isRunning()) return false;
    if (id == C::CppCompiler) return true;
    return app_.options().cppToolsFound && cppDocument();
}

void FrameCppBuild::run(CommandId id)
{
    if (!isEnabled(id)) return;
    if (id == C::CppCompiler) {
        if (editCppSettings(app_.options().cpp, app_.frame())) refreshTools();
        return;
    }
    build(*cppDocument(), id == C::Make);
}

void FrameCppBuild::build(TMovaltEditFile& window, bool link)
{
    // The tools read the files from the disk.
    app_.trigger(C::SaveAll);
    if (!window.document().hasFileName() || window.isModified()) return;
    OutEditFile& messages = app_.debugger().panes().ensureMessageWindow();
    messages.clear();
    const IdeOptions& options = app_.options();
    const CppBuildContext context{options.cpp, findGnuTools(options.cpp), {}, [&messages](std::string_view text) {
                                      for (const QString& line : QString::fromUtf8(text.data(), text.size()).split('\n'))
                                          if (!line.isEmpty()) messages.appendLine(line);
                                  }};
    building_ = true;
    app_.updateActions();
    const std::filesystem::path path = window.document().fileName();
    const CppBuildReport report =
        link ? buildProject(path, window.packageFiles().files, context) : compileCppFile(path, context);
    building_ = false;
    int warnings = 0;
    const std::vector<TErrorReport> records = errorRecords(report.messages, warnings);
    app_.debugger().controller().takeBuildErrors(records, warnings, !report.succeeded);
    app_.updateActions();
    if (!report.failure.empty())
        platform::ui().messageBox(report.failure, "Error", platform::mb::Ok | platform::mb::IconError, nullptr);
}

}  // namespace movalt::ide
