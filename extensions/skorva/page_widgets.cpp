/*
 * Turns the control records of a user dialog into Qt widgets and keeps the two in step. The
 * constructor makes one widget per control, fills it through refresh and only then registers as
 * the dialog's observer. User events go from the lambdas connected in make through act to the
 * dialog; script changes arrive at controlChanged, and refresh copies the record into the widget
 * with its signals blocked, so that they do not travel back. Both widget vectors are indexed by
 * control index, and the dialog is held weakly, so it is locked before use.
 */
#include "extensions/skorva/page_widgets.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>

#include "extensions/skorva/image_ctrl.h"
#include "extensions/skorva/up_down_buttons.h"
#include "toolkit/hlink_ctrl.h"

namespace movalt::skorva {

namespace {

QString qt(const std::string& text)
{
    // The size is passed along, so a zero byte inside the text does not end it early.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// Builds the frame as a child of window, which thereby owns it. Filled shapes colour the
// background and outlined ones the frame line; the lines and the etched frame keep the style's own
// colours.
QFrame* decorationFrame(Decoration decoration, QWidget* window)
{
    auto* frame = new QFrame(window);
    const auto filled = [frame](Qt::GlobalColor colour) {
        // A child widget does not paint its Window colour by itself, so the palette entry would
        // stay without effect without this.
        frame->setAutoFillBackground(true);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, colour);
        frame->setPalette(palette);
    };
    const auto outlined = [frame](Qt::GlobalColor colour) {
        // A plain frame is drawn in the WindowText colour, hence that palette role below.
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, colour);
        frame->setPalette(palette);
    };
    switch (decoration) {
    case Decoration::GreyRectangle: filled(Qt::gray); break;
    case Decoration::BlackFrame: outlined(Qt::black); break;
    case Decoration::GreyFrame: outlined(Qt::gray); break;
    case Decoration::WhiteFrame: outlined(Qt::white); break;
    case Decoration::HorizontalLine: frame->setFrameStyle(QFrame::HLine | QFrame::Sunken); break;
    case Decoration::VerticalLine: frame->setFrameStyle(QFrame::VLine | QFrame::Sunken); break;
    case Decoration::EtchedFrame: frame->setFrameStyle(QFrame::Box | QFrame::Sunken); break;
    // Any decoration not listed above is drawn as a black filled rectangle.
    default: filled(Qt::black);
    }
    return frame;
}

// The width a button needs to show its whole caption in its font: a check box's or radio's mark
// and gap, or a push button's margins, and the caption.
int captionWidth(const QAbstractButton& button)
{
    // For a check box or radio button the size hint already counts the mark, the gap and the
    // caption.
    if (!qobject_cast<const QPushButton*>(&button)) return button.sizeHint().width();
    QStyleOptionButton option;
    option.initFrom(&button);
    const int contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    // The button's present width less its contents gives the margins, whatever that width is: 80
    // wide with 70 of contents leaves 10, and a caption of 95 then needs 105. The caption must be
    // set before this is called.
    return button.width() - contents + button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width();
}

// A button whose caption is wider than the script made it grows to the right to show all of it:
// the dialog's font and marks take more room than the original ones, for which the script (or the
// designer) measured the control.
void fitCaption(QAbstractButton& button, const ControlRecord& c)
{
    // Starts from the record's width and not the button's present one, so a button that grew
    // shrinks back with a shorter caption: made 80 wide, it becomes 105 for a caption needing 105,
    // and 80 again for one needing 60.
    button.resize(std::max(c.width, captionWidth(button)), c.height);
}

}  // namespace

