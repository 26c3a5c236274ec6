/*
 * Finds the main window's MDI children by caption and reads or changes them for project code.
 * Captions are worked out afresh from the live list of subwindows at each lookup, so no window
 * pointer is kept between calls. placement() and restorePlacement() are counterparts: what the
 * first reads from a window, the second puts back into an open window of the same caption. The
 * remaining methods hand their work on to the application, its debugger or its options.
 */
#include "ide/app/frame_project_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ide/app/application.h"
#include "ide/app/frame_debugger.h"
#include "ide/app/main_frame.h"
#include "ide/script_editor.h"
#include "ide/toolchain/gnu_tools.h"
#include "ide/windows/movalt_edit_file.h"
#include "platform/text.h"
#include "toolkit/bmp_menu_mdi_client.h"

namespace movalt::ide {

namespace {

TMovaltEditFile* documentIn(QMdiSubWindow* window)
{
    // Null for a null window as well as for a pane, so callers can pass the result of a failed
    // lookup straight in.
    return window ? qobject_cast<TMovaltEditFile*>(window->widget()) : nullptr;
}

// A document's caption is its file's path (its title while it has none); a pane's is its title.
std::string captionOf(QMdiSubWindow* window)
{
    if (const TMovaltEditFile* document = documentIn(window))
        return document->document().hasFileName() ? document->document().fileName().string()
                                                  : document->displayName().toStdString();
    return window->widget() ? window->widget()->windowTitle().toStdString() : std::string();
}

}  // namespace

QMdiSubWindow* FrameProjectWindows::windowOf(const std::string& caption, bool anyCase) const
{
    for (QMdiSubWindow* window : app_.frame()->GetClientWindow()->subWindowList()) {
        const std::string own = captionOf(window);
        // When two windows share a caption, the first in the client's list is taken.
        if (anyCase ? platform::equalsNoCase(own, caption) : own == caption) return window;
    }
    return nullptr;
}

bool FrameProjectWindows::closeAll()
{
    return app_.closeAllDocuments();
}

void FrameProjectWindows::setCaption(const std::string& caption)
{
    app_.frame()->setWindowTitle(QString::fromStdString(caption));
}

std::vector<std::string> FrameProjectWindows::captions() const
{
    std::vector<std::string> found;
    for (QMdiSubWindow* window : app_.frame()->GetClientWindow()->subWindowList()) found.push_back(captionOf(window));
    return found;
}

std::string FrameProjectWindows::activeCaption() const
{
    QMdiSubWindow* active = app_.frame()->GetClientWindow()->currentSubWindow();
    return active ? captionOf(active) : std::string();
}

bool FrameProjectWindows::openDocument(const std::filesystem::path& file)
{
    return app_.OpenDocument(file.string(), false, false) != nullptr;
}

void FrameProjectWindows::showMessageWindow()
{
    app_.debugger().panes().ensureMessageWindow();
}

std::optional<WindowPlacement> FrameProjectWindows::placement(const std::string& caption) const
{
    QMdiSubWindow* window = windowOf(caption, false);
    TMovaltEditFile* document = documentIn(window);
    // An untitled document has no path to be found by later, so it gives no placement. Among the
    // panes only the message window does.
    const bool kept = document ? document->document().hasFileName() : caption == messageWindowCaption;
    if (!window || !kept) return std::nullopt;
    // A maximised or minimised window reports the frame of its normal state; the state itself goes
    // into zoomed and iconic.
    const QRect frame = window->isMaximized() || window->isMinimized() ? window->normalGeometry() : window->geometry();
    WindowPlacement placement;
    placement.x = frame.x();
    placement.y = frame.y();
    placement.width = frame.width();
    placement.height = frame.height();
    placement.zoomed = window->isMaximized();
    placement.iconic = window->isMinimized();
    if (document) {
        int index = 0;
        // The column is asked for because the call needs it, then dropped. The line is stored as
        // the editor counts it, and restorePlacement() adds one for goToLine: 11 here becomes
        // goToLine(12).
        document->editor()->getCursorPosition(&placement.line, &index);
        placement.addedFiles = document->packageFiles().files;
    }
    return placement;
}

void FrameProjectWindows::restorePlacement(const std::string& caption, const WindowPlacement& placement)
{
    QMdiSubWindow* window = windowOf(caption, false);
    if (!window) return;
    // Zoomed wins over iconic, and neither uses the stored rectangle. With no flag and an empty
    // size the window stays as it is, but the line and the added files are still restored.
    if (placement.zoomed) {
        window->showMaximized();
    } else if (placement.iconic) {
        window->showMinimized();
    } else if (placement.width > 0 && placement.height > 0) {
        // The window leaves any maximised or minimised state first, so that the rectangle applies
        // to its normal one.
        window->showNormal();
        window->setGeometry(placement.x, placement.y, placement.width, placement.height);
    }
    if (TMovaltEditFile* document = documentIn(window)) {
        document->editor()->goToLine(placement.line + 1);
        document->packageFiles().files = placement.addedFiles;
    }
}

void FrameProjectWindows::activate(const std::string& caption)
{
    // Case is ignored here, unlike in the placement methods; a caption that matches no window does
    // nothing.
    if (QMdiSubWindow* window = windowOf(caption, true)) app_.frame()->GetClientWindow()->setActiveSubWindow(window);
}

void FrameProjectWindows::showView(int command)
{
    app_.trigger(static_cast<CommandId>(command));
}

void FrameProjectWindows::markBreakpoints()
{
    for (TMovaltEditFile* document : app_.documents()) document->markBreakpoints();
}

void FrameProjectWindows::setToolRoot(CppSettings& settings, const std::string& root)
{
    // The qualification is needed: the bare name would find this member instead of the free
    // function. The root is set first because the tool search below reads the changed settings.
    ide::setToolRoot(settings, root, app_.settings().programFolder);
    app_.options().cppToolsFound = toolsPresent(findGnuTools(settings));
}

}  // namespace movalt::ide
