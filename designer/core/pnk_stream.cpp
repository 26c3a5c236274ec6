/*
 * Turns numbers and texts into the lines of a dialog file and back. PnkWriter appends to one
 * string that the caller takes with text(); PnkReader walks its text with a byte position that
 * only moves forward, so values must be asked for in the order they were written. Both count a
 * text's length in bytes of the file's encoding, a line break as one. A failed check throws with
 * the position reached.
 */
#include "designer/core/pnk_stream.h"

#include "platform/code_page.h"
#include "platform/text.h"

#include <charconv>

namespace movalt::designer {

void PnkWriter::number(int32_t value)
{
    text_ += std::to_string(value);
}

void PnkWriter::numberLine(int32_t value)
{
    number(value);
    lineEnd();
}

void PnkWriter::numbersLine(std::initializer_list<int32_t> values)
{
    bool first = true;
    for (int32_t value : values) {
        if (!first) tab();
        number(value);
        first = false;
    }
    lineEnd();
}

void PnkWriter::countedString(const std::optional<std::string>& value)
{
    if (!value) {
        numberLine(0);
        return;
    }
    std::string text = *value;
    // Converted before the cut, since the limit and the count are in bytes of the file's encoding:
    // "é" takes one byte here and two in UTF-8. A text that cannot be converted stays UTF-8, and
    // the flag tells the caller.
    if (encoding_ == TextEncoding::Windows1252) {
        if (auto single = platform::utf8ToWindows1252(text))
            text = std::move(*single);
        else
            lostCharacters_ = true;
    }
    text = std::string(platform::boundedText(text, kCountedStringMax));
    // Trimming after the cut also drops blanks the cut left at the end. A text of blanks alone
    // ends as the empty text, not as none.
    while (!text.empty() && static_cast<unsigned char>(text.back()) >= 0x01
           && static_cast<unsigned char>(text.back()) <= 0x20)
        text.pop_back();
    // A carriage return would be lost in the line-end translation of the file: it travels as 127.
    for (char& c : text)
        if (c == '\r') c = 127;
    // Counted before line breaks are widened: "a\nb" is written as 3, a TAB, then a, CR LF, b.
    number(static_cast<int32_t>(text.size()));
    tab();
    for (char c : text) {
        if (c == '\n')
            lineEnd();
        else
            text_ += c;
    }
    lineEnd();
}

void PnkReader::fail(const platform::UiText& what) const
{
    failWith(platform::inInterfaceLanguage(what));
}

void PnkReader::failWith(std::string_view shown) const
{
    throw PnkFormatError(std::string(shown) + std::string(platform::inInterfaceLanguage({" at byte ", " à l'octet "}))
                         + std::to_string(position_));
}

int32_t PnkReader::number()
{
    // Skipping line ends here also consumes the one that closes the value before, a counted
    // string's included.
    while (position_ < text_.size()
           && (text_[position_] == ' ' || text_[position_] == '\t' || text_[position_] == '\r'
               || text_[position_] == '\n'))
        ++position_;
    if (position_ >= text_.size())
        fail({"the file ends where a number was expected", "le fichier s'arrête là où un nombre était attendu"});
    int32_t value = 0;
    const char* begin = text_.data() + position_;
    const char* end = text_.data() + text_.size();
    auto [next, error] = std::from_chars(begin, end, value);
    // INT32_MIN parses without an error, so it needs a test of its own.
    if (error == std::errc::result_out_of_range || value == INT32_MIN)
        fail({"a number out of range", "un nombre hors limites"});
    if (error != std::errc()) fail({"a malformed number", "un nombre mal formé"});
    // Stops right behind the last digit, so that countedString() finds its TAB at the very next
    // byte.
    position_ += static_cast<size_t>(next - begin);
    return value;
}

int32_t PnkReader::numberIn(int32_t low, int32_t high, const platform::UiText& what)
{
    int32_t value = number();
    if (value < low || value > high)
        failWith(std::string(platform::inInterfaceLanguage(what)) + " " + std::to_string(value)
                 + std::string(platform::inInterfaceLanguage({" out of range", " hors limites"})));
    return value;
}

bool PnkReader::flag()
{
    return numberIn(0, 1, {"a flag", "un indicateur"}) != 0;
}

std::optional<std::string> PnkReader::countedString()
{
    int32_t length =
        numberIn(0, static_cast<int32_t>(kCountedStringMax), {"a text length", "une longueur de texte"});
    if (length == 0) {
        if (position_ >= text_.size() || text_[position_] != '\t') return std::nullopt;
        ++position_;
        return std::string();
    }
    // The TAB between the length and the characters.
    if (position_ >= text_.size()) fail({"the file ends inside a text", "le fichier s'arrête au milieu d'un texte"});
    ++position_;
    std::string value;
    value.reserve(static_cast<size_t>(length));
    while (value.size() < static_cast<size_t>(length)) {
        if (position_ >= text_.size()) fail({"the file ends inside a text", "le fichier s'arrête au milieu d'un texte"});
        char c = text_[position_++];
        // CR LF counts as one character of the length, as the writer counted it.
        if (c == '\r' && position_ < text_.size() && text_[position_] == '\n') {
            c = '\n';
            ++position_;
        }
        value += c == 127 ? '\r' : c;
    }
    // Converted only when the count is met, because the length is in bytes of the file.
    if (encoding_ == TextEncoding::Windows1252) return platform::windows1252ToUtf8(value);
    return value;
}

}  // namespace movalt::designer
