#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace movalt::ide {

// The styles of the script language's colouring; the numbers are QScintilla style numbers.
enum class ScriptStyle : int {
    Default = 0,
    Builtin = 1,    // registered built-in and extension functions
    Keyword = 2,
    Comment = 3,
    Plain = 4,      // the whole of a plain-text document
    Number = 5,
    String = 6,
    Function = 7,   // the script's own functions
    Directive = 8,  // "#" directly followed by a keyword
};

// Where the colouring finds the names it knows; an empty lookup knows no name.
struct ScriptWords {
    std::function<bool(std::string_view)> isBuiltin;
    std::function<bool(std::string_view)> isKeyword;
    std::function<bool(std::string_view)> isScriptFunction;
};

struct ColourSpan {
    size_t start;
    size_t length;
    ScriptStyle style;
};

// The styles of one stretch of text that begins inside a "/* */" comment or not. Returns whether
// the stretch ends inside such a comment, which is how the next stretch must begin.
bool colourScriptText(std::string_view text, bool startsInComment, const ScriptWords& words,
                      std::vector<ColourSpan>& spans);

}  // namespace movalt::ide
