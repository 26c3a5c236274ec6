#pragma once

#include <QListWidget>

namespace movalt::toolkit {

// A list whose entries are edited in place: a double click puts an edit field over the selected
// entry with its whole text selected, and leaving the field replaces the entry, which the list
// reports as a changed item (itemChanged) to whoever listens.
class TEditList : public QListWidget {
public:
    // A list at a place of its parent.
    TEditList(QWidget* parent, int id, int x, int y, int width, int height);
    // A list that a dialog places itself.
    TEditList(QWidget* parent, int resourceId);

    // Edits the selected entry; nothing without one.
    void BeginEdit();
    // Puts the edited text into the entry and closes the field; nothing when no edit is open.
    void EndEdit();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace movalt::toolkit
