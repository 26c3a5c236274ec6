#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/language.h"

namespace movalt::designer {

// The longest counted string of a dialog file: the writer never writes more, so the reader refuses
// more.
inline constexpr size_t kCountedStringMax = 259;

// How a dialog file holds its texts: UTF-8, or the single-byte code page of the files written on
// Windows. Texts are UTF-8 in memory; a file is written back in the encoding it was read in.
enum class TextEncoding { Utf8, Windows1252 };

// The text form of dialog files: decimal numbers and counted strings, CR LF line ends as the files
// made on Windows have them.
class PnkWriter {
public:
    explicit PnkWriter(TextEncoding encoding = TextEncoding::Utf8) : encoding_(encoding) {}

    void number(int32_t value);
    void tab() { text_ += '\t'; }
    void lineEnd() { text_ += "\r\n"; }
    // One number and the line end.
    void numberLine(int32_t value);
    // Numbers separated by TABs, then the line end.
    void numbersLine(std::initializer_list<int32_t> values);
    // None is written "0", an empty text "0" and a TAB, so that the two read back apart.
    void countedString(const std::optional<std::string>& value);
    const std::string& text() const { return text_; }
    // Whether a text held a character the encoding has not (it was then written in UTF-8).
    bool lostCharacters() const { return lostCharacters_; }

private:
    TextEncoding encoding_;
    std::string text_;
    bool lostCharacters_ = false;
};

// A file that does not hold what its layout says: cut short, a malformed number, a length out of
// range. The message says what and where, in the interface language.
class PnkFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the text of a dialog file; every failure throws PnkFormatError, so that nothing read after
// a fault is taken for data.
class PnkReader {
public:
    PnkReader(std::string_view text, TextEncoding encoding) : text_(text), encoding_(encoding) {}

    // A decimal number that a generated script can hold: -2147483648 is refused with the numbers
    // beyond 32 bits, since the script reads it as a minus applied to a number too large.
    int32_t number();
    // A number that must lie in [low, high]; what names it in the message.
    int32_t numberIn(int32_t low, int32_t high, const platform::UiText& what);
    bool flag();
    // None for "0", an empty text for "0" and a TAB.
    std::optional<std::string> countedString();

private:
    [[noreturn]] void fail(const platform::UiText& what) const;
    // The message shown already in the interface language.
    [[noreturn]] void failWith(std::string_view shown) const;

    std::string_view text_;
    TextEncoding encoding_;
    size_t position_ = 0;
};

}  // namespace movalt::designer
