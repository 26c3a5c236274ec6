#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/automation/servers/workbook/cell_address.h"
#include "platform/automation/variant.h"

namespace movalt::automation::workbook {

// The values of one sheet's cells; only cells that hold a value are kept.
class SheetCells {
public:
    const Variant& value(int32_t row, int32_t column) const;
    // An empty value empties the cell.
    void set(int32_t row, int32_t column, Variant value);
    void clear(const CellBlock& block);
    // The block from A1 to the last row and column that hold a value; none for an empty sheet.
    std::optional<CellBlock> usedBlock() const;
    // The first cell, row by row, whose value equals the one given (texts without regard to case,
    // numbers of any type by their value); none when no cell does.
    std::optional<std::pair<int32_t, int32_t>> find(const Variant& wanted) const;

private:
    std::map<std::pair<int32_t, int32_t>, Variant> cells_;
};

}  // namespace movalt::automation::workbook
