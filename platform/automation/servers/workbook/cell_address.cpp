/*
 * Turns references such as "B2" or "$A$1:C3" into blocks of row and column numbers, and blocks
 * back into text. Parsing reads the corners separately and then sorts their rows and columns,
 * while writing relies on a block that is already in order. Nothing is kept between calls, and a
 * malformed reference gives an empty result instead of an exception.
 */
#include "platform/automation/servers/workbook/cell_address.h"

#include <algorithm>

#include "platform/text.h"

namespace movalt::automation::workbook {

namespace {

struct Cell {
    int32_t row;
    int32_t column;
};

std::optional<Cell> parseCell(std::string_view text)
{
    size_t position = 0;
    if (position < text.size() && text[position] == '$') ++position;
    int64_t column = 0;
    const size_t lettersStart = position;
    while (position < text.size()) {
        const char letter = platform::toUpperAscii(text[position]);
        if (letter < 'A' || letter > 'Z') break;
        // Letters count as digits from 1 to 26, without a zero: "AB" gives 1 * 26 + 2 = 28. The
        // limit is tested after each letter, so a long run of letters cannot overflow the sum.
        column = column * 26 + (letter - 'A' + 1);
        if (column > maxColumns) return std::nullopt;
        ++position;
    }
    if (position == lettersStart) return std::nullopt;
    if (position < text.size() && text[position] == '$') ++position;
    int64_t row = 0;
    const size_t digitsStart = position;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        row = row * 10 + (text[position] - '0');
        if (row > maxRows) return std::nullopt;
        ++position;
    }
    // At least one digit is needed and nothing may follow the digits; "A0" fails because rows
    // start at 1.
    if (position == digitsStart || position != text.size() || row < 1) return std::nullopt;
    return Cell{static_cast<int32_t>(row), static_cast<int32_t>(column)};
}

std::string cellText(int32_t row, int32_t column)
{
    std::string letters;
    // Undoes the sum in parseCell from the last letter on: for 28, 27 % 26 = 1 gives 'B', then 27
    // / 26 = 1 gives 'A'.
    for (int32_t rest = column; rest > 0; rest = (rest - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    return letters + std::to_string(row);
}

}  // namespace

bool isCell(int32_t row, int32_t column)
{
    return row >= 1 && row <= maxRows && column >= 1 && column <= maxColumns;
}

std::optional<CellBlock> parseAddress(std::string_view address)
{
    const size_t colon = address.find(':');
    const auto first = parseCell(address.substr(0, colon));
    if (!first) return std::nullopt;
    if (colon == std::string_view::npos) return CellBlock{first->row, first->column, first->row, first->column};
    const auto last = parseCell(address.substr(colon + 1));
    if (!last) return std::nullopt;
    return CellBlock{std::min(first->row, last->row), std::min(first->column, last->column),
                     std::max(first->row, last->row), std::max(first->column, last->column)};
}

std::string addressText(const CellBlock& block)
{
    std::string text = cellText(block.firstRow, block.firstColumn);
    if (block.rowCount() > 1 || block.columnCount() > 1) text += ":" + cellText(block.lastRow, block.lastColumn);
    return text;
}

}  // namespace movalt::automation::workbook
