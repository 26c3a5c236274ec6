/*
 * A two-column table model over rows of name, value and type: setRows() replaces all rows at once,
 * and views read the texts and the type's icon back through data().
 */
#include "ide/views/variable_list_model.h"

#include "ide/views/view_icons.h"
#include "toolkit/ui_text.h"

namespace movalt::ide {

void VariableListModel::setRows(std::vector<Row> rows)
{
    // The reset makes views drop their old indexes, so a list of a different length can be swapped
    // in.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int VariableListModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children; a valid parent therefore counts none, as Qt asks of tables.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int VariableListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant VariableListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const Row& row = rows_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) return index.column() == 0 ? row.name : row.value;
    if (role == Qt::DecorationRole && index.column() == 0) return viewIcon(row.type);
    return {};
}

QVariant VariableListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? toolkit::uiText({"Name", "Nom"}) : toolkit::uiText({"Value", "Valeur"});
}

}  // namespace movalt::ide
