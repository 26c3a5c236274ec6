/*
 * Shows and stores the attributes that belong to one kind of control. The constructor builds the
 * fields of all kinds once; load() hides them all, resets their texts, then fills and shows those
 * of the object's kind, and apply() copies the same fields back. Several widgets serve more than
 * one kind under different texts, so apply() must get an object of the kind last loaded. User
 * changes are reported through edited(), while filling the fields is not.
 */
#include "designer/properties/attributes_page.h"

#include "designer/properties/library_name_check.h"
#include "designer/properties/property_fields.h"
#include "toolkit/ui_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <climits>

namespace movalt::designer {

namespace {

// The style radio buttons' ids, in the order of the styles they set.
constexpr std::array<int, 3> kComboStyleIds = {109, 111, 110};

// Checks the button of the index alone; none when the index names no button.
template <size_t N>
void checkOnly(const std::array<QRadioButton*, N>& buttons, int32_t index)
{
    // Buttons are compared with the index as signed numbers, so -1 or an index past the end
    // matches none and leaves the whole group unchecked.
    for (size_t i = 0; i < N; ++i) {
        // An exclusive button cannot be cleared while it is the checked one.
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(static_cast<int32_t>(i) == index);
        // Exclusivity is restored so that later clicks by the user clear the other buttons again.
        buttons[i]->setAutoExclusive(true);
    }
}

// The index of the first checked button, or the current value when none is checked.
template <size_t N>
int32_t firstChecked(const std::array<QRadioButton*, N>& buttons, int32_t current)
{
    // Falling back on the current value keeps a style the page has no button for: with three
    // buttons and a stored 5, checkOnly() checks none and this returns 5 until the user picks one.
    for (size_t i = 0; i < N; ++i)
        if (buttons[i]->isChecked()) return static_cast<int32_t>(i);
    return current;
}

// The numbers the generated library writes as they are.
int32_t anyNumber(const QLineEdit* field)
{
    return fieldNumber(field->text(), kScriptNumberMin, kScriptNumberMax);
}

}  // namespace

// Builds the widgets without their texts, which come with the first load(). The document is held
// by reference and must outlive the page; it is read only to list the group boxes.
AttributesPage::AttributesPage(QWidget* parent, const DialogDocument& document)
    : PropertyPage(parent), document_(document)
{
    // The object name carries the control's number, "ctl-101" for the first check box, so that a
    // widget can be found by it.
    auto named = [](auto* widget, int id) {
        widget->setObjectName(QStringLiteral("ctl-%1").arg(id));
        return widget;
    };
    // clicked comes from the user or a click() call and not from setChecked(), so load() can set
    // the box without reporting an edit. The other helpers below choose their signals for the same
    // reason.
    auto check = [this, &named](int id) {
        auto* box = named(new QCheckBox(this), id);
        connect(box, &QCheckBox::clicked, this, [this] { edited(); });
        return box;
    };
    auto edit = [this, &named](int id) {
        auto* field = named(new QLineEdit(this), id);
        connect(field, &QLineEdit::textEdited, this, [this] { edited(); });
        return field;
    };
    // Qt makes auto-exclusive buttons exclude each other among siblings of one parent. Each set
    // therefore needs its own group box as parent, or choosing a combo style would clear the
    // decoration kind.
    auto radio = [this, &named](QWidget* group, int id) {
        auto* button = named(new QRadioButton(group), id);
        connect(button, &QRadioButton::clicked, this, [this] { edited(); });
        return button;
    };

    auto* layout = new QVBoxLayout(this);
    onOff_ = check(101);
    layout->addWidget(onOff_);

    auto* numberGrid = new QGridLayout;
    // The three rows take fields 102 to 104 and labels 105 to 107, in the order value, minimum,
    // maximum that showNumbers() and apply() rely on.
    for (int i = 0; i < 3; ++i) {
        numbers_[i] = edit(102 + i);
        acceptDigitsOnly(*numbers_[i], true);
        numbers_[i]->setMaxLength(19);
        numberLabels_[i] = named(new QLabel(this), 105 + i);
        numberLabels_[i]->setBuddy(numbers_[i]);
        numberGrid->addWidget(numberLabels_[i], i, 0);
        numberGrid->addWidget(numbers_[i], i, 1);
    }
    layout->addLayout(numberGrid);

    comboStyles_ = named(new QGroupBox(this), 108);
    auto* styleColumn = new QVBoxLayout(comboStyles_);
    // The array index is the style stored in the control. The ids do not run in that order, so
    // they come from the table: style 1 has id 111 and style 2 has id 110.
    for (size_t style = 0; style < comboStyle_.size(); ++style) {
        comboStyle_[style] = radio(comboStyles_, kComboStyleIds[style]);
        styleColumn->addWidget(comboStyle_[style]);
    }
    layout->addWidget(comboStyles_);

    decoKinds_ = named(new QGroupBox(this), 112);
    auto* kindGrid = new QGridLayout(decoKinds_);
    for (size_t kind = 0; kind < decoKind_.size(); ++kind) {
        decoKind_[kind] = radio(decoKinds_, 113 + static_cast<int>(kind));
        // Filled column by column, four buttons each: kind 5 goes to row 1 of column 1.
        kindGrid->addWidget(decoKind_[kind], static_cast<int>(kind % 4), static_cast<int>(kind / 4));
    }
    layout->addWidget(decoKinds_);

    // The radio's group box: the one it was placed in, which the user may change.
    auto* groupRow = new QHBoxLayout;
    groupLabel_ = named(new QLabel(this), 130);
    group_ = named(new QComboBox(this), 129);
    groupLabel_->setBuddy(group_);
    // activated is sent for a choice by the user and not when the list is filled or its index is
    // set by code.
    connect(group_, &QComboBox::activated, this, [this] { edited(); });
    groupRow->addWidget(groupLabel_);
    groupRow->addWidget(group_, 1);
    layout->addLayout(groupRow);

    horizontal_ = check(121);
    layout->addWidget(horizontal_);
    link_ = edit(122);
    link_->setMaxLength(static_cast<int>(kLinkMax));
    layout->addWidget(link_);

    auto* dialogForm = new QFormLayout;
    comment_ = named(new QPlainTextEdit(this), 123);
    // Tab moves on to the next field instead of entering a TAB into the comment.
    comment_->setTabChangesFocus(true);
    comment_->setFixedHeight(comment_->fontMetrics().lineSpacing() * 4 + 12);
    // textChanged is also sent when code sets the text, unlike the signals of the other fields, so
    // load() has to block it while it shows a comment.
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] { edited(); });
    libraryName_ = edit(124);
    libraryName_->setMaxLength(static_cast<int>(kDialogTextMax));
    prefix_ = edit(125);
    acceptScriptNameOnly(*prefix_, static_cast<int>(kPrefixMax));
    commentLabel_ = new QLabel(this);
    libraryLabel_ = new QLabel(this);
    prefixLabel_ = new QLabel(this);
    dialogForm->addRow(commentLabel_, comment_);
    dialogForm->addRow(libraryLabel_, libraryName_);
    dialogForm->addRow(prefixLabel_, prefix_);
    layout->addLayout(dialogForm);
    // The first two boxes are borrowed by images and movies for fitting the size and keeping the
    // proportions.
    grid_ = check(126);
    modal_ = check(127);
    okCancel_ = check(128);
    for (QCheckBox* box : {grid_, modal_, okCancel_}) layout->addWidget(box);
    layout->addStretch(1);
}

