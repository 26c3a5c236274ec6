#pragma once

#include "designer/properties/property_page.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace movalt::designer {

// The second page: the attributes of the object's own kind (values and ranges, styles, flags, a
// radio's group box, the link, and for the dialog its comment, library name, prefix and flags).
// Only the fields of the shown kind are visible.
class AttributesPage : public PropertyPage {
public:
    AttributesPage(QWidget* parent, const DialogDocument& document);

    void load(TMyControl* object) override;
    bool apply(DialogDocument& document, TMyControl& object) override;
    QString title() const override;

private:
    void setTexts();
    void hideAll();
    void showNumbers(int32_t value, int32_t minimum, int32_t maximum);
    void showGroups(const TMyRadio& radio);
    // The group box chosen for a radio: none for "NIL" or one no longer in the document.
    const TMyGroupBox* chosenGroup(const DialogDocument& document) const;

    const DialogDocument& document_;
    QCheckBox* onOff_;
    std::array<QLineEdit*, 3> numbers_;
    std::array<QLabel*, 3> numberLabels_;
    QGroupBox* comboStyles_;
    // Indexed by the style each sets.
    std::array<QRadioButton*, 3> comboStyle_;
    QGroupBox* decoKinds_;
    std::array<QRadioButton*, 8> decoKind_;
    QLabel* groupLabel_;
    // "NIL", then the document's group boxes in list order.
    QComboBox* group_;
    std::vector<const TMyGroupBox*> groups_;
    QCheckBox* horizontal_;
    QLineEdit* link_;
    QLabel* commentLabel_;
    QPlainTextEdit* comment_;
    QLabel* libraryLabel_;
    QLineEdit* libraryName_;
    QLabel* prefixLabel_;
    QLineEdit* prefix_;
    QCheckBox* grid_;
    QCheckBox* modal_;
    QCheckBox* okCancel_;
};

}  // namespace movalt::designer
