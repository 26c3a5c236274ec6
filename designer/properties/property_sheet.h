#pragma once

#include "designer/core/dialog_document.h"
#include "designer/core/messages.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QTabWidget;

namespace movalt::designer {

class MainPropertiesPage;
class PropertyPage;

// The modeless sheet that shows the properties of the dialog or of one control on three pages
// (main properties, attributes, events) and follows the selection while the user edits. Apply and
// OK store the fields of the active page only. It deletes itself when closed: hold it in a
// QPointer.
class PropertySheet : public QDialog {
public:
    enum Page { MainPage = 0, AttributesPage = 1, EventsPage = 2 };

    PropertySheet(QWidget* parent, DialogDocument& document);

    // Shows the object (the document's dialog or one of its controls; null for none) on every
    // page. After a move or resize of the object (fromWindowChange) only its position and size are
    // shown again, so that what the user is typing stays.
    void showObject(TMyControl* object, bool fromWindowChange = false);
    // The object shown, or null when it is no longer part of the document.
    TMyControl* object() const;
    Page activePage() const;
    void setActivePage(Page page);

    // Where every sheet of the program opens: it starts at (500, 150) and follows the sheet each
    // time its first page applies.
    static QPoint keptPosition();

private:
    // The texts in the interface language; the pages show their object again in it.
    void showTexts();
    // Stores the active page's fields; false when one was refused.
    bool applyActivePage();
    void activate(int index);
    void markChanged();
    // The object takes the fields of its changed copy, as an edit of the document.
    void commit(TMyControl& object, std::unique_ptr<TMyControl> fields);
    PropertyPage* page(int index) const;

    DialogDocument& document_;
    // Once the first page applied, Cancel reads Close.
    bool closes_ = false;
    TMyControl* object_ = nullptr;
    MainPropertiesPage* mainPage_;
    QTabWidget* tabs_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* apply_;
};

}  // namespace movalt::designer