QString AttributesPage::title() const
{
    return messageText(Text::Attributes);
}

// Runs at each load(), for two reasons: the texts follow the current interface language, and
// labels that another kind replaced get their usual words back.
void AttributesPage::setTexts()
{
    onOff_->setText(QStringLiteral("On/Off"));
    numberLabels_[0]->setText(toolkit::uiText({"Value", "Nombre"}));
    numberLabels_[1]->setText(QStringLiteral("Min"));
    numberLabels_[2]->setText(QStringLiteral("Max"));
    comboStyles_->setTitle(QStringLiteral("Type"));
    decoKinds_->setTitle(QStringLiteral("Type"));
    comboStyle_[0]->setText(QStringLiteral("Simple"));
    comboStyle_[1]->setText(QStringLiteral("Drop Down"));
    comboStyle_[2]->setText(toolkit::uiText({"Drop List", "Drop Down List"}));
    constexpr std::array<toolkit::UiText, 8> kDecoTexts = {{
        {"Black Rectangle", "Rectangle noir"},
        {"Gray Rectangle", "Rectangle gris"},
        {"Black Frame", "Cadre noir"},
        {"Gray Frame", "Cadre gris"},
        {"White Frame", "Cadre blanc"},
        {"Horizontal Line", "Ligne horizontale"},
        {"Vertical Line", "Ligne verticale"},
        {"Frame", "Cadre"},
    }};
    // The position of a text in the table is the decoration kind it names, the same number that
    // decoKind_ is indexed by and that the control stores.
    for (size_t kind = 0; kind < kDecoTexts.size(); ++kind)
        decoKind_[kind]->setText(toolkit::uiText(kDecoTexts[kind]));
    groupLabel_->setText(toolkit::uiText({"Group", "Groupe"}));
    horizontal_->setText(toolkit::uiText({"Horizontal", "Horizontale"}));
    commentLabel_->setText(toolkit::uiText({"Comment", "Commentaire"}));
    libraryLabel_->setText(toolkit::uiText({"LibName", "Nom"}));
    prefixLabel_->setText(toolkit::uiText({"Prefix", "Pr\u00e9fix"}));
    grid_->setText(toolkit::uiText({"Show Grid", "Affichage de la grille"}));
    modal_->setText(toolkit::uiText({"Modal Dialog", "Boite Modale"}));
    okCancel_->setText(toolkit::uiText({"Add Buttuns", "Boutons OK/Annuler"}));
}

