/*
 * Checks names and builds string literals for generated scripts. Both functions work on bytes and
 * know only ASCII classes, so a name with an accented letter is refused while such a letter passes
 * through a literal.
 */
#include "designer/core/script_text.h"

#include <algorithm>

namespace movalt::designer {

namespace {

// The lexer's longest string literal.
constexpr size_t kLiteralMax = 1023;

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

}  // namespace

bool isScriptIdentifier(std::string_view text)
{
    // The empty test must come first: front() has no meaning on an empty text.
    if (text.empty() || !isLetter(text.front())) return false;
    for (char c : text)
        if (!isLetter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

std::string scriptLiteral(std::string_view text)
{
    std::string clean(text);
    // Without the unsigned cast, UTF-8 bytes above 127 could compare as negative and be blanked.
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 127) c = ' ';
    // The loop below makes no piece for an empty text, which still needs its quotes.
    if (clean.empty()) return "''";
    std::string result;
    size_t start = 0;
    while (start < clean.size()) {
        // The mark found later in the rest delimits the longest piece.
        size_t single = clean.find('\'', start);
        size_t dbl = clean.find('"', start);
        // The quote that comes first in the rest is never the delimiter, so each piece holds at
        // least one character and the loop ends. For it's "ok" the double quote at 5 ends the
        // first piece, giving "it's "+'"ok"'.
        char quote = single == std::string::npos || (dbl != std::string::npos && single > dbl) ? '\'' : '"';
        size_t end = std::min({clean.find(quote, start), clean.size(), start + kLiteralMax});
        if (!result.empty()) result += '+';
        result += quote;
        result.append(clean, start, end - start);
        result += quote;
        start = end;
    }
    return result;
}

}  // namespace movalt::designer
