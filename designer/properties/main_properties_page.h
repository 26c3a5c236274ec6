#pragma once

#include "designer/properties/property_page.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace movalt::designer {

// The first page: position, size, caption (the title for the dialog, the file for an image or a
// movie), id, name and the global-variable flag.
class MainPropertiesPage : public PropertyPage {
public:
    explicit MainPropertiesPage(QWidget* parent);

    void load(TMyControl* object) override;
    // After the object was moved or resized: only its position and size are shown again, so that
    // what the user is typing in the other fields stays.
    void loadPosition(const TMyControl& object);
    bool apply(DialogDocument& document, TMyControl& object) override;
    QString title() const override;

    // Called when the browse button chose a new file: the object's copy that holds it.
    std::function<void(std::unique_ptr<TMyControl> fields)> onFieldsChosen;

private:
    void browse();

    TMyControl* object_ = nullptr;
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* w_;
    QLineEdit* h_;
    QLineEdit* caption_;
    QLabel* captionLabel_;
    QLineEdit* id_;
    QLabel* creator_;
    QLineEdit* name_;
    QCheckBox* global_;
    QToolButton* browse_;
};

// Gives the object the caption typed or chosen: the dialog's title, the file of an image (looked
// for as the image does, the caption kept when there is none; the image then takes the picture's
// size) or of a movie, or a control's text.
void setObjectCaption(TMyControl& object, const std::string& caption);

}  // namespace movalt::designer
