#pragma once

#include <QMdiSubWindow>

class QMenu;

namespace movalt::toolkit {

class TBmpMenu;
class TBmpMenuMDIClient;

// A document window of a bitmap-menu MDI frame: it holds one client window and draws the popups
// it opens with the frame's menu painter. It adds itself to parent and is deleted when closed.
class TBmpMenuMDIChild : public QMdiSubWindow {
public:
    // shrinkToClient: the child takes the size that its client window asks for.
    TBmpMenuMDIChild(TBmpMenuMDIClient& parent, const QString& title, QWidget* clientWnd,
                     bool shrinkToClient = false);

    // The frame's painter when this child sits in a bitmap-menu client of a bitmap-menu frame;
    // null otherwise, and its menus then look as in any other window.
    TBmpMenu* GetBmpMenu() const;
    // To be called with a popup (a context menu) before it opens.
    void EvInitMenuPopup(QMenu* popup);
};

}  // namespace movalt::toolkit
