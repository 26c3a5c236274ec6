#include "toolkit/list_window_od.h"

#include "toolkit/list_row_delegate.h"

namespace movalt::toolkit {

TListWindowOD::TListWindowOD(QWidget* parent, int id, int x, int y, int width, int height)
    : TListWindowOD(parent, id)
{
    setGeometry(x, y, width, height);
}

TListWindowOD::TListWindowOD(QWidget* parent, int resourceId) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ctl-%1").arg(resourceId));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new ListRowDelegate(this));
}

void TListWindowOD::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QTreeWidget::rowsInserted(parent, start, end);
    if (parent.isValid()) return;
    for (int row = start; row <= end; ++row)
        if (QTreeWidgetItem* entry = topLevelItem(row)) entry->setFlags(entry->flags() | Qt::ItemIsEditable);
}

}  // namespace movalt::toolkit
