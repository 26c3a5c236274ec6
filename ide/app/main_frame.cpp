/*
 * Builds the main window around its MDI client and turns window events into signals or questions
 * for the application. Resizes of the client and the side panel's own commands leave through
 * commandSent, dropped files through filesDropped, and a close request is put to the function
 * given to setCloseQuestion().
 */
#include "ide/app/main_frame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "ide/app/command_ids.h"
#include "ide/app/main_status_bar.h"
#include "ide/app/main_tool_bar.h"
#include "ide/app/side_panel.h"
#include "toolkit/bmp_menu_mdi_client.h"

namespace movalt::ide {

namespace {

QStringList localFiles(const QMimeData* data)
{
    QStringList paths;
    if (!data) return paths;
    // Links to remote places are skipped, so a drop of one local file and one web link yields one
    // path.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

}  // namespace

TMyOneFrame::TMyOneFrame(const CommandRegistry& commands, QMenuBar* menu)
    : TBmpMenuDecoratedMDIFrame(QStringLiteral("Movalt"), menu, new toolkit::TBmpMenuMDIClient, true)
{
    setObjectName(QStringLiteral("zelbrin-frame"));
    setAcceptDrops(true);
    GetClientWindow()->setObjectName(QStringLiteral("client"));
    toolBar_ = new MainToolBar(commands, this);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);
    sidePanel_ = new TMyDockableControlBar(commands, [this](int command) { emit commandSent(command); }, this);
    addDockWidget(Qt::RightDockWidgetArea, sidePanel_);
    // Installed once the side panel exists, because the filter uses it at each resize of the
    // client.
    GetClientWindow()->installEventFilter(this);
}

bool TMyOneFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GetClientWindow() && event->type() == QEvent::Resize) {
        // The panel learns the new height before the command asks for the layout. The event itself
        // still goes on to the base class.
        sidePanel_->setReferenceHeight(GetClientWindow()->height());
        emit commandSent(static_cast<int>(CommandId::LayOutSidePanel));
    }
    return TBmpMenuDecoratedMDIFrame::eventFilter(watched, event);
}

void TMyOneFrame::setToolBarPosition(int position)
{
    static constexpr Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea};
    // Anything outside 0 to 2 falls back to the top, which also keeps the index into areas valid.
    toolBarPosition_ = position >= 0 && position <= 2 ? position : 0;
    // Removing a tool bar hides it, so its visibility is noted first and put back after the move;
    // a hidden bar stays hidden.
    const bool shown = toolBar_->isVisible();
    removeToolBar(toolBar_);
    toolBar_->setVerticalLayout(toolBarPosition_ != 0);
    addToolBar(areas[toolBarPosition_], toolBar_);
    toolBar_->setVisible(shown);
}

void TMyOneFrame::bringToFront()
{
    // show() alone would leave a minimised window minimised.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void TMyOneFrame::closeEvent(QCloseEvent* event)
{
    // With no question set, the window closes without asking.
    if (canClose_ && !canClose_()) {
        event->ignore();
        return;
    }
    TBmpMenuDecoratedMDIFrame::closeEvent(event);
}

void TMyOneFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!localFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TMyOneFrame::dropEvent(QDropEvent* event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    emit filesDropped(paths);
}

}  // namespace movalt::ide