void AttributesPage::hideAll()
{
    // A widget added to the page for one kind has to be listed here too, or it stays visible for
    // the kinds that do not use it.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             onOff_, numbers_[0], numbers_[1], numbers_[2], numberLabels_[0], numberLabels_[1], numberLabels_[2],
             comboStyles_, decoKinds_, groupLabel_, group_, horizontal_, link_, commentLabel_, comment_, libraryLabel_, libraryName_,
             prefixLabel_, prefix_, grid_, modal_, okCancel_})
        widget->hide();
}

void AttributesPage::showNumbers(int32_t value, int32_t minimum, int32_t maximum)
{
    const int32_t values[] = {value, minimum, maximum};
    for (size_t i = 0; i < numbers_.size(); ++i) {
        numbers_[i]->setText(QString::number(values[i]));
        numbers_[i]->show();
        numberLabels_[i]->show();
    }
}

void AttributesPage::showGroups(const TMyRadio& radio)
{
    // Entry 0 stands for no group box, and the box at groups_[i] is entry i + 1; chosenGroup()
    // counts on that offset. The list is rebuilt for each radio shown, so that it has the boxes
    // and names of the moment.
    const QSignalBlocker quiet(group_);
    group_->clear();
    groups_.clear();
    // A reference the file gave that names no group box is shown as it was read.
    group_->addItem(QString::fromStdString(radio.group ? "NIL" : radio.groupReference.value_or("NIL")));
    for (const auto& control : document_.controls()) {
        if (control->type != kGroupBox) continue;
        groups_.push_back(static_cast<const TMyGroupBox*>(control.get()));
        group_->addItem(QStringLiteral("%1 (%2)").arg(QString::fromStdString(control->name),
                                                      QString::fromStdString(control->caption.value_or(""))));
        // Without a match the index stays on entry 0, which Qt made current when it was added to
        // the empty list.
        if (control.get() == radio.group) group_->setCurrentIndex(group_->count() - 1);
    }
    groupLabel_->show();
    group_->show();
}

const TMyGroupBox* AttributesPage::chosenGroup(const DialogDocument& document) const
{
    // Entry 0 gives -1 and so no box; entry 2 gives 1, the second box gathered.
    const int index = group_->currentIndex() - 1;
    if (index < 0 || static_cast<size_t>(index) >= groups_.size()) return nullptr;
    // The pointers date from the last time a radio was loaded, and a box may have been deleted
    // since. They are only compared with the live controls here, and one is returned only when it
    // is found among them.
    for (const auto& control : document.controls())
        if (control.get() == groups_[static_cast<size_t>(index)]) return groups_[static_cast<size_t>(index)];
    return nullptr;
}

