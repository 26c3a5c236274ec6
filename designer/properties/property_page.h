#pragma once

#include "designer/core/dialog_document.h"
#include "designer/core/messages.h"

#include <QWidget>

#include <functional>

namespace movalt::designer {

// A page of the property sheet: it shows one object (the dialog or a control) and stores its
// fields into it when the sheet applies this page.
class PropertyPage : public QWidget {
public:
    explicit PropertyPage(QWidget* parent) : QWidget(parent) {}

    // Shows the object's fields, with the texts in the interface language; none empties or hides
    // them.
    virtual void load(TMyControl* object) = 0;
    // Stores the fields into the object; false, with a box that says why, when a field is refused.
    virtual bool apply(DialogDocument& document, TMyControl& object) = 0;
    // The page's title on the sheet's tab.
    virtual QString title() const = 0;

    // Called whenever the user edits a field.
    std::function<void()> onEdited;

protected:
    void edited()
    {
        if (onEdited) onEdited();
    }
};

}  // namespace movalt::designer
