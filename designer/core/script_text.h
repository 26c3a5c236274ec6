#pragma once

#include <string>
#include <string_view>

namespace movalt::designer {

// Whether a text may stand as a name in a script: a letter or '_', then letters, digits and '_'.
bool isScriptIdentifier(std::string_view text);

// The text as a string literal of the script language, which has no escapes: between single
// quotes, or double quotes when the text holds a single quote, the pieces joined with '+' when it
// holds both. Line breaks and other control characters become blanks, so that a literal never
// spans lines, and each piece stays within the lexer's limit.
std::string scriptLiteral(std::string_view text);

}  // namespace movalt::designer
