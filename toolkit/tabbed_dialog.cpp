#include "toolkit/tabbed_dialog.h"

namespace movalt::toolkit {

TTabbedDialog::TTabbedDialog(QWidget* parent) : QDialog(parent), TTabbedBase(this, 0, 0, 0, 0, Bottom) {}

void TTabbedDialog::showEvent(QShowEvent* event)
{
    if (!setUp_) {
        setUp_ = true;
        HidePages();
        SetupPages();
    }
    QDialog::showEvent(event);
}

}  // namespace movalt::toolkit