void AttributesPage::load(TMyControl* object)
{
    // The order matters: the cases below replace some texts and show widgets, which hideAll() and
    // setTexts() would undo if they ran later. Without an object the page stays empty.
    hideAll();
    setTexts();
    if (!object) return;
    auto showCheck = [](QCheckBox* box, const QString& text, bool checked) {
        box->setText(text);
        box->setChecked(checked);
        box->show();
    };
    // Used by the kinds that have a single number, the count of sample items. It takes the first
    // of the three fields, and apply() reads it from there.
    auto showFirstNumber = [this](int32_t value) {
        numbers_[0]->setText(QString::number(value));
        numbers_[0]->show();
        numberLabels_[0]->show();
    };
    // The type number decides the class each cast below assumes, so the two must agree for every
    // control.
    switch (object->type) {
    case kCheckBox:
        showCheck(onOff_, QStringLiteral("On/Off"), static_cast<TMyCheckBox*>(object)->checked);
        break;
    case kRadio:
        showCheck(onOff_, QStringLiteral("On/Off"), static_cast<TMyRadio*>(object)->checked);
        showGroups(*static_cast<TMyRadio*>(object));
        break;
    case kEdit:
        showCheck(onOff_, toolkit::uiText({"Multiline", "Plusieurs lignes"}),
                  static_cast<TMyEdit*>(object)->multiLine);
        break;
    case kNumber: {
        auto* number = static_cast<TMyNumber*>(object);
        showNumbers(number->value, number->minimum, number->maximum);
        break;
    }
    case kComboBox: {
        auto* combo = static_cast<TMyComboBox*>(object);
        // A style outside 0 to 2 checks no button, and apply() then leaves it as it is.
        checkOnly(comboStyle_, combo->comboStyle);
        comboStyles_->show();
        showFirstNumber(combo->sampleItems);
        break;
    }
    case kListBox: {
        auto* list = static_cast<TMyListBox*>(object);
        showFirstNumber(list->sampleItems);
        showCheck(onOff_, toolkit::uiText({"Sort", "Triée"}), list->sorted);
        break;
    }
    case kDeco:
        checkOnly(decoKind_, static_cast<TMyDeco*>(object)->decoKind);
        decoKinds_->show();
        break;
    case kGauge:
    case kSlider: {
        auto* range = static_cast<TMyRangeControl*>(object);
        showNumbers(range->position, range->minimum, range->maximum);
        // Must follow setTexts(), which gives this label the wording used for the other kinds; the
        // next load() puts that wording back.
        numberLabels_[0]->setText(messageText(Text::Value));
        // The box keeps the text setTexts() has just given it; showCheck() wants one in any case.
        showCheck(horizontal_, horizontal_->text(), range->horizontal);
        break;
    }
    case kUrl:
        link_->setText(QString::fromStdString(static_cast<TMyUrl*>(object)->link));
        link_->show();
        break;
    case kDialog: {
        auto* dialog = static_cast<TMyDialog*>(object);
        {
            // Showing the comment is no edit.
            const QSignalBlocker quiet(comment_);
            comment_->setPlainText(QString::fromStdString(dialog->comment));
        }
        libraryName_->setText(QString::fromStdString(dialog->libraryName));
        prefix_->setText(QString::fromStdString(dialog->prefix));
        for (QWidget* widget : std::initializer_list<QWidget*>{commentLabel_, comment_, libraryLabel_, libraryName_,
                                                                prefixLabel_, prefix_})
            widget->show();
        showCheck(grid_, grid_->text(), dialog->grid);
        showCheck(modal_, modal_->text(), dialog->modal);
        showCheck(okCancel_, okCancel_->text(), dialog->okCancel);
        break;
    }
    case kImage:
    case kMovie: {
        auto* media = static_cast<TMyMediaControl*>(object);
        // These two boxes are the dialog's grid and modal flags under other texts. apply() reads
        // them back by the object's type.
        showCheck(grid_, toolkit::uiText({"Fit image size", "Ajuster la taille"}), media->fitSize);
        showCheck(modal_, toolkit::uiText({"Keep aspect Ratio", "Grader les proportions"}), media->keepAspect);
        break;
    }
    default:
        break;
    }
}

