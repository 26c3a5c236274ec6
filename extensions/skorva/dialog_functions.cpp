// The script functions of user dialogs: making and running them, adding controls, and reading and
// changing one control.
#include <algorithm>
#include <cstdio>

#include "engine/values/cdouble.h"
#include "extensions/skeleton/extension_skeleton.h"
#include "extensions/skorva/dialog_runner.h"
#include "extensions/skorva/dialog_tables.h"
#include "extensions/skorva/skorva_arguments.h"
#include "extensions/skorva/skorva_functions.h"

namespace movalt::skorva {

namespace {

// Where a new control goes: the dialog id in argument 0 and the box after it.
struct Placement {
    // Not looked up yet, so it may name no dialog; giveAdded then gives -1.
    int32_t id;
    Box box;
};

// Uses up arguments 0 to 4 (the id, then x, y, width and height), which is why the arguments
// special to a control start at 5. An empty result makes the callback return 1.
std::optional<Placement> placedAt(XUserFunction* node)
{
    const auto id = numberAt(node, 0);
    if (!id) return std::nullopt;
    const auto box = boxAt(node, 1);
    if (!box) return std::nullopt;
    return Placement{*id, *box};
}

// Starts a record with the same string as window text and as stored caption. The two can differ
// later, since setText is given a new text without touching the caption here.
ControlRecord record(ControlKind kind, const Box& box, std::string caption = {})
{
    ControlRecord c;
    c.kind = kind;
    c.x = box.x;
    c.y = box.y;
    c.width = box.width;
    c.height = box.height;
    // Copied before the next line moves the caption away.
    c.text = caption;
    c.caption = std::move(caption);
    return c;
}

// Last step of most add functions. The dialog is looked up only after the arguments are read, so a
// wrong argument is an error even when the dialog is unknown. The script gets addControl's answer,
// or -1 without a dialog.
int giveAdded(XUserFunction* node, int32_t dialogId, ControlRecord c)
{
    const auto dialog = findDialog(dialogId);
    return giveNumber(node, dialog ? dialog->addControl(std::move(c)) : -1);
}

// A control named by (dialog, index) arguments 0 and 1; null when either names nothing.
struct ControlAddress {
    // Shared ownership keeps the dialog alive while the callback works on it.
    std::shared_ptr<UserDialog> dialog;
    int32_t index = -1;
    // Must hold before control(index) is used: it is false both for an unknown dialog and for an
    // index the dialog does not have.
    explicit operator bool() const { return dialog && dialog->validIndex(index); }
};

// Two outcomes must be kept apart. No value means an argument failed and the callback returns 1;
// an address that tests false names no control, and the callback then does nothing or gives a
// default, without an error.
std::optional<ControlAddress> controlAt(XUserFunction* node)
{
    const auto id = numberAt(node, 0);
    if (!id) return std::nullopt;
    const auto index = numberAt(node, 1);
    if (!index) return std::nullopt;
    return ControlAddress{findDialog(*id), *index};
}

int showCommand(XUserFunction* node, int32_t command)
{
    // Nil is kept before the arguments are checked, so that it is already the result when one of
    // them fails.
    keepNil(node);
    const auto id = numberAt(node, 0);
    if (!id) return 1;
    // A dialog without a window ignores the command; it is not stored for a window made later.
    if (const auto dialog = findDialog(*id); dialog && dialog->window()) dialog->window()->showCommand(command);
    return 0;
}

// A picture or film control finds its file beside the running script too.
template <class File>
std::shared_ptr<File> openedFile(const std::string& name)
{
    // The file object is given back whatever load or open answers, so the control is added in
    // either case. The constexpr branch compiles only the call that belongs to File.
    auto file = std::make_shared<File>(ExtSourcePath());
    if constexpr (std::is_same_v<File, ImageFile>)
        file->load(name);
    else
        file->open(name);
    return file;
}

int addPicture(XUserFunction* node, ControlKind kind)
{
    const auto placed = placedAt(node);
    if (!placed) return 1;
    const auto file = textAt(node, 5);
    if (!file) return 1;
    const auto fitSize = flagAt(node, 6);
    if (!fitSize) return 1;
    const auto keepAspect = flagAt(node, 7);
    if (!keepAspect) return 1;
    // Looked up before the file is opened, so that an unknown dialog costs no file access.
    // giveAdded looks it up once more.
    if (!findDialog(placed->id)) return giveNumber(node, -1);
    ControlRecord c = record(kind, placed->box);
    // The text holds the file name while the caption stays empty, so UdGetControlCaption gives its
    // numbered substitute until a caption is set.
    c.text = *file;
    c.fitSize = *fitSize;
    c.keepAspect = *keepAspect;
    if (kind == ControlKind::Image)
        c.image = openedFile<ImageFile>(*file);
    else
        c.movie = openedFile<MovieFile>(*file);
    return giveAdded(node, placed->id, std::move(c));
}

int addEdit(XUserFunction* node, bool multiLine)
{
    const auto placed = placedAt(node);
    if (!placed) return 1;
    const auto text = textAt(node, 5);
    if (!text) return 1;
    // Single-line and multi-line fields share the kind Edit, so UdGetControlType gives 1 for both;
    // only the multiLine flag tells them apart.
    ControlRecord c = record(ControlKind::Edit, placed->box, *text);
    c.multiLine = multiLine;
    return giveAdded(node, placed->id, std::move(c));
}

// Slider and gauge: position, range and orientation after the box.
int addRanged(XUserFunction* node, ControlKind kind)
{
    const auto placed = placedAt(node);
    if (!placed) return 1;
    const auto position = numberAt(node, 5);
    if (!position) return 1;
    const auto minimum = numberAt(node, 6);
    if (!minimum) return 1;
    const auto maximum = numberAt(node, 7);
    if (!maximum) return 1;
    const auto horizontal = flagAt(node, 8);
    if (!horizontal) return 1;
    ControlRecord c = record(kind, placed->box);
    c.minimum = *minimum;
    c.maximum = *maximum;
    // std::clamp needs its lower bound first, but a script may give the range reversed. Position
    // 120 with minimum 100 and maximum 0 is clamped to 0..100 and becomes 100, while the stored
    // minimum and maximum stay as given.
    c.position = std::clamp(*position, std::min(*minimum, *maximum), std::max(*minimum, *maximum));
    c.horizontal = *horizontal;
    return giveAdded(node, placed->id, std::move(c));
}

// Argument 5 depends on the kind: a style number for a combo box, a sort flag for a list box.
// Argument 6 is the items array for both.
int addItems(XUserFunction* node, ControlKind kind)
{
    const auto placed = placedAt(node);
    if (!placed) return 1;
    ControlRecord c = record(kind, placed->box);
    if (kind == ControlKind::ComboBox) {
        const auto style = numberAt(node, 5);
        if (!style) return 1;
        // Any number other than 0 and 1, negative ones included, gives a drop-down list.
        c.comboStyle = *style == 0 ? ComboStyle::Simple : *style == 1 ? ComboStyle::DropDown : ComboStyle::DropDownList;
    } else {
        const auto sorted = flagAt(node, 5);
        if (!sorted) return 1;
        c.sorted = *sorted;
    }
    CArray* items = arrayAt(node, 6);
    if (!items) return 1;
    // Only a reference is kept here. The items are read when the window is set up, so what the
    // script changes in the array before then still counts.
    c.itemSource = values::ValueRef<CArray>(items);
    return giveAdded(node, placed->id, std::move(c));
}

// Stores a procedure name from argument 2 in the change or the click field. On a hyperlink the
// click field holds the link target, so setting a click handler there replaces the link.
int setHandler(XUserFunction* node, bool change)
{
    keepNil(node);
    const auto address = controlAt(node);
    if (!address) return 1;
    const auto name = textAt(node, 2);
    if (!name) return 1;
    if (*address) {
        ControlRecord& c = address->dialog->control(address->index);
        (change ? c.change : c.click) = *name;
        // The dialog is told about a new click name only; a change name is just stored.
        if (!change) address->dialog->changed(address->index);
    }
    return 0;
}

// The parameter picks the field, not the value: true writes enabled and false writes visible, each
// with the flag from argument 2.
int setShown(XUserFunction* node, bool enabled)
{
    keepNil(node);
    const auto address = controlAt(node);
    if (!address) return 1;
    const auto flag = flagAt(node, 2);
    if (!flag) return 1;
    if (*address) {
        ControlRecord& c = address->dialog->control(address->index);
        (enabled ? c.enabled : c.visible) = *flag;
        // Called after the field is written, so that the dialog finds the new state in the record.
        address->dialog->changed(address->index);
    }
    return 0;
}

}  // namespace

int UdNew(XUserFunction* node)
{
    const auto box = boxAt(node, 0);
    if (!box) return 1;
    const auto title = textAt(node, 4);
    if (!title) return 1;
    const CType* okCancel = valueAt(node, 5);
    if (!okCancel) return 1;
    // A value of any type is accepted, and only a Bool false leaves the buttons out. The Number 0
    // still gives them, because its type code is not BoolCode.
    const bool buttons = okCancel->TypeCode() != CType::BoolCode || okCancel->AsDouble() != 0;
    const int32_t slot = lowestFreeSlot(Table::Dialogs);
    if (slot < 0) return giveNumber(node, -1);
    // The slot is both the table position and the id that the script gets, so the dialog is built
    // with it.
    store(Table::Dialogs, slot, std::make_shared<UserDialog>(slot, box->x, box->y, box->width, box->height, *title, buttons));
    return giveNumber(node, slot);
}

int UdCreate(XUserFunction* node)
{
    const auto id = numberAt(node, 0);
    if (!id) return 1;
    const auto dialog = findDialog(*id);
    if (dialog) showModeless(dialog);
    // An unknown id shows nothing and gives false, without an error.
    return giveBool(node, dialog != nullptr);
}

int UdDelete(XUserFunction* node)
{
    const auto id = numberAt(node, 0);
    if (!id) return 1;
    return giveBool(node, release(Table::Dialogs, *id));
}

int UdExecute(XUserFunction* node)
{
    const auto id = numberAt(node, 0);
    if (!id) return 1;
    // Held in a local while the dialog runs, so that a script procedure which deletes the dialog
    // meanwhile does not destroy it under runModal.
    const auto dialog = findDialog(*id);
    return giveNumber(node, dialog ? runModal(dialog) : -1);
}

int UdSetBuffer(XUserFunction* node)
{
    const auto id = numberAt(node, 0);
    if (!id) return 1;
    CArray* array = arrayAt(node, 1);
    if (!array) return 1;
    // Any id from 0 up empties the array, even one that names no dialog; a negative id leaves it
    // as it is.
    if (*id >= 0) {
        array->clear();
        if (const auto dialog = findDialog(*id)) dialog->setBuffer(values::ValueRef<CArray>(array));
    }
    return giveNil(node);
}

int UdAddStatic(XUserFunction* node)
{
    const auto placed = placedAt(node);
    if (!placed) return 1;
    const auto text = textAt(node, 5);
    if (!text) return 1;
    return giveAdded(node, placed->id, record(ControlKind::Static, placed->box, *text));
}

int UdAddUrl(XUserFunction* node)
{
    const auto placed = placedAt(node);
    if (!placed) return 1;
    const auto text = textAt(node, 5);
    if (!text) return 1;
    const auto link = textAt(node, 6);
    if (!link) return 1;
    ControlRecord c = record(ControlKind::Url, placed->box, *text);
    // A hyperlink keeps its target in the field where a button keeps its procedure name.
    c.click = *link;
    return giveAdded(node, placed->id, std::move(c));
}

int UdAddEdit(XUserFunction* node)
{
    return addEdit(node, false);
}

int UdAddText(XUserFunction* node)
{
    return addEdit(node, true);
}

int UdAddNumber(XUserFunction* node)
{
    const auto placed = placedAt(node);
    if (!placed) return 1;
    // A value of any type is taken here and read through AsDouble, unlike the limits, which go
    // through numberAt.
    const CType* value = valueAt(node, 5);
    if (!value) return 1;
    const auto minimum = numberAt(node, 6);
    if (!minimum) return 1;
    const auto maximum = numberAt(node, 7);
    if (!maximum) return 1;
    const double number = value->AsDouble();
    ControlRecord c = record(ControlKind::Number, placed->box, numberText(number));
    c.minimum = *minimum;
    c.maximum = *maximum;
    // Converting a double outside the int32_t range is undefined in C++, so such values give
    // position 0, as does NaN, which fails both comparisons. 3.7 gives position 3, while the text
    // is made from the full number; 2147483648.0 gives 0.
    c.position = number >= -2147483648.0 && number < 2147483648.0 ? static_cast<int32_t>(number) : 0;
    return giveAdded(node, placed->id, std::move(c));
}

int UdAddDecoration(XUserFunction* node)
{
    const auto placed = placedAt(node);
    if (!placed) return 1;
    const auto kind = numberAt(node, 5);
    if (!kind) return 1;
    ControlRecord c = record(ControlKind::Static, placed->box);
    // Only 0 to 7 are cast. Other numbers, such as 8 or -1, become BlackRectangle, so a script
    // cannot get the plain Text value this way.
    c.decoration = *kind >= 0 && *kind <= 7 ? static_cast<Decoration>(*kind) : Decoration::BlackRectangle;
    return giveAdded(node, placed->id, std::move(c));
}

int UdAddCheckBox(XUserFunction* node)
{
    const auto placed = placedAt(node);
    if (!placed) return 1;
    const auto caption = textAt(node, 5);
    if (!caption) return 1;
    const auto checked = flagAt(node, 6);
    if (!checked) return 1;
    ControlRecord c = record(ControlKind::CheckBox, placed->box, *caption);
    // Only 0 or 1 can be set here, never the indeterminate state 2.
    c.state = *checked ? 1 : 0;
    return giveAdded(node, placed->id, std::move(c));
}

// Gives the group's number, not the index of the control as most add functions do. Scripts pass
// that number to UdAddRadioButton, while functions such as UdShowControl need the control's index.
int UdAddGroupBox(XUserFunction* node)
{
    const auto placed = placedAt(node);
    if (!placed) return 1;
    const auto caption = textAt(node, 5);
    if (!caption) return 1;
    const auto dialog = findDialog(placed->id);
    if (!dialog) return giveNumber(node, -1);
    // Read before the box is added: with two group boxes present, the new one becomes group 2.
    const int32_t group = dialog->groupBoxCount();
    // A negative answer from addControl means that no box was added, so the group number must not
    // be given out.
    return giveNumber(node, dialog->addControl(record(ControlKind::GroupBox, placed->box, *caption)) < 0 ? -1 : group);
}

int UdAddRadioButton(XUserFunction* node)
{
    const auto placed = placedAt(node);
    if (!placed) return 1;
    const auto caption = textAt(node, 5);
    if (!caption) return 1;
    const auto checked = flagAt(node, 6);
    if (!checked) return 1;
    const auto group = numberAt(node, 7);
    if (!group) return 1;
    const auto dialog = findDialog(placed->id);
    // The group box has to exist first. With two of them, groups 0 and 1 are accepted and 2 gives
    // -1.
    if (!dialog || *group < 0 || *group >= dialog->groupBoxCount()) return giveNumber(node, -1);
    ControlRecord c = record(ControlKind::RadioButton, placed->box, *caption);
    c.state = *checked ? 1 : 0;
    c.group = *group;
    return giveAdded(node, placed->id, std::move(c));
}

int UdAddComboBox(XUserFunction* node)
{
    return addItems(node, ControlKind::ComboBox);
}

int UdAddListBox(XUserFunction* node)
{
    return addItems(node, ControlKind::ListBox);
}

int UdAddButton(XUserFunction* node)
{
    const auto placed = placedAt(node);
    if (!placed) return 1;
    const auto caption = textAt(node, 5);
    if (!caption) return 1;
    const auto procedure = textAt(node, 6);
    if (!procedure) return 1;
    ControlRecord c = record(ControlKind::Button, placed->box, *caption);
    // UdOnClick writes the same field, so it replaces the procedure given here.
    c.click = *procedure;
    return giveAdded(node, placed->id, std::move(c));
}

int UdAddSlider(XUserFunction* node)
{
    return addRanged(node, ControlKind::Slider);
}

int UdAddGauge(XUserFunction* node)
{
    return addRanged(node, ControlKind::Gauge);
}

int UdAddImage(XUserFunction* node)
{
    return addPicture(node, ControlKind::Image);
}

int UdAddMovie(XUserFunction* node)
{
    return addPicture(node, ControlKind::Movie);
}

int UdGetNbItems(XUserFunction* node)
{
    const auto id = numberAt(node, 0);
    if (!id) return 1;
    const auto dialog = findDialog(*id);
    // -1 tells an unknown dialog from one without controls, which has a count of 0.
    return giveNumber(node, dialog ? dialog->controlCount() : -1);
}

int UdHide(XUserFunction* node)
{
    return showCommand(node, 0);
}

int UdShow(XUserFunction* node)
{
    return showCommand(node, 5);
}

int UdRestore(XUserFunction* node)
{
    return showCommand(node, 9);
}

int UdMinimize(XUserFunction* node)
{
    return showCommand(node, 6);
}

int UdEnableControl(XUserFunction* node)
{
    return setShown(node, true);
}

int UdShowControl(XUserFunction* node)
{
    return setShown(node, false);
}

int UdSetControlCaption(XUserFunction* node)
{
    keepNil(node);
    const auto address = controlAt(node);
    if (!address) return 1;
    const CType* caption = valueAt(node, 2);
    if (!caption) return 1;
    if (*address) {
        ControlRecord& c = address->dialog->control(address->index);
        c.caption = printed(*caption, 511);
        // A list box keeps its window text; for other kinds the caption replaces it, so an edit
        // field's contents change as well.
        if (c.kind != ControlKind::ListBox) c.text = c.caption;
        address->dialog->changed(address->index);
    }
    return 0;
}

int UdGetControlCaption(XUserFunction* node)
{
    const auto address = controlAt(node);
    if (!address) return 1;
    // An unknown control gives an empty text, which differs from the numbered substitute for a
    // control without a caption.
    if (!*address) return giveText(node, "");
    const std::string& caption = address->dialog->control(address->index).caption;
    // Sliders, gauges, combo boxes and list boxes are made without a caption. The control at index
    // 4 then answers "Control Item 4"; the stored caption stays empty.
    if (caption.empty()) {
        char text[40];
        std::snprintf(text, sizeof text, "Control Item %d", address->index);
        return giveText(node, text);
    }
    // The stored caption may be longer; the script gets at most its first 79 characters.
    return giveText(node, caption.substr(0, 79));
}

int UdGetControlType(XUserFunction* node)
{
    const auto address = controlAt(node);
    if (!address) return 1;
    // -1 is not one of the kind codes, so a script can tell a missing control from a static, which
    // is 0.
    return giveNumber(node, *address ? static_cast<int32_t>(address->dialog->control(address->index).kind) : -1);
}

int UdSetTextControl(XUserFunction* node)
{
    keepNil(node);
    const auto address = controlAt(node);
    if (!address) return 1;
    const CType* text = valueAt(node, 2);
    if (!text) return 1;
    // A value of any type is printed to text first. The dialog's setText does the change, so
    // changed is not called here as it is for a caption.
    if (*address) address->dialog->setText(address->index, printed(*text));
    return 0;
}

int UdGetTextControl(XUserFunction* node)
{
    const auto address = controlAt(node);
    if (!address) return 1;
    return giveText(node, *address ? address->dialog->text(address->index) : std::string());
}

int UdSetItemControl(XUserFunction* node)
{
    keepNil(node);
    const auto address = controlAt(node);
    if (!address) return 1;
    const CType* value = valueAt(node, 2);
    if (!value) return 1;
    if (!*address) return 0;
    // The type of the value decides what is set: Bool, Number and Real go to setItemValue as a
    // double, and a String goes to setText. Other types change nothing and raise no error.
    switch (value->TypeCode()) {
    case CType::BoolCode:
    case CType::NumberCode:
    case CType::RealCode: address->dialog->setItemValue(address->index, value->AsDouble()); break;
    case CType::StringCode: address->dialog->setText(address->index, printed(*value)); break;
    default: break;
    }
    return 0;
}

int UdGetItemControl(XUserFunction* node)
{
    const auto address = controlAt(node);
    if (!address) return 1;
    // Given as a Real in both cases; -1 stands for a control that does not exist.
    return giveReal(node, *address ? address->dialog->itemValue(address->index) : -1.0);
}

int UdOnChange(XUserFunction* node)
{
    return setHandler(node, true);
}

int UdOnClick(XUserFunction* node)
{
    return setHandler(node, false);
}

}  // namespace movalt::skorva
