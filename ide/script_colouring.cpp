/*
 * Cuts a stretch of script text into coloured spans in one pass from left to right. Each turn of
 * the loop looks at one byte and the next, takes a comment, string, number, word or single byte
 * from there, and moves on by exactly the length it coloured. The spans therefore follow one
 * another without gaps, which ScriptLexer relies on because it styles by length alone. The
 * returned flag is the startsInComment of the next stretch.
 */
#include "ide/script_colouring.h"

#include <charconv>

namespace movalt::ide {

namespace {

bool isWordStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isWordChar(char c) { return isWordStart(c) || (c >= '0' && c <= '9'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An empty std::function throws when it is called, so the lookup is tested first.
bool knows(const std::function<bool(std::string_view)>& lookup, std::string_view word)
{
    return lookup && lookup(word);
}

// Numbers end where a decimal conversion in the "C" locale stops, whatever the user's locale.
size_t numberLength(std::string_view text)
{
    double value;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                        std::chars_format::general);
    // A number too large for a double still leaves ptr after its last character, so 1e999 is
    // coloured as one number of 5 bytes.
    return result.ec == std::errc() || result.ec == std::errc::result_out_of_range
               ? static_cast<size_t>(result.ptr - text.data())
               : 0;
}

}  // namespace

bool colourScriptText(std::string_view text, bool startsInComment, const ScriptWords& words,
                      std::vector<ColourSpan>& spans)
{
    auto add = [&](size_t start, size_t length, ScriptStyle style) {
        if (length == 0)
            return;
        // Neighbours of one style are joined: "a + b" with no known names is added in five steps
        // but gives the single span {0, 5, Default}.
        if (!spans.empty() && spans.back().style == style && spans.back().start + spans.back().length == start)
            spans.back().length += length;
        else
            spans.push_back({start, length, style});
    };
    const size_t size = text.size();
    size_t i = 0;
    if (startsInComment) {
        const size_t end = text.find("*/");
        if (end == std::string_view::npos) {
            add(0, size, ScriptStyle::Comment);
            return true;
        }
        add(0, end + 2, ScriptStyle::Comment);
        i = end + 2;
    }
    while (i < size) {
        const char c = text[i];
        const char next = i + 1 < size ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            const size_t end = text.find('\n', i);
            const size_t stop = end == std::string_view::npos ? size : end;
            add(i, stop - i, ScriptStyle::Comment);
            i = stop;
        } else if (c == '/' && next == '*') {
            const size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) {
                add(i, size - i, ScriptStyle::Comment);
                return true;
            }
            add(i, end + 2 - i, ScriptStyle::Comment);
            i = end + 2;
        } else if (c == '"' || c == '\'') {
            // An unclosed quote runs to the end of its line.
            size_t stop = i + 1;
            // Only the quote character that opened the string closes it, so "it's" is one string
            // of 6 bytes; a backslash has no special meaning.
            while (stop < size && text[stop] != c && text[stop] != '\n')
                ++stop;
            if (stop < size && text[stop] == c)
                ++stop;
            add(i, stop - i, ScriptStyle::String);
            i = stop;
        } else if (c == '0' && (next == 'x' || next == 'X')) {
            // Takes the prefix alone and leaves the rest to the next turns: 0x1F gives 0x as
            // Default, 1 as Number and F as a word.
            add(i, 2, ScriptStyle::Default);
            i += 2;
        } else if (isDigit(c) || (c == '.' && isDigit(next))) {
            const size_t length = numberLength(text.substr(i));
            add(i, length ? length : 1, length ? ScriptStyle::Number : ScriptStyle::Default);
            i += length ? length : 1;
        } else if (isWordStart(c) || (c == '#' && isWordStart(next))) {
            const size_t wordStart = c == '#' ? i + 1 : i;
            size_t stop = wordStart;
            while (stop < size && isWordChar(text[stop]))
                ++stop;
            const std::string_view word = text.substr(wordStart, stop - wordStart);
            ScriptStyle style = ScriptStyle::Default;
            // The lookup gets the word without its "#", while the span includes it. For other
            // words the order decides: a name that is both built-in and a keyword is coloured as
            // built-in.
            if (c == '#')
                style = knows(words.isKeyword, word) ? ScriptStyle::Directive : ScriptStyle::Default;
            else if (knows(words.isBuiltin, word))
                style = ScriptStyle::Builtin;
            else if (knows(words.isKeyword, word))
                style = ScriptStyle::Keyword;
            else if (knows(words.isScriptFunction, word))
                style = ScriptStyle::Function;
            add(i, stop - i, style);
            i = stop;
        } else {
            add(i, 1, ScriptStyle::Default);
            ++i;
        }
    }
    return false;
}

}  // namespace movalt::ide
