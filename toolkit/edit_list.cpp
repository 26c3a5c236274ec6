#include "toolkit/edit_list.h"

namespace movalt::toolkit {

TEditList::TEditList(QWidget* parent, int id, int x, int y, int width, int height) : TEditList(parent, id)
{
    setGeometry(x, y, width, height);
}

TEditList::TEditList(QWidget* parent, int resourceId) : QListWidget(parent)
{
    setObjectName(QStringLiteral("ctl-%1").arg(resourceId));
    // Only a double click edits; the item delegate commits when its field loses the focus.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TEditList::BeginEdit()
{
    QListWidgetItem* item = currentItem();
    if (!item || !item->isSelected()) return;
    {
        // Making the entry editable changes nothing a listener cares about.
        const QSignalBlocker quiet(this);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    editItem(item);
}

void TEditList::EndEdit()
{
    QWidget* field = indexWidget(currentIndex());
    if (!field) return;
    commitData(field);
    closeEditor(field, QAbstractItemDelegate::NoHint);
}

void TEditList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    BeginEdit();
}

}  // namespace movalt::toolkit
