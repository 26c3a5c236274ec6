#pragma once

#include <string>
#include <string_view>

namespace movalt::platform {

// Case folding of the ASCII letters only: names in scripts, settings and files compare this way
// whatever the locale, and bytes above 0x7F are left as they are.
inline char toLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
inline char toUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool equalsNoCase(std::string_view a, std::string_view b);
// <0, 0 or >0 as a sorts before, with or after b when case is ignored.
int compareNoCase(std::string_view a, std::string_view b);
std::string lowerAscii(std::string_view text);
std::string upperAscii(std::string_view text);

}  // namespace movalt::platform

namespace movalt::platform {

// At most maxBytes bytes of text, cut before a partial UTF-8 sequence: for texts that go into
// fixed-width fields and buffers.
std::string_view boundedText(std::string_view text, size_t maxBytes);
// The first count characters of a UTF-8 text: fields that hold so many characters of the code
// page a file was written in.
std::string_view firstCharacters(std::string_view text, size_t count);
// Copies text into a buffer of size bytes (NUL included), bounded as above; nothing when size is 0.
void copyBounded(char* buffer, size_t size, std::string_view text);
// A path as a command line gives it, without one closing and one opening double quote.
std::string unquotedPath(std::string path);
// Whether the text holds a control character (which would break a line, a name or a file format).
bool holdsControlCharacter(std::string_view text);

}  // namespace movalt::platform
