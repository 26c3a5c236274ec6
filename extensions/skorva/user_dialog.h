#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/values/carray.h"
#include "extensions/skorva/control_record.h"

// A dialog that a script builds: its controls, transfer array and events, apart from any window
// showing it, so that its rules hold (and are tested) without a display. A window that shows the
// dialog observes it and reports what the user does through the user* functions.
namespace movalt::skorva {

class UserContainer;

// What a window showing a dialog is told when the script changes it.
class DialogObserver {
public:
    virtual ~DialogObserver() = default;
    // Control index changed (text, state, selection, position, items, enabled, shown).
    virtual void controlChanged(int32_t index) = 0;
};

// The window of a dialog or container, as the model drives it.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;
    // Show commands 0 hide, 5 show, 6 minimise, 9 restore.
    virtual void showCommand(int32_t command) = 0;
    // The model is going away (deleted, possibly from inside one of its own events): close at once
    // and free the window once the event that is running has ended.
    virtual void modelGone() = 0;
    // A container showed another page.
    virtual void pageShown() {}
};

inline constexpr int32_t maxControls = 63;
inline constexpr int32_t dialogSlots = 256;
// What a dialog's run ends with.
inline constexpr int32_t resultClosed = 0;
inline constexpr int32_t resultOk = 1;
inline constexpr int32_t resultCancel = 2;

class UserDialog : public std::enable_shared_from_this<UserDialog> {
public:
    // slot: the dialog's place in its table, which enters its command ids.
    UserDialog(int32_t slot, int32_t x, int32_t y, int32_t width, int32_t height, std::string title,
               bool okCancel);
    virtual ~UserDialog();
    UserDialog(const UserDialog&) = delete;
    UserDialog& operator=(const UserDialog&) = delete;

    int32_t slot() const { return slot_; }
    int32_t x() const { return x_; }
    int32_t y() const { return y_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    const std::string& title() const { return title_; }
    bool hasOkCancel() const { return okCancel_; }
    int32_t result() const { return result_; }
    void setResult(int32_t result) { result_ = result; }

    // Controls: index = position in creation order.
    int32_t controlCount() const { return static_cast<int32_t>(controls_.size()); }
    const ControlRecord& control(int32_t index) const { return controls_[static_cast<size_t>(index)]; }
    ControlRecord& control(int32_t index) { return controls_[static_cast<size_t>(index)]; }
    bool validIndex(int32_t index) const { return index >= 0 && index < controlCount(); }
    // The standard command id of control index: 100 + slot × 64 + index; it names the control's
    // widget ("ctl-<id>") in every kind, hyperlinks included, so that each is found by one name.
    int32_t commandId(int32_t index) const { return 100 + slot_ * 64 + index; }
    // Adds a control; its index, or -1 when the dialog is full.
    int32_t addControl(ControlRecord control);
    int32_t groupBoxCount() const { return groupBoxes_; }

    // The transfer array, held by a counted reference: the script's variable may go away first.
    void setBuffer(values::ValueRef<CArray> buffer) { buffer_ = std::move(buffer); }
    const values::ValueRef<CArray>& buffer() const { return buffer_; }
    // Fills the transfer array from the controls (a container: from its pages, in page order).
    virtual void storeValues();
    // Appends this dialog's values to array, in control order.
    void appendValues(CArray& array) const;

    // What runs when a window is created for the dialog: combo and list items are read from their
    // arrays, the kept selections applied, then the values stored.
    virtual void setUp();
    // Applies the initial states of the controls (items and selections) without storing.
    void applyInitialStates();

    // The script changed control index: the window shows it.
    void changed(int32_t index);
    DialogObserver* observer() const { return observer_; }
    void setObserver(DialogObserver* observer) { observer_ = observer; }
    DialogWindow* window() const { return window_; }
    void setWindow(DialogWindow* window) { window_ = window; }

    // What the user does, reported by the window (or by the test actions); each runs the control's
    // change or click procedure when it has one, after storing the values.
    void userEditedText(int32_t index, const std::string& text);
    void userSetState(int32_t index, int32_t state);
    void userSelected(int32_t index, int32_t row);
    void userMoved(int32_t index, int32_t position);
    void userClicked(int32_t index);
    // OK (result 1) and Cancel (result 2) store the values and close; the close box stores them and
    // closes with result 0. A wizard finishes on OK only after its last page.
    virtual bool okPressed();
    void cancelPressed();
    void closeBoxPressed();

    // The container this page was added to, or null.
    UserContainer* container() const { return container_; }
    void setContainer(UserContainer* container) { container_ = container; }

    // The script's changes to a control, by kind.
    void setText(int32_t index, const std::string& text);
    std::string text(int32_t index) const;
    void setItemValue(int32_t index, double value);
    double itemValue(int32_t index) const;

private:
    void checkRadio(int32_t index, int32_t state);
    void runProcedure(int32_t index, bool change);

    int32_t slot_;
    int32_t x_, y_, width_, height_;
    std::string title_;
    bool okCancel_;
    int32_t result_ = resultClosed;
    int32_t groupBoxes_ = 0;
    std::vector<ControlRecord> controls_;
    values::ValueRef<CArray> buffer_;
    DialogObserver* observer_ = nullptr;
    DialogWindow* window_ = nullptr;
    UserContainer* container_ = nullptr;
};

// Runs a script procedure by name for the dialogs' events (the module sets it to the skeleton's
// CallScriptProcedure; tests record the calls).
void setProcedureRunner(std::function<void(const std::string&)> runner);

// Numbers as the dialogs write them (5 significant digits) and read them (the leading number of a
// text, 0 when there is none), independent of the locale.
std::string numberText(double value);
double textNumber(const std::string& text);

}  // namespace movalt::skorva
