/*
 * Shows and stores an object's place, caption and global flag, and lets the user pick the file of
 * an image or movie. load() fills the widgets and remembers the object for browse(); apply()
 * writes the widgets into whatever object it is given. Both apply() and browse() set the caption
 * through setObjectCaption, so an image gets the same file lookup and resizing either way.
 * browse() works on a clone and passes it to onFieldsChosen, leaving the shown object untouched
 * itself.
 */
#include "designer/properties/main_properties_page.h"

#include "designer/core/media_file.h"
#include "designer/properties/property_fields.h"
#include "platform/file_dialogs.h"
#include "toolkit/ui_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QImageReader>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace movalt::designer {

namespace {

bool isMedia(const TMyControl& object)
{
    return object.type == kImage || object.type == kMovie;
}

// The dialog's title and a file's path hold more than a control's caption.
int captionLimit(const TMyControl& object)
{
    if (object.type == kDialog) return kTitleMax;
    return isMedia(object) ? static_cast<int>(kDialogTextMax) : kCaptionMax;
}

}  // namespace

void setObjectCaption(TMyControl& object, const std::string& caption)
{
    if (object.type != kImage) {
        object.caption = caption;
        return;
    }
    // The lookup also gets the object's document folder. What is stored is the path found, which
    // may differ from the text given.
    const auto found = findImageFile(caption, object.docFolder);
    if (!found) return;
    object.caption = *found;
    // Asks the reader for the picture's size without decoding the pixels. If the size cannot be
    // told, the object keeps its rectangle; otherwise only width and height change.
    const QSize size = QImageReader(QString::fromStdString(*found)).size();
    if (size.isValid()) object.SetRect({object.rect.x, object.rect.y, size.width(), size.height()});
}

MainPropertiesPage::MainPropertiesPage(QWidget* parent) : PropertyPage(parent)
{
    auto named = [](QWidget* widget, int id) {
        widget->setObjectName(QStringLiteral("ctl-%1").arg(id));
        return widget;
    };
    auto edit = [this, &named](int id) {
        auto* field = new QLineEdit(this);
        named(field, id);
        // Only typing raises this signal, so load() can set the texts without marking the page as
        // edited.
        connect(field, &QLineEdit::textEdited, this, [this] { edited(); });
        return field;
    };
    auto number = [&edit](int id) {
        QLineEdit* field = edit(id);
        acceptDigitsOnly(*field, false);
        // Five digits at most, and no minus sign, so negative coordinates cannot be typed.
        field->setMaxLength(5);
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
        return field;
    };
    x_ = number(102);
    y_ = number(104);
    w_ = number(106);
    h_ = number(108);
    caption_ = edit(110);
    id_ = edit(114);
    id_->setReadOnly(true);
    name_ = edit(117);
    name_->setReadOnly(true);
    global_ = new QCheckBox(this);
    named(global_, 118);
    connect(global_, &QCheckBox::clicked, this, [this] { edited(); });
    browse_ = new QToolButton(this);
    browse_->setText(QStringLiteral("..."));
    named(browse_, 119);
    connect(browse_, &QToolButton::clicked, this, &MainPropertiesPage::browse);
    captionLabel_ = new QLabel(this);
    named(captionLabel_, 111);
    creator_ = new QLabel(this);
    named(creator_, 116);

    auto* place = new QGroupBox(this);
    named(place, 109);
    auto* placeGrid = new QGridLayout(place);
    int column = 0;
    // Labels have the odd numbers and their fields the next even one. Each pair takes two columns,
    // X in 0 and 1 through H in 6 and 7.
    for (auto [labelId, text, field] : {std::tuple{101, "X", x_}, {103, "Y", y_}, {105, "W", w_}, {107, "H", h_}}) {
        auto* label = new QLabel(QString::fromLatin1(text), place);
        named(label, labelId);
        label->setBuddy(field);
        placeGrid->addWidget(label, 0, column++);
        placeGrid->addWidget(field, 0, column++);
    }
    // The loop leaves column at 8, an empty column that takes the spare width and keeps the fields
    // together on the left.
    placeGrid->setColumnStretch(column, 1);

    auto* text = new QGroupBox(this);
    named(text, 112);
    auto* textRow = new QHBoxLayout(text);
    textRow->addWidget(captionLabel_);
    textRow->addWidget(caption_, 1);
    textRow->addWidget(browse_);

    auto* identity = new QGroupBox(this);
    named(identity, 113);
    auto* identityGrid = new QGridLayout(identity);
    auto* idLabel = new QLabel(QStringLiteral("Id"), identity);
    named(idLabel, 115);
    // Borrows the width that number() gave x_, so it must come after the coordinate fields are
    // made.
    id_->setMaximumWidth(x_->maximumWidth());
    identityGrid->addWidget(idLabel, 0, 0);
    identityGrid->addWidget(id_, 0, 1);
    identityGrid->addWidget(creator_, 0, 2);
    identityGrid->addWidget(name_, 1, 0, 1, 3);
    identityGrid->addWidget(global_, 2, 0, 1, 3);
    identityGrid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(place);
    layout->addWidget(text);
    layout->addWidget(identity);
    layout->addStretch(1);
}

