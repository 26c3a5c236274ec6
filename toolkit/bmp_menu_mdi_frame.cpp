/*
 * Assembles an MDI main window: the client becomes the central widget, then SetMenu installs the
 * menu bar and remaps it at once, without waiting for the first show.
 */
#include "toolkit/bmp_menu_mdi_frame.h"

#include <QMenuBar>

#include "toolkit/bmp_menu_mdi_client.h"

namespace movalt::toolkit {

TBmpMenuDecoratedMDIFrame::TBmpMenuDecoratedMDIFrame(const QString& title, QMenuBar* menu,
                                                     TBmpMenuMDIClient* client, bool trackMenuSelection,
                                                     QWidget* parent)
    : BmpMenuFrame(parent, title, trackMenuSelection), client_(client)
{
    if (client != nullptr)
        setCentralWidget(client);
    SetMenu(menu);
}

bool TBmpMenuDecoratedMDIFrame::SetMenu(QMenuBar* menu)
{
    if (menu == nullptr)
        return false;
    // QMainWindow owns the bar it is given, so a replaced one must not be used afterwards.
    if (menuWidget() != menu)
        setMenuBar(menu);
    EvInitMenu(menu);
    return true;
}

}  // namespace movalt::toolkit