bool AttributesPage::apply(DialogDocument& document, TMyControl& object)
{
    // Each case mirrors the one in load(). Only a refused library name returns false; the other
    // kinds are stored and accepted.
    switch (object.type) {
    case kCheckBox: static_cast<TMyCheckBox&>(object).checked = onOff_->isChecked(); break;
    case kRadio: {
        auto& radio = static_cast<TMyRadio&>(object);
        radio.checked = onOff_->isChecked();
        // SetGroup() is called only when the choice differs. A radio whose file reference named no
        // box has a null group and shows that reference as entry 0, so leaving the entry alone
        // does not touch it.
        if (const TMyGroupBox* box = chosenGroup(document); box != radio.group)
            radio.SetGroup(box);
        break;
    }
    case kEdit: static_cast<TMyEdit&>(object).multiLine = onOff_->isChecked(); break;
    case kNumber: {
        auto& number = static_cast<TMyNumber&>(object);
        number.value = anyNumber(numbers_[0]);
        number.minimum = anyNumber(numbers_[1]);
        number.maximum = anyNumber(numbers_[2]);
        // The caption takes the field's text as it stands, not the number read from it.
        number.caption = numbers_[0]->text().toStdString();
        break;
    }
    case kComboBox: {
        auto& combo = static_cast<TMyComboBox&>(object);
        combo.comboStyle = firstChecked(comboStyle_, combo.comboStyle);
        // Sample items are held between 0 and kSampleItemsMax, unlike the free numbers of the
        // value and range fields.
        combo.sampleItems = fieldNumber(numbers_[0]->text(), 0, kSampleItemsMax);
        break;
    }
    case kListBox: {
        auto& list = static_cast<TMyListBox&>(object);
        list.sampleItems = fieldNumber(numbers_[0]->text(), 0, kSampleItemsMax);
        list.sorted = onOff_->isChecked();
        break;
    }
    case kDeco: {
        auto& deco = static_cast<TMyDeco&>(object);
        deco.decoKind = firstChecked(decoKind_, deco.decoKind);
        break;
    }
    case kGauge:
    case kSlider: {
        // Gauges and sliders are both handled through their common base, so one case serves them.
        auto& range = static_cast<TMyRangeControl&>(object);
        range.position = anyNumber(numbers_[0]);
        range.minimum = anyNumber(numbers_[1]);
        range.maximum = anyNumber(numbers_[2]);
        range.horizontal = horizontal_->isChecked();
        break;
    }
    case kUrl: static_cast<TMyUrl&>(object).link = fieldText(link_->text(), static_cast<int>(kLinkMax), kLinkMax); break;
    case kDialog: {
        auto& dialog = static_cast<TMyDialog&>(object);
        std::string libraryName =
            fieldText(libraryName_->text(), static_cast<int>(kDialogTextMax), kDialogTextMax);
        // Checked before anything is stored, so that a refused name leaves the dialog wholly
        // unchanged, and the focus goes to the field to correct.
        if (!libraryNameAccepted(document, libraryName)) {
            libraryName_->setFocus();
            return false;
        }
        // The comment field has no length limit of its own, unlike the line edits, so the text is
        // bounded only here.
        dialog.comment = fieldText(comment_->toPlainText(), kCommentMax, kDialogTextMax);
        dialog.libraryName = libraryName;
        dialog.prefix = fieldText(prefix_->text(), static_cast<int>(kPrefixMax), kPrefixMax);
        dialog.grid = grid_->isChecked();
        dialog.modal = modal_->isChecked();
        dialog.okCancel = okCancel_->isChecked();
        break;
    }
    case kImage:
    case kMovie: {
        auto& media = static_cast<TMyMediaControl&>(object);
        media.fitSize = grid_->isChecked();
        media.keepAspect = modal_->isChecked();
        break;
    }
    default:
        break;
    }
    return true;
}

}  // namespace movalt::designer
