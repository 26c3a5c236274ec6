/*
 * Hosts three property pages over one object of the document and turns the active page's fields
 * into edits. showObject() sets the object and loads the pages, and a tab change loads the page
 * entered. Apply and OK let the active page fill a clone, which commit() gives to the document; a
 * file chosen on the main page takes the same route at once. The object is held as a plain
 * pointer, so code here goes through object(), which checks that the document still has it.
 */
#include "designer/properties/property_sheet.h"

#include "designer/core/document_edit.h"
#include "designer/properties/attributes_page.h"
#include "designer/properties/events_page.h"
#include "designer/properties/main_properties_page.h"
#include "designer/properties/property_fields.h"
#include "toolkit/ui_text.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace movalt::designer {

namespace {

// One value for the whole program run, shared by all sheets.
QPoint sheetPosition(500, 150);

}  // namespace

QPoint PropertySheet::keptPosition()
{
    return sheetPosition;
}

PropertySheet::PropertySheet(QWidget* parent, DialogDocument& document)
    : QDialog(parent), document_(document)
{
    // The sheet frees itself on close, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    tabs_ = new QTabWidget(this);
    mainPage_ = new MainPropertiesPage(tabs_);
    // The order must match the Page enum, whose values serve as tab indices. The namespace prefix
    // is needed because the enumerators AttributesPage and EventsPage hide the classes of the same
    // name.
    for (PropertyPage* page : std::array<PropertyPage*, 3>{mainPage_, new designer::AttributesPage(tabs_, document),
                                                           new designer::EventsPage(tabs_)}) {
        page->onEdited = [this] { markChanged(); };
        tabs_->addTab(page, QString());
    }
    mainPage_->onFieldsChosen = [this](std::unique_ptr<TMyControl> fields) {
        if (TMyControl* object = this->object()) commit(*object, std::move(fields));
    };

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    apply_ = buttons->addButton(QString(), QDialogButtonBox::ApplyRole);
    ok_->setObjectName(QStringLiteral("sheet-ok"));
    cancel_->setObjectName(QStringLiteral("sheet-cancel"));
    apply_->setObjectName(QStringLiteral("sheet-apply"));
    apply_->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // A refused field keeps the sheet open.
        if (applyActivePage()) close();
    });
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    connect(apply_, &QPushButton::clicked, this, [this] { applyActivePage(); });
    // Connected after the tabs are added, so adding the first one does not call activate().
    connect(tabs_, &QTabWidget::currentChanged, this, &PropertySheet::activate);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    toolkit::followLanguage(this, [this] { showTexts(); });
    move(sheetPosition);
}

void PropertySheet::showTexts()
{
    setWindowTitle(messageText(Text::Properties));
    for (int index = 0; index < tabs_->count(); ++index) tabs_->setTabText(index, page(index)->title());
    cancel_->setText(closes_ ? toolkit::uiText({"Close", "Fermer"}) : messageText(Text::Cancel));
    apply_->setText(toolkit::uiText({"Apply", "Appliquer"}));
    // The pages are filled from the object again, so text typed but not yet applied gives way to
    // the stored values.
    showObject(object());
}

PropertyPage* PropertySheet::page(int index) const
{
    return static_cast<PropertyPage*>(tabs_->widget(index));
}

TMyControl* PropertySheet::object() const
{
    // Only addresses are compared, so object_ is not dereferenced even when its control has been
    // deleted.
    if (object_ == &document_.dialog) return object_;
    for (const auto& control : document_.controls())
        if (control.get() == object_) return object_;
    return nullptr;
}

PropertySheet::Page PropertySheet::activePage() const
{
    return static_cast<Page>(tabs_->currentIndex());
}

void PropertySheet::setActivePage(Page page)
{
    tabs_->setCurrentIndex(page);
}

void PropertySheet::showObject(TMyControl* object, bool fromWindowChange)
{
    // Must be worked out before object_ is overwritten, since object() reads it.
    const bool sameObject = object == this->object();
    object_ = object;
    // An object that is not part of the document turns into null here, and the pages are then
    // loaded with none.
    object = this->object();
    if (fromWindowChange && sameObject && object) {
        // Only the position and size changed, which the other pages do not show.
        mainPage_->loadPosition(*object);
        return;
    }
    for (int index = 0; index < tabs_->count(); ++index) page(index)->load(object);
    apply_->setEnabled(false);
}

void PropertySheet::activate(int index)
{
    // Qt reports index -1 when there is no current tab.
    if (index >= 0) page(index)->load(object());
}

void PropertySheet::markChanged()
{
    apply_->setEnabled(true);
}

bool PropertySheet::applyActivePage()
{
    TMyControl* object = this->object();
    const int index = tabs_->currentIndex();
    // With no object there is nothing to store, yet the result is true, so OK still closes the
    // sheet.
    if (object) {
        // The page fills a copy; the object takes it as one edit, or nothing changes.
        std::unique_ptr<TMyControl> fields = object->clone();
        // On refusal the clone is dropped and Apply stays as it was.
        if (!page(index)->apply(document_, *fields)) return false;
        commit(*object, std::move(fields));
    }
    apply_->setEnabled(false);
    // Only the main page renames Cancel and records the position; applying another page leaves
    // both alone.
    if (index == MainPage) {
        closes_ = true;
        cancel_->setText(toolkit::uiText({"Close", "Fermer"}));
        sheetPosition = pos();
    }
    return true;
}

void PropertySheet::commit(TMyControl& object, std::unique_ptr<TMyControl> fields)
{
    FieldsEdit edit(object, std::move(fields));
    document_.apply(edit);
}

}  // namespace movalt::designer
