/*
 * Builds two in-memory dialogs, field by field. Both functions fill in the dialog's own fields and
 * then append controls through add(), which hands back a typed reference so that single fields can
 * be set on the spot. The order of the add calls is part of the data, because a control's id is
 * taken from the number of controls already there.
 */
#include "sample_documents.h"

namespace movalt::designer::testing {

namespace {

// Control must be the class that belongs to type, since the cast is not checked at run time. The
// reference is to the control itself, not to its slot in the list.
template <typename Control>
Control& add(DialogDocument& document, int32_t type, DesignRect rect)
{
    // The count is read before the append, so the first control gets id 0 and the second id 1.
    document.addControl(makeControl(type, static_cast<int32_t>(document.count()), rect));
    return static_cast<Control&>(*document.controls().back());
}

}  // namespace

DialogDocument documentWithEveryKind()
{
    DialogDocument document;
    TMyDialog& dialog = document.dialog;
    dialog.rect = {10, 20, 420, 360};
    dialog.caption = "Every control";
    dialog.prefix = "Ev";
    dialog.global = true;
    dialog.libraryName = "every.kzh";
    dialog.comment = "First line\r\nsecond line";
    dialog.grid = false;
    dialog.okCancel = false;
    add<TMyEdit>(document, kEdit, {10, 10, 100, 20}).multiLine = true;
    add<TMyStatic>(document, kStatic, {10, 40, 100, 20}).caption = "Caf\xc3\xa9";
    auto& number = add<TMyNumber>(document, kNumber, {10, 70, 60, 20});
    number.value = 7;
    number.minimum = -3;
    number.maximum = 9;
    auto& group = add<TMyGroupBox>(document, kGroupBox, {150, 10, 200, 100});
    auto& radio = add<TMyRadio>(document, kRadio, {170, 40, 80, 16});
    radio.checked = true;
    // The group box has to exist before the radio can be tied to it.
    radio.SetGroup(&group);
    auto& check = add<TMyCheckBox>(document, kCheckBox, {20, 110, 90, 16});
    check.checked = true;
    check.global = true;
    check.SetOnClick("Click");
    add<TMyButton>(document, kButton, {20, 140, 80, 24});
    auto& combo = add<TMyComboBox>(document, kComboBox, {150, 130, 100, 60});
    combo.sampleItems = 3;
    combo.comboStyle = 2;
    auto& list = add<TMyListBox>(document, kListBox, {260, 130, 100, 60});
    list.sorted = true;
    list.SetOnChange("Pick");
    add<TMyUrl>(document, kUrl, {20, 200, 120, 16}).link = "https://example.org/gait";
    auto& slider = add<TMySlider>(document, kSlider, {20, 230, 150, 30});
    slider.position = 20;
    auto& gauge = add<TMyGauge>(document, kGauge, {200, 230, 30, 100});
    gauge.maximum = 500;
    add<TMyDeco>(document, kDeco, {10, 300, 380, 2}).decoKind = 5;
    add<TMyImage>(document, kImage, {250, 260, 40, 40}).caption = "marker.bmp";
    add<TMyMovie>(document, kMovie, {300, 260, 40, 40}).caption = "walk.avi";
    // Set last, so that the document is handed out as unmodified whatever the steps above did to
    // the flag.
    document.modified = false;
    return document;
}

DialogDocument smallDocument()
{
    DialogDocument document;
    TMyDialog& dialog = document.dialog;
    dialog.rect = {0, 0, 300, 200};
    dialog.caption = "Trial";
    dialog.prefix = "Di";
    dialog.global = true;
    // The click procedure belongs to the check box; the button below is left with its defaults.
    add<TMyCheckBox>(document, kCheckBox, {100, 50, 80, 16}).SetOnClick("Click");
    const auto& group = add<TMyGroupBox>(document, kGroupBox, {10, 80, 150, 60});
    add<TMyRadio>(document, kRadio, {30, 100, 80, 16}).SetGroup(&group);
    add<TMyButton>(document, kButton, {200, 150, 80, 24});
    return document;
}

}  // namespace movalt::designer::testing
