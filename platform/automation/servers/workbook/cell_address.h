#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace movalt::automation::workbook {

inline constexpr int32_t maxRows = 1048576;
inline constexpr int32_t maxColumns = 16384;

// A block of cells, rows and columns counted from 1, first <= last.
struct CellBlock {
    int32_t firstRow;
    int32_t firstColumn;
    int32_t lastRow;
    int32_t lastColumn;

    int64_t rowCount() const { return int64_t{lastRow} - firstRow + 1; }
    int64_t columnCount() const { return int64_t{lastColumn} - firstColumn + 1; }
};

bool isCell(int32_t row, int32_t column);

// "A1", "$B$2", "a1:c3" (corners in any order, letters in any case); none for anything else or a
// cell beyond the last row or column.
std::optional<CellBlock> parseAddress(std::string_view address);
// "B2", or "B2:D10" for a block of several cells.
std::string addressText(const CellBlock& block);

}  // namespace movalt::automation::workbook
