#pragma once

#include <cstdint>
#include <memory>

#include <QMainWindow>

#include "toolkit/bmp_menu_rules.h"

namespace movalt::toolkit {

class TBmpMenu;

// What the decorated frames share: a main window whose menu bar is drawn by its own bitmap-menu
// painter, remapped when the window first shows and again whenever one of its menus opens, and
// whose command actions take their tooltips (label and shortcut) from the menu texts. The
// window manager draws the caption, its buttons and the active and inactive looks.
class BmpMenuFrame : public QMainWindow {
public:
    ~BmpMenuFrame() override;

    TBmpMenu* GetBmpMenu() const { return menuPainter_.get(); }

    // Remaps menu (the menu bar) as one whose submenu entries are menu-bar entries.
    void EvInitMenu(QWidget* menu);
    // The hint of a command, written into buffer: none for ids above 50000 (system commands);
    // else the tooltip that the menus give, or the command action's own status tip.
    int GetHintText(uint32_t id, char* buffer, int size, THintText kind) const;

protected:
    BmpMenuFrame(QWidget* parent, const QString& title, bool trackMenuSelection);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void watchMenus(QWidget* menu);
    void applyToolTips(QWidget* menu);

    std::unique_ptr<TBmpMenu> menuPainter_;
    bool trackMenuSelection_;
    bool setUp_ = false;
};

}  // namespace movalt::toolkit
