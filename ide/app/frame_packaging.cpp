/*
 * Carries out the packaging commands: building packages, programs and installers from the target
 * document, and importing or running a package file that the user picks. run checks isEnabled,
 * then either asks for a file or points the run controller at the target window and hands the
 * command a callback that makes the document. The controller's target is shared with the debugger,
 * so nothing starts while a script runs, and a script run from a chosen file gives the target back
 * afterwards.
 */
#include "ide/app/frame_packaging.h"

#include <QTemporaryDir>

#include "engine/messages.h"
#include "engine/sources/package_file.h"
#include "engine/sources/source_folders.h"
#include "ide/app/application.h"
#include "ide/app/frame_debugger.h"
#include "ide/app/main_frame.h"
#include "ide/packaging/package_files_dialog.h"
#include "ide/packaging/packaging_commands.h"
#include "ide/packaging/setup_dialog.h"
#include "ide/windows/movalt_edit_file.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"

namespace movalt::ide {

namespace {

using C = CommandId;

// Describes the window's document as it is now. It has to be called again after a dialog has
// changed the file list.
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
    case C::ImportKqx: case C::RunKqx:
        return true;
    default:
        return false;
    }
}

// Without a target window the kind counts as plain text, which turns off each command that needs a
// document; importing and running a package need none.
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
    case C::ImportKqx: case C::RunKqx: return true;
    default: return false;
    }
}

void FramePackaging::run(CommandId id)
{
    // This test also guarantees the target window used below: without one, only the two commands
    // that ask for a file get past it.
    if (!isEnabled(id)) return;
    if (id == C::ImportKqx || id == C::RunKqx) {
        std::string filter = engine::message(engine::Message::PackageFilter);
        // Running accepts plain scripts besides packages, importing does not. The pattern is added
        // at the end of the filter, so it joins the last pattern there.
        if (id == C::RunKqx) filter += ";*.kzs";
        std::string file;
        if (!platform::MyGetOpenFileName(file, filter.c_str(), nullptr, nullptr, true, nullptr)) return;
        if (id == C::ImportKqx)
            importPackage(file);
        else
            runPackageOrScript(file);
        return;
    }
    TMovaltEditFile& window = *app_.debugger().targetWindow();
    RunController& controller = app_.debugger().controller();
    // The callback's make() works on the controller's target, so the target must be set before a
    // packaging command can call it.
    controller.setTarget(&window.document(), window.editor());
    const CompileBeforePackaging compile = [&controller] { return controller.make(); };
    const std::filesystem::path& programFolder = app_.settings().programFolder;
    switch (id) {
    case C::MakeKqx: makePackageCommand(packagingDocument(window), compile); break;
    case C::MakeExe:
        // The callback lets the user edit the file list while the program is being made, then
        // describes the window again so that the command goes on with the list as it now stands.
        // The false stands where adding files passes whether the document is C++; only scripts get
        // here.
        makeExeCommand(packagingDocument(window), programFolder, compile, [this, &window](PackagingDocument& document) {
            PackageFileList& list = window.packageFiles();
            PackageFilesDialog dialog(window.document().fileName().stem().string(), list.files, list.includeSources,
                                      false, app_.frame());
            dialog.exec();
            document = packagingDocument(window);
        });
        break;
    case C::MakeInstall: {
        const std::filesystem::path path = window.document().fileName();
        InstallSetup setup = defaultInstallSetup(path);
        SetupDialog dialog(setup, path.parent_path(), app_.frame());
        // The dialog works on the defaults derived from the document's path; unless it is
        // accepted, nothing is built.
        if (dialog.exec() == QDialog::Accepted) makeInstallCommand(packagingDocument(window), setup, programFolder, compile);
        break;
    }
    case C::AddFiles: {
        PackageFileList& list = window.packageFiles();
        PackageFilesDialog dialog(window.document().fileName().stem().string(), list.files, list.includeSources,
                                  window.document().kind() == DocumentKind::Cpp, app_.frame());
        dialog.exec();
        // Sent however the dialog was closed. The tree follows for C++ documents only, as
        // showProjectFiles leaves it alone for scripts.
        app_.trigger(C::ShowProjectFiles);
        break;
    }
    case C::SaveWithIncludes: saveWithIncludesCommand(packagingDocument(window)); break;
    default: break;
    }
}

// The text becomes a new script without the package's path, so saving it does not write over the
// package. If no text comes back, no document is opened.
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

// Runs the file from a document that has no window and lives only as long as this call.
void FramePackaging::runPackageOrScript(const std::filesystem::path& file)
{
    RunController& controller = app_.debugger().controller();
    if (controller.isRunning()) return;
    // Includes are looked for beside the chosen file.
    _SetSourcePath(file.c_str());
    ScriptDocument document;
    QTemporaryDir work;
    // The extension decides, in upper or lower case: X.KZS is loaded directly, and anything else
    // is treated as a package.
    if (platform::equalsNoCase(file.extension().string(), ".kzs")) {
        if (!document.load(file)) {
            platform::ui().messageBox(document.error(), "Error", platform::mb::Ok | platform::mb::IconError, nullptr);
            return;
        }
    } else {
        // The package's text goes to a private folder, never beside the package, and goes with it.
        const std::filesystem::path text = std::filesystem::path(work.path().toStdString()) / (file.stem().string() + ".kzs");
        // Tested in this order: the folder must exist before the text is written, and the text
        // must be written before it is loaded. For tool.kqx the text is tool.kzs in that folder;
        // only a result of 1 counts as success.
        if (!work.isValid() || _UnCrypte(file.c_str(), text.c_str(), 0, false) != 1 || !document.load(text)) {
            platform::ui().messageBox("Unable to read the package " + file.string() + ".", "Error",
                                      platform::mb::Ok | platform::mb::IconError, nullptr);
            return;
        }
    }
    controller.setTarget(&document, nullptr);
    controller.run();
    // The document is local, so the controller must let go of it before this function returns.
    // followActiveDocument then makes the window's document the target again.
    controller.setTarget(nullptr, nullptr);
    app_.debugger().followActiveDocument();
    if (platform::equalsNoCase(file.extension().string(), ".kzs")) app_.trigger(C::ShowExtensions);
}

}  // namespace movalt::ide
