#pragma once

#include "designer/properties/property_sheet.h"
#include "designer/window/dialog_canvas.h"

#include <QObject>
#include <QPointer>

namespace movalt::designer {

class TMyMDIChild;

// Joins a document window to its property dialogs: the modal dialog properties, and the sheet
// that opens on a placement, a double click or the properties command and then follows the
// selection until the user closes it.
class PropertyLink : public QObject {
    Q_OBJECT

public:
    explicit PropertyLink(TMyMDIChild& window);

    // The open sheet, or null.
    PropertySheet* sheet() const { return sheet_; }

private:
    void show(TMyControl* object, SheetRequest how);
    void editDialog();

    TMyMDIChild& window_;
    QPointer<PropertySheet> sheet_;
};

}  // namespace movalt::designer
