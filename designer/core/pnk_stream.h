#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace movalt::designer {

// The longest counted string of a dialog file: the writer never writes more, so the reader refuses
// more.
inline constexpr size_t kCountedStringMax = 259;

// The text form of dialog files: decimal numbers and counted strings, CR LF line ends as the files
// made on Windows have them.
class PnkWriter {
public:
    void number(int32_t value);
    void tab() { text_ += '\t'; }
    void lineEnd() { text_ += "\r\n"; }
    // One number and the line end.
    void numberLine(int32_t value);
    // Numbers separated by TABs, then the line end.
    void numbersLine(std::initializer_list<int32_t> values);
    void countedString(const std::optional<std::string>& value);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A file that does not hold what its layout says: cut short, a malformed number, a length out of
// range. The message says what and where.
class PnkFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the text of a dialog file; every failure throws PnkFormatError, so that nothing read after
// a fault is taken for data.
class PnkReader {
public:
    explicit PnkReader(std::string_view text) : text_(text) {}

    int32_t number();
    // A number that must lie in [low, high]; what names it in the message.
    int32_t numberIn(int32_t low, int32_t high, std::string_view what);
    bool flag();
    std::optional<std::string> countedString();

private:
    [[noreturn]] void fail(std::string_view what) const;

    std::string_view text_;
    size_t position_ = 0;
};

}  // namespace movalt::designer
