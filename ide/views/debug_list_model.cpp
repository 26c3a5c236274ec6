/*
 * Serves the debugger list's rows and its single column title to Qt views. Rows are replaced as a
 * whole inside a model reset, and data() hands out a row's text, icon, file and line by role.
 */
#include "ide/views/debug_list_model.h"

#include "ide/views/view_icons.h"

namespace movalt::ide {

void DebugListModel::setRows(std::vector<Row> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void DebugListModel::setTitle(const QString& title)
{
    title_ = title;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

int DebugListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant DebugListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const Row& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return row.text;
    case Qt::DecorationRole: return viewIcon(row.image);
    case FileRole: return row.file;
    case LineRole: return row.line;
    default: return {};
    }
}

QVariant DebugListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) return title_;
    return {};
}

}  // namespace movalt::ide
