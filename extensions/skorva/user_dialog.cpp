/*
 * Keeps the state of a dialog apart from its window, as a list of control records addressed by
 * index. Scripts change it through setText and setItemValue, which notify the observer so that a
 * view can follow. User events update the record and, when the control names a procedure, first
 * refresh the transfer array and then run it. setUp fills the item lists from their source arrays
 * and writes the first values; the buttons that end a dialog record a result and store the values
 * again.
 */
#include "extensions/skorva/user_dialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "extensions/skorva/user_container.h"
#include "platform/text.h"

namespace movalt::skorva {

using values::makeValue;

namespace {

std::function<void(const std::string&)>& procedureRunner()
{
    // A static inside the function exists from its first call on, whatever the start-up order.
    // Until a runner is set it is empty, which runProcedure tests for.
    static std::function<void(const std::string&)> runner;
    return runner;
}

// What a value-carrying kind appends to the transfer array (nothing for the others).
values::ValueRef<CType> valueOf(const ControlRecord& c)
{
    switch (c.kind) {
    case ControlKind::Edit:
    case ControlKind::ComboBox: return makeValue<CString>(std::string_view(c.text));
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return makeValue<CBool>(c.state == 1 ? 1 : 0);
    case ControlKind::ListBox: return makeValue<CLong>(c.selection);
    case ControlKind::Number: return makeValue<CDouble>(textNumber(c.text));
    case ControlKind::Slider:
    case ControlKind::Gauge: return makeValue<CLong>(c.position);
    default: return nullptr;
    }
}

bool hasItems(const ControlRecord& c)
{
    return c.kind == ControlKind::ComboBox || c.kind == ControlKind::ListBox;
}

// The selected item's text, empty when none is selected.
std::string selectedItem(const ControlRecord& c)
{
    if (c.selection < 0 || c.selection >= static_cast<int32_t>(c.items.size())) return {};
    return c.items[static_cast<size_t>(c.selection)];
}

int32_t truncated(double value)
{
    // Written so that NaN fails too, as converting a value that does not fit is undefined. The
    // INT32_MIN given instead counts as a negative row in setItemValue, so a list keeps its
    // selection.
    if (!(value >= -2147483648.0 && value < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

void setProcedureRunner(std::function<void(const std::string&)> runner)
{
    procedureRunner() = std::move(runner);
}

std::string numberText(double value)
{
    char text[32];
    // Five significant digits: 2.5 stays 2.5, while 123456 becomes 1.2346e+05 and reads back
    // through textNumber as 123460.
    std::snprintf(text, sizeof text, "%.5g", value);
    return text;
}

double textNumber(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return 0;
    // from_chars accepts neither leading white space nor a plus sign, so both are stepped over
    // first. It stops at the first character that does not belong: "+12 mm" gives 12.
    if (text[start] == '+') ++start;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // Text without a number, a number out of range, and inf or nan all count as 0.
    return error == std::errc() && std::isfinite(value) ? value : 0;
}

UserDialog::UserDialog(int32_t slot, int32_t x, int32_t y, int32_t width, int32_t height, std::string title,
                       bool okCancel)
    : slot_(slot), x_(x), y_(y), width_(width), height_(height), title_(std::move(title)), okCancel_(okCancel)
{
}

UserDialog::~UserDialog()
{
    if (window_) window_->modelGone();
}

int32_t UserDialog::addControl(ControlRecord control)
{
    if (controlCount() >= maxControls) return -1;
    if (control.kind == ControlKind::GroupBox) ++groupBoxes_;
    controls_.push_back(std::move(control));
    return controlCount() - 1;
}

void UserDialog::appendValues(CArray& array) const
{
    // Kinds without a value give null and take no place, so the position of a value in the array
    // need not be the control's index.
    for (const ControlRecord& c : controls_)
        if (auto value = valueOf(c)) array.add(std::move(value));
}

void UserDialog::storeValues()
{
    if (!buffer_) return;
    buffer_->clear();
    appendValues(*buffer_);
}

void UserDialog::applyInitialStates()
{
    for (ControlRecord& c : controls_) {
        if (!hasItems(c)) continue;
        c.items.clear();
        if (c.itemSource) {
            for (int32_t i = 0; i < c.itemSource->count(); ++i) {
                const CType* item = c.itemSource->at(i);
                // Zeroed for each item, so a null one still adds an empty row.
                char text[256] = {};
                if (item) item->printstr(text, sizeof text);
                c.items.emplace_back(text);
            }
        }
        // Sorted before the selection is applied: initialSelection counts rows of the sorted list.
        // The stable sort keeps items that differ only in case in their source order.
        if (c.sorted)
            std::stable_sort(c.items.begin(), c.items.end(),
                             [](const std::string& a, const std::string& b) { return platform::compareNoCase(a, b) < 0; });
        // With three items, 2 selects the last, while 5 and -7 both give -1, no selection.
        c.selection = c.initialSelection < static_cast<int32_t>(c.items.size()) ? std::max(c.initialSelection, -1) : -1;
        // A drop-down list shows the selected item or nothing; the other styles keep their text
        // when no item is selected.
        if (c.kind == ControlKind::ComboBox && (c.comboStyle == ComboStyle::DropDownList || c.selection >= 0))
            c.text = selectedItem(c);
    }
}

void UserDialog::setUp()
{
    applyInitialStates();
    storeValues();
}

void UserDialog::changed(int32_t index)
{
    if (observer_) observer_->controlChanged(index);
}

void UserDialog::runProcedure(int32_t index, bool change)
{
    // The procedure may delete this dialog: it lives until the event is over.
    const auto keep = weak_from_this().lock();
    const std::string& name = change ? control(index).change : control(index).click;
    if (name.empty()) return;
    // Stored before the procedure runs, so that it finds the array up to date. A page leaves this
    // to its container, whose one array holds the values of all pages.
    if (container_)
        container_->storeValues();
    else
        storeValues();
    // Passed as a copy, since name refers into controls_, where a control added by the procedure
    // could move the records.
    if (procedureRunner()) procedureRunner()(std::string(name));
}

void UserDialog::userEditedText(int32_t index, const std::string& text)
{
    if (!validIndex(index)) return;
    ControlRecord& c = control(index);
    c.text = text;
    if (c.kind == ControlKind::ComboBox) {
        const auto found = std::find(c.items.begin(), c.items.end(), text);
        c.selection = found == c.items.end() ? -1 : static_cast<int32_t>(found - c.items.begin());
    }
    runProcedure(index, true);
}

// Callers check the index and report the change of this control themselves; the buttons switched
// off on its behalf are reported here. State 0 touches no other button, so a group may end up with
// none chosen.
void UserDialog::checkRadio(int32_t index, int32_t state)
{
    ControlRecord& c = control(index);
    if (c.kind == ControlKind::RadioButton && state == 1) {
        for (int32_t i = 0; i < controlCount(); ++i) {
            ControlRecord& other = control(i);
            if (i != index && other.kind == ControlKind::RadioButton && other.group == c.group && other.state != 0) {
                other.state = 0;
                changed(i);
            }
        }
    }
    c.state = state;
}

void UserDialog::userSetState(int32_t index, int32_t state)
{
    if (!validIndex(index)) return;
    checkRadio(index, state);
    // A click on a chosen radio button leaves it chosen.
    changed(index);
    runProcedure(index, false);
}

void UserDialog::userSelected(int32_t index, int32_t row)
{
    if (!validIndex(index)) return;
    ControlRecord& c = control(index);
    c.selection = row >= 0 && row < static_cast<int32_t>(c.items.size()) ? row : -1;
    if (c.kind == ControlKind::ComboBox) c.text = selectedItem(c);
    runProcedure(index, true);
}

void UserDialog::userMoved(int32_t index, int32_t position)
{
    if (!validIndex(index)) return;
    ControlRecord& c = control(index);
    // std::clamp needs its bounds in order, but the control's may come reversed: with minimum 10
    // and maximum 0, position 12 becomes 10.
    c.position = std::clamp(position, std::min(c.minimum, c.maximum), std::max(c.minimum, c.maximum));
    if (c.kind == ControlKind::Number) {
        c.text = numberText(c.position);
        changed(index);
    }
    runProcedure(index, true);
}

void UserDialog::userClicked(int32_t index)
{
    // For a Url the click field is what text() returns, not the name of a procedure to run.
    if (validIndex(index) && control(index).kind != ControlKind::Url) runProcedure(index, false);
}

bool UserDialog::okPressed()
{
    result_ = resultOk;
    // Virtual, so for a container this gathers all pages. Cancelling and closing store the values
    // too; result_ tells the three endings apart.
    storeValues();
    return true;
}

void UserDialog::cancelPressed()
{
    result_ = resultCancel;
    storeValues();
}

void UserDialog::closeBoxPressed()
{
    result_ = resultClosed;
    storeValues();
}

void UserDialog::setText(int32_t index, const std::string& text)
{
    if (!validIndex(index)) return;
    ControlRecord& c = control(index);
    switch (c.kind) {
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
        // Without a selection there is no row to rewrite, so nothing changes and the observer is
        // not called.
        if (c.selection < 0 || c.selection >= static_cast<int32_t>(c.items.size())) return;
        c.items[static_cast<size_t>(c.selection)] = text;
        if (c.kind == ControlKind::ComboBox) c.text = text;
        break;
    case ControlKind::Image:
        if (c.image) c.image->load(text);
        break;
    case ControlKind::Movie:
        if (c.movie) c.movie->open(text);
        break;
    default: c.text = text;
    }
    changed(index);
}

std::string UserDialog::text(int32_t index) const
{
    if (!validIndex(index)) return {};
    const ControlRecord& c = control(index);
    switch (c.kind) {
    case ControlKind::ComboBox:
    case ControlKind::ListBox: return selectedItem(c);
    case ControlKind::Url: return c.click;
    case ControlKind::Movie: return c.movie ? c.movie->fileName() : std::string();
    default: return c.text;
    }
}

void UserDialog::setItemValue(int32_t index, double value)
{
    if (!validIndex(index)) return;
    ControlRecord& c = control(index);
    switch (c.kind) {
    case ControlKind::Static:
    case ControlKind::Edit:
    case ControlKind::Number:
    case ControlKind::Url: c.text = numberText(value); break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: checkRadio(index, value != 0 ? 1 : 0); break;
    case ControlKind::ComboBox:
    case ControlKind::ListBox: {
        const int32_t row = truncated(value);
        c.initialSelection = row;
        // A negative value is only kept for the next set-up: the selection shown stays.
        if (row < 0) return;
        // An empty list keeps the row as given, so a value set before the list is filled reads
        // back through itemValue; once there are items, a row past the end gives -1.
        c.selection = row < static_cast<int32_t>(c.items.size()) || c.items.empty() ? row : -1;
        if (c.kind == ControlKind::ComboBox) c.text = selectedItem(c);
        break;
    }
    case ControlKind::Slider:
    case ControlKind::Gauge:
        c.position = std::clamp(truncated(value), std::min(c.minimum, c.maximum), std::max(c.minimum, c.maximum));
        break;
    case ControlKind::Movie:
        if (c.movie) c.movie->seek(truncated(value));
        break;
    default: return;
    }
    changed(index);
}

double UserDialog::itemValue(int32_t index) const
{
    if (!validIndex(index)) return -1;
    const ControlRecord& c = control(index);
    switch (c.kind) {
    case ControlKind::Static:
    case ControlKind::Edit:
    case ControlKind::Number: return textNumber(c.text);
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return c.state;
    case ControlKind::ComboBox:
    case ControlKind::ListBox: return c.selection;
    case ControlKind::Slider:
    case ControlKind::Gauge: return c.position;
    // Without a film object this reads 0, not the -1 of kinds that have no value.
    case ControlKind::Movie: return c.movie ? c.movie->position() : 0;
    default: return -1;
    }
}

}  // namespace movalt::skorva
