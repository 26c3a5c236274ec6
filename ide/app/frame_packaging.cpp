#include "ide/app/frame_packaging.h"

#include "engine/messages.h"
#include "ide/app/application.h"
#include "ide/app/frame_debugger.h"
#include "ide/app/main_frame.h"
#include "ide/packaging/package_files_dialog.h"
#include "ide/packaging/packaging_commands.h"
#include "ide/packaging/setup_dialog.h"
#include "ide/windows/movalt_edit_file.h"
#include "platform/file_dialogs.h"

namespace movalt::ide {

namespace {

using C = CommandId;

constexpr int packageFilterText = 37;

PackagingDocument packagingDocument(TMovaltEditFile& window)
{
    const PackageFileList& list = window.packageFiles();
    return {window.document().fileName(), list.files, list.includeSources};
}

}  // namespace

bool FramePackaging::handles(CommandId id) const
{
    switch (id) {
    case C::MakeKqx: case C::MakeExe: case C::MakeInstall: case C::AddFiles: case C::SaveWithIncludes:
    case C::ImportKqx:
        return true;
    default:
        return false;
    }
}

bool FramePackaging::isEnabled(CommandId id) const
{
    // Every packaging command compiles or reads a script: none while one runs.
    if (app_.debugger().controller().isRunning()) return false;
    const TMovaltEditFile* window = app_.debugger().targetWindow();
    const DocumentKind kind = window ? window->document().kind() : DocumentKind::PlainText;
    switch (id) {
    case C::MakeKqx: case C::MakeExe: case C::MakeInstall: case C::SaveWithIncludes:
        return kind == DocumentKind::Script;
    case C::AddFiles: return kind == DocumentKind::Script || kind == DocumentKind::Cpp;
    case C::ImportKqx: return true;
    default: return false;
    }
}

void FramePackaging::run(CommandId id)
{
    if (!isEnabled(id)) return;
    if (id == C::ImportKqx) {
        std::string file;
        if (platform::MyGetOpenFileName(file, _get_string(packageFilterText), nullptr, nullptr, true, nullptr))
            importPackage(file);
        return;
    }
    TMovaltEditFile& window = *app_.debugger().targetWindow();
    RunController& controller = app_.debugger().controller();
    controller.setTarget(&window.document(), window.editor());
    const CompileBeforePackaging compile = [&controller] { return controller.make(); };
    const std::filesystem::path& programFolder = app_.settings().programFolder;
    switch (id) {
    case C::MakeKqx: makePackageCommand(packagingDocument(window), compile); break;
    case C::MakeExe: {
        PackageFileList& list = window.packageFiles();
        PackageFilesDialog dialog(window.document().fileName().stem().string(), list.files, list.includeSources, false,
                                  app_.frame());
        if (dialog.exec() == QDialog::Accepted) makeExeCommand(packagingDocument(window), programFolder, compile);
        break;
    }
    case C::MakeInstall: {
        const std::filesystem::path path = window.document().fileName();
        InstallSetup setup = defaultInstallSetup(path);
        SetupDialog dialog(setup, path.parent_path(), app_.frame());
        if (dialog.exec() == QDialog::Accepted) makeInstallCommand(packagingDocument(window), setup, programFolder, compile);
        break;
    }
    case C::AddFiles: {
        PackageFileList& list = window.packageFiles();
        PackageFilesDialog dialog(window.document().fileName().stem().string(), list.files, list.includeSources,
                                  window.document().kind() == DocumentKind::Cpp, app_.frame());
        dialog.exec();
        break;
    }
    case C::SaveWithIncludes: saveWithIncludesCommand(packagingDocument(window)); break;
    default: break;
    }
}

void FramePackaging::importPackage(const std::filesystem::path& package)
{
    if (app_.debugger().controller().isRunning()) return;
    std::optional<std::string> text = importPackageCommand(package);
    if (!text) return;
    ScriptDocument document;
    document.startNew(DocumentKind::Script);
    document.setText(std::move(*text));
    app_.openUntitled(std::move(document));
}

}  // namespace movalt::ide
