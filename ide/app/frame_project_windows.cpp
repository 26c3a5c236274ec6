#include "ide/app/frame_project_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ide/app/application.h"
#include "ide/app/main_frame.h"
#include "ide/script_editor.h"
#include "ide/windows/movalt_edit_file.h"
#include "toolkit/bmp_menu_mdi_client.h"
#include "platform/text.h"

namespace movalt::ide {

namespace {

QMdiSubWindow* childOf(TMovaltEditFile* document)
{
    return document ? qobject_cast<QMdiSubWindow*>(document->parentWidget()) : nullptr;
}

std::string captionOf(const TMovaltEditFile* document)
{
    return document->document().hasFileName() ? document->document().fileName().string() : document->displayName().toStdString();
}

}  // namespace

TMovaltEditFile* FrameProjectWindows::documentOf(const std::string& caption, bool anyCase) const
{
    for (TMovaltEditFile* document : app_.documents()) {
        const std::string own = captionOf(document);
        if (anyCase ? platform::equalsNoCase(own, caption) : own == caption) return document;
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
    for (TMovaltEditFile* document : app_.documents()) found.push_back(captionOf(document));
    return found;
}

std::string FrameProjectWindows::activeCaption() const
{
    TMovaltEditFile* active = app_.activeDocument();
    return active ? captionOf(active) : std::string();
}

bool FrameProjectWindows::openDocument(const std::filesystem::path& file)
{
    return app_.OpenDocument(file.string(), false, false) != nullptr;
}

std::optional<WindowPlacement> FrameProjectWindows::placement(const std::string& caption) const
{
    TMovaltEditFile* document = documentOf(caption, false);
    if (!document || !document->document().hasFileName()) return std::nullopt;
    QMdiSubWindow* child = childOf(document);
    const QRect frame = child->isMaximized() || child->isMinimized() ? child->normalGeometry() : child->geometry();
    WindowPlacement placement;
    placement.x = frame.x();
    placement.y = frame.y();
    placement.width = frame.width();
    placement.height = frame.height();
    placement.zoomed = child->isMaximized();
    placement.iconic = child->isMinimized();
    int index = 0;
    document->editor()->getCursorPosition(&placement.line, &index);
    return placement;
}

void FrameProjectWindows::restorePlacement(const std::string& caption, const WindowPlacement& placement)
{
    TMovaltEditFile* document = documentOf(caption, false);
    QMdiSubWindow* child = childOf(document);
    if (!child) return;
    if (placement.zoomed) {
        child->showMaximized();
    } else if (placement.iconic) {
        child->showMinimized();
    } else if (placement.width > 0 && placement.height > 0) {
        child->showNormal();
        child->setGeometry(placement.x, placement.y, placement.width, placement.height);
    }
    document->editor()->goToLine(placement.line + 1);
}

void FrameProjectWindows::activate(const std::string& caption)
{
    if (QMdiSubWindow* child = childOf(documentOf(caption, true)))
        app_.frame()->GetClientWindow()->setActiveSubWindow(child);
}

void FrameProjectWindows::markBreakpoints()
{
    for (TMovaltEditFile* document : app_.documents()) document->markBreakpoints();
}

}  // namespace movalt::ide
