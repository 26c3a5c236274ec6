#pragma once

#include <QComboBox>
#include <QString>

namespace movalt::toolkit {

// The tool tip of a command from its hint string: the part after the first line break (the part
// before is the status-bar text), or the whole hint when it has no line break.
QString tooltipOfHint(const QString& hint);

// A tool-bar combo box that looks flat (no 3-D edge, the drop button melted into the face) until
// the mouse is over it, it has the focus or its list is open. Its list opens at a width of its own,
// and after a choice the keyboard focus goes back to the main window's work area.
class VaroFlatComboBox : public QComboBox {
public:
    // The combo box kinds of the style argument: an edit field with a list, or a list only.
    static constexpr unsigned long dropDown = 0x2;
    static constexpr unsigned long dropDownList = 0x3;

    VaroFlatComboBox(QWidget* parent, int id, int x, int y, int width, int height,
                     unsigned long style = dropDownList, unsigned textLimit = 0, bool flat = true);

    void SetFlatMode(bool flat);
    bool IsFlatModeEnabled() const { return flat_; }
    void SetListBoxWidth(unsigned width) { listWidth_ = static_cast<int>(width); }
    unsigned GetListBoxWidth() const { return static_cast<unsigned>(listWidth_); }
    // The font, after which a tool bar holding the box lays itself out again.
    void SetWindowFont(const QFont& font);
    // The tool tip of a command id: from the hint of the window's action "cmd-<id>".
    QString LoadInternalString(int id) const;
    // Gives the edit field (or the box) the tool tip of the box's id.
    void InsertEditTooltip();
    // Whether the box shows its raised look now.
    bool isRaised() const { return hot_ || focused_ || dropped_; }
    bool isHot() const { return hot_; }
    bool isDropped() const { return dropped_; }

    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RedrawBorder(QPainter& painter);
    void returnFocusToWorkArea();

    int id_;
    bool hot_ = false;
    int listWidth_;
    bool flat_;
    bool dropped_ = false;
    bool focused_ = false;
};

}  // namespace movalt::toolkit
