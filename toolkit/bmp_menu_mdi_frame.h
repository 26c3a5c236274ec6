#pragma once

#include "toolkit/bmp_menu_frame.h"

class QMenuBar;

namespace movalt::toolkit {

class TBmpMenuMDIClient;

// The multiple-document main window with bitmap menus: the programs' main frames derive from it.
// It takes ownership of its client and of the menu bars it is given.
class TBmpMenuDecoratedMDIFrame : public BmpMenuFrame {
public:
    TBmpMenuDecoratedMDIFrame(const QString& title, QMenuBar* menu, TBmpMenuMDIClient* client,
                              bool trackMenuSelection = false, QWidget* parent = nullptr);

    // Installs menu as the menu bar (again, when it is the current one) and remaps it; false
    // without a menu.
    bool SetMenu(QMenuBar* menu);
    TBmpMenuMDIClient* GetClientWindow() const { return client_; }

private:
    TBmpMenuMDIClient* client_;
};

}  // namespace movalt::toolkit
