/*
 * Puts a document window into a bitmap-menu client and finds the menu painter by asking upwards,
 * from the window to its MDI area and from there to the frame.
 */
#include "toolkit/bmp_menu_mdi_child.h"

#include <QMenu>

#include "toolkit/bmp_menu.h"
#include "toolkit/bmp_menu_mdi_client.h"

namespace movalt::toolkit {

TBmpMenuMDIChild::TBmpMenuMDIChild(TBmpMenuMDIClient& parent, const QString& title, QWidget* clientWnd,
                                   bool shrinkToClient)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    if (clientWnd != nullptr)
        setWidget(clientWnd);
    parent.addSubWindow(this);
    if (shrinkToClient)
        adjustSize();
}

TBmpMenu* TBmpMenuMDIChild::GetBmpMenu() const
{
    // The lookup is made on each call, so nothing cached can go stale.
    const auto* client = dynamic_cast<const TBmpMenuMDIClient*>(mdiArea());
    return client != nullptr ? client->GetBmpMenu() : nullptr;
}

void TBmpMenuMDIChild::EvInitMenuPopup(QMenu* popup)
{
    if (TBmpMenu* painter = GetBmpMenu())
        painter->RemapMenu(popup, false);
}

}  // namespace movalt::toolkit
