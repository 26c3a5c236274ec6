#pragma once

#include <functional>

#include "toolkit/bmp_menu_mdi_frame.h"

namespace movalt::ide {

class CommandRegistry;
class MainStatusBar;
class MainToolBar;
class TMyDockableControlBar;

// The main window of the development environment: bitmap menus, the MDI client with the document
// windows, the tool bar, the status bar and the side panel. Files dropped on it and the question
// whether it may close go to the application.
class TMyOneFrame : public toolkit::TBmpMenuDecoratedMDIFrame {
    Q_OBJECT
public:
    TMyOneFrame(const CommandRegistry& commands, QMenuBar* menu);

    MainToolBar* toolBar() const { return toolBar_; }
    MainStatusBar* statusBarFields() const { return statusBar_; }
    TMyDockableControlBar* sidePanel() const { return sidePanel_; }

    // 0 top, 1 left, 2 right.
    int toolBarPosition() const { return toolBarPosition_; }
    void setToolBarPosition(int position);
    // Brings the frame up for the user, restoring it when it is minimised.
    void bringToFront();

    void setCloseQuestion(std::function<bool()> canClose) { canClose_ = std::move(canClose); }

signals:
    void filesDropped(const QStringList& paths);
    // A command for the application: the side panel's drags (8338) and the document area's
    // resizes (8350), which lay the panel out again.
    void commandSent(int command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    MainToolBar* toolBar_;
    MainStatusBar* statusBar_;
    TMyDockableControlBar* sidePanel_;
    int toolBarPosition_ = 0;
    std::function<bool()> canClose_;
};

}  // namespace movalt::ide
