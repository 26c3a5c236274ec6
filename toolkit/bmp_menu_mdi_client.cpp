#include "toolkit/bmp_menu_mdi_client.h"

#include "toolkit/bmp_menu_mdi_frame.h"

namespace movalt::toolkit {

TBmpMenuMDIClient::TBmpMenuMDIClient(QWidget* parent) : QMdiArea(parent) {}

TBmpMenu* TBmpMenuMDIClient::GetBmpMenu() const
{
    const auto* frame = dynamic_cast<const TBmpMenuDecoratedMDIFrame*>(parentWidget());
    return frame != nullptr ? frame->GetBmpMenu() : nullptr;
}

}  // namespace movalt::toolkit