PageWidgets::PageWidgets(const std::shared_ptr<UserDialog>& dialog, QWidget* window)
    : QObject(window), dialog_(dialog)
{
    for (int32_t i = 0; i < dialog->controlCount(); ++i) {
        // The empty slot must exist before make runs, which stores a number field's arrows at this
        // index.
        upDowns_.push_back(nullptr);
        QWidget* widget = make(i, window);
        const ControlRecord& c = dialog->control(i);
        widget->setObjectName(QStringLiteral("ctl-%1").arg(dialog->commandId(i)));
        widget->setGeometry(c.x, c.y, c.width, c.height);
        // Must come before refresh, which finds the widget by this index.
        widgets_.push_back(widget);
        refresh(i);
    }
    // Group boxes are drawn behind the controls they surround.
    for (size_t i = 0; i < widgets_.size(); ++i)
        if (dialog->control(static_cast<int32_t>(i)).kind == ControlKind::GroupBox) widgets_[i]->lower();
    // Done last, so that no change is reported before every index has its widget.
    dialog->setObserver(this);
}

PageWidgets::~PageWidgets()
{
    // A window made for a later run may observe the dialog by now.
    if (const auto dialog = dialog_.lock(); dialog && dialog->observer() == this) dialog->setObserver(nullptr);
}

// Creates the widget for one control as a child of window and connects its user signals; captions,
// items, values and visibility are left to refresh. The lambdas capture the index and not the
// record, so the dialog looks the control up when the event comes. Having this object as their
// context, the connections end when it is destroyed.
QWidget* PageWidgets::make(int32_t index, QWidget* window)
{
    // Called from the constructor alone, whose shared pointer argument keeps the dialog alive, so
    // the lock succeeds.
    const auto dialog = dialog_.lock();
    const ControlRecord& c = dialog->control(index);
    switch (c.kind) {
    case ControlKind::Static: {
        if (c.decoration != Decoration::Text) return decorationFrame(c.decoration, window);
        auto* label = new QLabel(window);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::Edit:
        if (c.multiLine) {
            auto* text = new QPlainTextEdit(window);
            // This signal carries no text, so the handler reads it back from the widget.
            connect(text, &QPlainTextEdit::textChanged, this, [this, index, text] {
                act([&](UserDialog& d) { d.userEditedText(index, utf8(text->toPlainText())); });
            });
            return text;
        } else {
            auto* edit = new QLineEdit(window);
            // textChanged, unlike textEdited, also fires for setText. The test actions rely on
            // that to pass for typing, while refresh blocks it for the script's changes.
            connect(edit, &QLineEdit::textChanged, this, [this, index](const QString& t) {
                act([&](UserDialog& d) { d.userEditedText(index, utf8(t)); });
            });
            return edit;
        }
    case ControlKind::Number: {
        auto* edit = new QLineEdit(window);
        connect(edit, &QLineEdit::textChanged, this, [this, index](const QString& t) {
            act([&](UserDialog& d) { d.userEditedText(index, utf8(t)); });
        });
        const int arrows = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        auto* upDown = new UpDownButtons(window, [this, index](int step) { stepNumber(index, step); });
        upDown->setObjectName(QStringLiteral("ctl-%1").arg(dialog->commandId(index) + 6000));
        // The arrows stand at the field's right edge, overlapping it by 2 pixels and 1 pixel
        // shorter at top and bottom: a field at x 10, width 50 and height 20 has arrows at x 58,
        // 18 high.
        upDown->setGeometry(c.x + c.width - 2, c.y + 1, arrows, c.height - 2);
        upDowns_[static_cast<size_t>(index)] = upDown;
        return edit;
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        QAbstractButton* button = c.kind == ControlKind::CheckBox ? static_cast<QAbstractButton*>(new QCheckBox(window))
                                                                  : new QRadioButton(window);
        // The dialog keeps each group's radio buttons exclusive, by the script's group numbers.
        button->setAutoExclusive(false);
        // With exclusivity off, clicking a chosen radio button unchecks it and checked arrives as
        // false. The state sent is still 1, so a click on a radio button always means choosing it;
        // a check box sends what it now shows.
        const bool radio = c.kind == ControlKind::RadioButton;
        connect(button, &QAbstractButton::clicked, this, [this, index, radio](bool checked) {
            act([&](UserDialog& d) { d.userSetState(index, radio || checked ? 1 : 0); });
        });
        return button;
    }
    case ControlKind::GroupBox: return new QGroupBox(window);
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(window);
        // An editable combo box reports its text, also when an item is picked from the list; a
        // plain drop-down list reports the row.
        if (c.comboStyle != ComboStyle::DropDownList) {
            combo->setEditable(true);
            // Otherwise Enter would add the typed text to the items, which would then differ from
            // the record's.
            combo->setInsertPolicy(QComboBox::NoInsert);
            // The line edit exists only once the combo box is editable, so setEditable has to come
            // first.
            combo->lineEdit()->setMaxLength(256);
            connect(combo, &QComboBox::currentTextChanged, this, [this, index](const QString& t) {
                act([&](UserDialog& d) { d.userEditedText(index, utf8(t)); });
            });
        } else {
            connect(combo, &QComboBox::currentIndexChanged, this, [this, index](int row) {
                act([&](UserDialog& d) { d.userSelected(index, row); });
            });
        }
        return combo;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(window);
        // The row is -1 when no item is current.
        connect(list, &QListWidget::currentRowChanged, this, [this, index](int row) {
            act([&](UserDialog& d) { d.userSelected(index, row); });
        });
        return list;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(window);
        // Push buttons in a QDialog are auto-default, and Enter could then click one the user did
        // not mean.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, index] { act([&](UserDialog& d) { d.userClicked(index); }); });
        return button;
    }
    case ControlKind::Url:
        return new toolkit::THLinkCtrl(window, dialog->commandId(index), nullptr, c.x, c.y, c.width, c.height);
    case ControlKind::Slider: {
        auto* slider = new QSlider(c.horizontal ? Qt::Horizontal : Qt::Vertical, window);
        connect(slider, &QSlider::valueChanged, this, [this, index](int position) {
            act([&](UserDialog& d) { d.userMoved(index, position); });
        });
        return slider;
    }
    case ControlKind::Gauge: {
        auto* gauge = new QProgressBar(window);
        gauge->setOrientation(c.horizontal ? Qt::Horizontal : Qt::Vertical);
        gauge->setTextVisible(false);
        return gauge;
    }
    case ControlKind::Image:
    case ControlKind::Movie: return new TImageCtrl(window);
    }
    // A kind without a case still gets an empty widget, so that widget and control indexes keep
    // matching.
    return new QWidget(window);
}

