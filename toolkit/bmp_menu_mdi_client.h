#pragma once

#include <QMdiArea>

namespace movalt::toolkit {

class TBmpMenu;

// The MDI area of a bitmap-menu frame: its children find the frame's menu painter through it.
class TBmpMenuMDIClient : public QMdiArea {
public:
    explicit TBmpMenuMDIClient(QWidget* parent = nullptr);

    // The painter of the frame that holds this client, null when that is no bitmap-menu frame.
    TBmpMenu* GetBmpMenu() const;
};

}  // namespace movalt::toolkit