QString MainPropertiesPage::title() const
{
    return toolkit::uiText({"Main Properties", message(Text::Properties, Language::French)});
}

void MainPropertiesPage::load(TMyControl* object)
{
    // Kept as a plain pointer for browse(), so the page must be loaded again, with null if need
    // be, when the object goes away.
    object_ = object;
    captionLabel_->setText(toolkit::uiText({"Text", "Texte"}));
    global_->setText(toolkit::uiText({"Global Var.", "Var. Globale"}));
    const bool media = object && isMedia(*object);
    browse_->setVisible(media);
    browse_->setEnabled(media);
    if (!object) {
        for (QLineEdit* field : {x_, y_, w_, h_, id_, caption_}) field->clear();
        creator_->clear();
        return;
    }
    loadPosition(*object);
    id_->setText(QString::number(object->id));
    // The limit has to be set before the text. Coming from a control with its limit of 39, a
    // 60-character title would otherwise be cut to 39.
    caption_->setMaxLength(captionLimit(*object));
    caption_->setText(QString::fromStdString(object->caption.value_or("")));
    creator_->setText(QString::fromStdString(object->GetCreatorName()));
    name_->setText(QString::fromStdString(object->name));
    name_->setVisible(object->type != kDialog);
    global_->setChecked(object->global);
}

void MainPropertiesPage::loadPosition(const TMyControl& object)
{
    x_->setText(QString::number(object.rect.x));
    y_->setText(QString::number(object.rect.y));
    w_->setText(QString::number(object.rect.w));
    h_->setText(QString::number(object.rect.h));
}

bool MainPropertiesPage::apply(DialogDocument&, TMyControl& object)
{
    // Empty fields become 0, and larger numbers are held to kCoordinateMax.
    auto coordinate = [](const QLineEdit* field) { return fieldNumber(field->text(), 0, kCoordinateMax); };
    object.SetRect({coordinate(x_), coordinate(y_), coordinate(w_), coordinate(h_)});
    // Runs after SetRect on purpose of order: for an image whose file is found and readable, the
    // picture's width and height replace the ones just set from the fields.
    setObjectCaption(object, fieldText(caption_->text(), captionLimit(object)));
    object.global = global_->isChecked();
    return true;
}

void MainPropertiesPage::browse()
{
    if (!object_) return;
    std::string file;
    const char* filter = object_->type == kMovie ? "Movies|*.avi" : "Images|*.bmp";
    if (!platform::MyGetOpenFileName(file, filter, nullptr, nullptr, true, nullptr)) return;
    // The choice goes into a clone, so the object changes only when the receiver of onFieldsChosen
    // commits it.
    std::unique_ptr<TMyControl> fields = object_->clone();
    setObjectCaption(*fields, file);
    // Shows the caption actually taken: the old one if no image was found. It must be read before
    // the clone is moved away below.
    caption_->setText(QString::fromStdString(fields->caption.value_or("")));
    if (onFieldsChosen) onFieldsChosen(std::move(fields));
}

}  // namespace movalt::designer
