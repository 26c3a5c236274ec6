/*
 * Converts the cells of a sheet to separated text and back. Writing turns each value into text and
 * puts quotes only around texts that would not survive being read bare. To find those it calls the
 * same field reader that readCsv uses, so a change to what counts as a number or boolean affects
 * both directions. The separator must not be a quote, CR or LF, because these already have a
 * meaning in the format.
 */
#include "platform/automation/servers/workbook/csv_format.h"

#include <charconv>

#include "platform/automation/ole_date.h"
#include "platform/text.h"

namespace movalt::automation::workbook {

namespace {

std::string realText(double value)
{
    // The shortest form of a double needs at most 24 characters, so the buffer suffices. A whole
    // number loses its point: 3.0 is written as "3" and is read back as an integer.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

bool needsQuotes(const std::string& text, char separator)
{
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos) return true;
    // Tries what the reader would make of the bare text: "12", "true" and the empty text would
    // come back as a number, a boolean and an empty cell, so they get quotes. "+5" stays bare,
    // since from_chars accepts no leading plus.
    const Variant read = fieldValue(text);
    return read.type() != VT_BSTR || read.text() != text;
}

std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (char c : text) {
        if (c == '"') result += '"';
        result += c;
    }
    return result + "\"";
}

}  // namespace

std::string valueText(const Variant& value)
{
    switch (value.type()) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_ERROR: return {};
    case VT_BOOL: return value.integer() != 0 ? "TRUE" : "FALSE";
    case VT_R4:
    case VT_R8: return realText(value.real());
    case VT_DATE: return oleDateText(value.real());
    case VT_BSTR: return value.text();
    default: {
        // Other types, integers among them, are converted on a copy; one that has no text form
        // shows as nothing.
        Variant text(value);
        return failed(text.changeType(VT_BSTR)) ? std::string() : text.text();
    }
    }
}

Variant fieldValue(std::string_view field)
{
    if (field.empty()) return {};
    if (platform::equalsNoCase(field, "TRUE")) return Variant::fromBool(true);
    if (platform::equalsNoCase(field, "FALSE")) return Variant::fromBool(false);
    // Only digits, signs, points and exponents make a number: from_chars would also read "nan"
    // and "inf", which are texts here.
    if (field.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return Variant::fromText(field);
    const char* end = field.data() + field.size();
    int32_t integer = 0;
    // The whole field must be used up: "1.5" stops at the point and is tried as a real,
    // "2147483648" overflows 32 bits and becomes a real, "1.2.3" fails both ways and stays a text.
    if (auto [stop, error] = std::from_chars(field.data(), end, integer); error == std::errc() && stop == end)
        return Variant::fromI4(integer);
    double real = 0.0;
    if (auto [stop, error] = std::from_chars(field.data(), end, real); error == std::errc() && stop == end)
        return Variant::fromR8(real);
    return Variant::fromText(field);
}

std::string writeCsv(const SheetCells& cells, char separator)
{
    std::string content;
    const auto used = cells.usedBlock();
    if (!used) return content;
    // Starts at A1 even if the first cells are empty, since only the place in the file tells where
    // a value belongs: a lone 5 in B2 gives the lines "," and ",5".
    for (int32_t row = 1; row <= used->lastRow; ++row) {
        for (int32_t column = 1; column <= used->lastColumn; ++column) {
            if (column > 1) content += separator;
            const Variant& value = cells.value(row, column);
            const std::string text = valueText(value);
            content += value.type() == VT_BSTR && needsQuotes(text, separator) ? quoted(text) : text;
        }
        content += "\r\n";
    }
    return content;
}

std::optional<SheetCells> readCsv(std::string_view content, char separator, std::string& error)
{
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    SheetCells cells;
    // line counts the lines of the file for error messages, row those of the sheet; they part once
    // a quoted field holds a line break.
    int64_t row = 1, column = 1, line = 1;
    size_t position = 0;
    auto store = [&](Variant value) {
        // Checked before the casts to 32 bits, and for empty fields too, although storing those
        // leaves no cell behind.
        if (row > maxRows || column > maxColumns) {
            error = "line " + std::to_string(line) + " lies beyond the last row or column of a sheet";
            return false;
        }
        cells.set(static_cast<int32_t>(row), static_cast<int32_t>(column), std::move(value));
        return true;
    };
    while (position < content.size()) {
        Variant value;
        if (content[position] == '"') {
            const int64_t startLine = line;
            std::string text;
            ++position;
            while (true) {
                if (position >= content.size()) {
                    error = "line " + std::to_string(startLine) + ": a quoted field is never closed";
                    return std::nullopt;
                }
                const char c = content[position++];
                if (c == '"') {
                    if (position < content.size() && content[position] == '"') {
                        text += '"';
                        ++position;
                        continue;
                    }
                    break;
                }
                // A CR LF pair counts once, at its LF; a CR alone counts by itself.
                if (c == '\n' || (c == '\r' && (position >= content.size() || content[position] != '\n'))) ++line;
                text += c;
            }
            // Whatever follows the closing quote up to the separator belongs to the field.
            const size_t end = content.find_first_of(std::string{separator, '\r', '\n'}, position);
            // Without a further separator or line break, end is npos and substr stops at the end
            // of the content.
            text += content.substr(position, end - position);
            position = end == std::string_view::npos ? content.size() : end;
            // Skips fieldValue, so that a quoted "12" stays a text.
            value = Variant::fromText(text);
        } else {
            const size_t end = content.find_first_of(std::string{separator, '\r', '\n'}, position);
            const auto field = content.substr(position, end - position);
            position = end == std::string_view::npos ? content.size() : end;
            value = fieldValue(field);
        }
        if (!store(std::move(value))) return std::nullopt;
        // The last line may lack a line break. If it has one, the loop ends at its own condition
        // and no extra row begins.
        if (position >= content.size()) break;
        const char next = content[position++];
        if (next == separator) {
            ++column;
            // A separator at the very end still ends the last field of the line.
            continue;
        }
        if (next == '\r' && position < content.size() && content[position] == '\n') ++position;
        ++row;
        ++line;
        column = 1;
    }
    return cells;
}

}  // namespace movalt::automation::workbook
