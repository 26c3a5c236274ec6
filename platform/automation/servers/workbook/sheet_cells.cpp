/*
 * Keeps a sheet's values in a map sorted by row and then by column, with entries only for cells
 * that are not empty. Clearing a block, finding the last row and searching row by row rely on that
 * order.
 */
#include "platform/automation/servers/workbook/sheet_cells.h"

#include <algorithm>

#include "platform/text.h"

namespace movalt::automation::workbook {

namespace {

// Stands in for cells without an entry, so that value can return a reference without adding one.
const Variant emptyValue;

bool sameValue(const Variant& cell, const Variant& wanted)
{
    if (wanted.type() == VT_BSTR)
        return cell.type() == VT_BSTR && platform::equalsNoCase(cell.text(), wanted.text());
    // Texts are ruled out before the conversion, which could turn a text "5" into a number; so 5
    // never finds it.
    if (cell.type() == VT_BSTR || cell.type() == VT_EMPTY) return false;
    Variant a(cell), b(wanted);
    if (failed(a.changeType(VT_R8)) || failed(b.changeType(VT_R8))) return false;
    return a.real() == b.real();
}

}  // namespace

const Variant& SheetCells::value(int32_t row, int32_t column) const
{
    const auto found = cells_.find({row, column});
    return found == cells_.end() ? emptyValue : found->second;
}

void SheetCells::set(int32_t row, int32_t column, Variant value)
{
    if (value.type() == VT_EMPTY)
        cells_.erase({row, column});
    else
        cells_[{row, column}] = std::move(value);
}

void SheetCells::clear(const CellBlock& block)
{
    // Column 0 sorts before any real column, so the walk starts at the first kept cell of the
    // block's first row. Cells of these rows outside the block's columns are stepped over.
    for (auto cell = cells_.lower_bound({block.firstRow, 0}); cell != cells_.end();) {
        const auto [row, column] = cell->first;
        if (row > block.lastRow) break;
        if (column >= block.firstColumn && column <= block.lastColumn)
            cell = cells_.erase(cell);
        else
            ++cell;
    }
}

std::optional<CellBlock> SheetCells::usedBlock() const
{
    if (cells_.empty()) return std::nullopt;
    int32_t lastColumn = 1;
    // The order gives the last row at once, but the widest column may be in any row: values in D2
    // and A5 give A1:D5.
    for (const auto& [position, value] : cells_) lastColumn = std::max(lastColumn, position.second);
    return CellBlock{1, 1, cells_.rbegin()->first.first, lastColumn};
}

std::optional<std::pair<int32_t, int32_t>> SheetCells::find(const Variant& wanted) const
{
    for (const auto& [position, value] : cells_)
        if (sameValue(value, wanted)) return position;
    return std::nullopt;
}

}  // namespace movalt::automation::workbook
