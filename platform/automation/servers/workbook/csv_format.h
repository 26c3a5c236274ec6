#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/servers/workbook/sheet_cells.h"
#include "platform/automation/variant.h"

namespace movalt::automation::workbook {

// A value as a cell shows it: numbers in their shortest exact form with a point, booleans as
// TRUE or FALSE, dates as M/D/YYYY, texts as they are, nothing for an empty or error value.
std::string valueText(const Variant& value);

// The value that an unquoted field of a file stands for: empty, TRUE or FALSE, a 32-bit integer,
// a real, or else the text.
Variant fieldValue(std::string_view field);

// The cells from A1 to the last used row and column, one line per row ending in CR LF; a text is
// quoted when it holds the separator, a quote or a line break, or would read back as something
// else than text.
std::string writeCsv(const SheetCells& cells, char separator);

// Reads a file's content (lines ending in CR LF, LF or CR; quoted fields may hold line breaks and
// doubled quotes; a UTF-8 byte order mark is skipped). None, with the line in *error, for a quote
// that is never closed or a row or column beyond the sheet.
std::optional<SheetCells> readCsv(std::string_view content, char separator, std::string& error);

}  // namespace movalt::automation::workbook
