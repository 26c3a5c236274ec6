#pragma once

#include "designer/properties/property_page.h"

class QCheckBox;
class QLineEdit;

namespace movalt::designer {

// The third page: the suffixes of the control's OnClick and OnChange procedures, each behind a
// check box that enables it.
class EventsPage : public PropertyPage {
public:
    explicit EventsPage(QWidget* parent);

    void load(TMyControl* object) override;
    bool apply(DialogDocument& document, TMyControl& object) override;
    QString title() const override;

private:
    void show(const TMyControl* object);

    QCheckBox* onClick_;
    QCheckBox* onChange_;
    QLineEdit* clickSuffix_;
    QLineEdit* changeSuffix_;
};

}  // namespace movalt::designer
