#pragma once

#include "toolkit/bmp_menu_frame.h"

namespace movalt::toolkit {

// A single-document main window (room for tool bars and a status bar around clientWnd) with
// bitmap menus.
class TSDIDecFrame : public BmpMenuFrame {
public:
    TSDIDecFrame(QWidget* parent, const QString& title, QWidget* clientWnd, bool trackMenuSelection = false);

    void SetCaption(const QString& title) { setWindowTitle(title); }
};

}  // namespace movalt::toolkit
