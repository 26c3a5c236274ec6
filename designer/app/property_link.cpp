#include "designer/app/property_link.h"

#include "designer/properties/dialog_properties_dialog.h"
#include "designer/window/my_mdi_child.h"

namespace movalt::designer {

PropertyLink::PropertyLink(TMyMDIChild& window) : QObject(&window), window_(window)
{
    connect(&window, &TMyMDIChild::sheetRequested, this, &PropertyLink::show);
    connect(&window, &TMyMDIChild::dialogPropertiesRequested, this, &PropertyLink::editDialog);
}

void PropertyLink::show(TMyControl* object, SheetRequest how)
{
    DialogDocument& document = window_.document();
    TMyControl* shown = object ? object : &document.dialog;
    if (!sheet_) {
        if (how != SheetRequest::Open) return;
        sheet_ = new PropertySheet(&window_, document);
        sheet_->show();
    }
    // After a move or a resize the sheet follows only while its first page, which shows the
    // place and size, is in front, so that what the user types on the other pages stays.
    if (how == SheetRequest::AfterGeometry) {
        if (sheet_->activePage() == PropertySheet::MainPage) sheet_->showObject(shown, true);
        return;
    }
    sheet_->showObject(shown);
    if (how == SheetRequest::Open) {
        sheet_->raise();
        sheet_->activateWindow();
    }
}

void PropertyLink::editDialog()
{
    editDialogProperties(&window_, window_.document());
}

}  // namespace movalt::designer
