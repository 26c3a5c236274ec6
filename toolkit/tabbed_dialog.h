#pragma once

#include <QDialog>

#include "toolkit/tabbed_base.h"

namespace movalt::toolkit {

// A dialog whose pages are placed against its tab strip when it is first shown. The strip starts
// with no size: the dialog's code places it before then.
class TTabbedDialog : public QDialog, public TTabbedBase {
public:
    explicit TTabbedDialog(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool setUp_ = false;
};

}  // namespace movalt::toolkit