// Passes the stepped value to the dialog, which is kept alive by the lock during the call.
void PageWidgets::stepNumber(int32_t index, int step)
{
    const auto dialog = dialog_.lock();
    if (!dialog) return;
    const ControlRecord& c = dialog->control(index);
    // The arrows count from the field's text, so that a typed value steps on from where it is.
    const auto from = static_cast<int32_t>(textNumber(c.text));
    // With a reversed range the step is reversed too, so that it still leads towards the maximum:
    // from 4, a step of 1 gives 5 in the range 0 to 10, but 3 in the range 10 to 0.
    dialog->userMoved(index, c.minimum <= c.maximum ? from + step : from - step);
}

// Refreshes every control, since a widget's visibility combines this flag with the record's own.
void PageWidgets::setShown(bool shown)
{
    shown_ = shown;
    for (size_t i = 0; i < widgets_.size(); ++i) refresh(static_cast<int32_t>(i));
}

void PageWidgets::controlChanged(int32_t index)
{
    // Changes to controls added after the widgets were made have no widget here and are passed
    // over.
    if (index >= 0 && index < static_cast<int32_t>(widgets_.size())) refresh(index);
}

// Copies the whole record into the widget, whichever part of it changed, so it can be called at
// any time and repeated without harm. It does nothing once the dialog is gone.
void PageWidgets::refresh(int32_t index)
{
    const auto dialog = dialog_.lock();
    if (!dialog) return;
    const ControlRecord& c = dialog->control(index);
    QWidget* widget = widgets_[static_cast<size_t>(index)];
    // The script's changes run no procedure: only what the user does does.
    const QSignalBlocker blocker(widget);
    const QString text = qt(c.text);
    switch (c.kind) {
    case ControlKind::Static:
        if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
        break;
    case ControlKind::Edit:
    case ControlKind::Number:
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // Setting an equal text again would move the cursor to the end and drop the undo
            // history, which would disturb a user who is typing.
            if (edit->text() != text) edit->setText(text);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
            if (plain->toPlainText() != text) plain->setPlainText(text);
        }
        break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        auto* button = static_cast<QAbstractButton*>(widget);
        button->setText(text);
        fitCaption(*button, c);
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            // Three states are allowed only while the record holds 2, so a click on a box at 0 or
            // 1 cannot reach the partial mark.
            check->setTristate(c.state == 2);
            check->setCheckState(c.state == 2 ? Qt::PartiallyChecked : c.state ? Qt::Checked : Qt::Unchecked);
        } else {
            button->setChecked(c.state != 0);
        }
        break;
    }
    case ControlKind::GroupBox: static_cast<QGroupBox*>(widget)->setTitle(text); break;
    case ControlKind::Button: {
        auto* button = static_cast<QPushButton*>(widget);
        button->setText(text);
        fitCaption(*button, c);
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(widget);
        QStringList items;
        for (const std::string& item : c.items) items << qt(item);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
        // Refilled only when the items differ, so a change of the selection or the enabled state
        // leaves the list as it is.
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        // Set after the refill, since filling an empty combo box makes its first item current.
        combo->setCurrentIndex(c.selection);
        // Comes last because setting the index puts the item's text in the edit field: with item
        // "A" selected and the text "Az", the field would otherwise show "A".
        if (combo->isEditable() && combo->currentText() != text) combo->setEditText(text);
        break;
    }
    case ControlKind::ListBox: {
        auto* list = static_cast<QListWidget*>(widget);
        QStringList items;
        for (const std::string& item : c.items) items << qt(item);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
        if (shown != items) {
            list->clear();
            list->addItems(items);
        }
        // Clearing the list loses the current row, so it is set again after any refill; -1 means
        // none.
        list->setCurrentRow(c.selection);
        break;
    }
    case ControlKind::Url: {
        // The text shows the target when the script gave none.
        auto* link = static_cast<toolkit::THLinkCtrl*>(widget);
        link->setText(text);
        link->SetHyperLink(c.click);
        break;
    }
    case ControlKind::Slider: {
        auto* slider = static_cast<QSlider*>(widget);
        // Qt wants the lower bound first, so a range of 100 to 0 is given as 0 to 100. The range
        // precedes the value because the slider clamps a value to the range it has at that moment.
        slider->setRange(std::min(c.minimum, c.maximum), std::max(c.minimum, c.maximum));
        slider->setValue(c.position);
        break;
    }
    case ControlKind::Gauge: {
        auto* gauge = static_cast<QProgressBar*>(widget);
        // The range goes first here as well: a progress bar ignores a value outside its present
        // range.
        gauge->setRange(std::min(c.minimum, c.maximum), std::max(c.minimum, c.maximum));
        gauge->setValue(c.position);
        break;
    }
    case ControlKind::Image:
    case ControlKind::Movie: {
        // An image takes precedence over a film; a control with neither is given a null picture.
        static_cast<TImageCtrl*>(widget)->setPicture(c.image ? c.image->image() : c.movie ? c.movie->frame() : QImage());
        break;
    }
    }
    widget->setEnabled(c.enabled);
    widget->setVisible(shown_ && c.visible);
    // The arrows are a separate child of the window, not of the field, so they must be enabled and
    // shown along with it.
    if (QWidget* upDown = upDowns_[static_cast<size_t>(index)]) {
        upDown->setEnabled(c.enabled);
        upDown->setVisible(shown_ && c.visible);
    }
}

}  // namespace movalt::skorva
