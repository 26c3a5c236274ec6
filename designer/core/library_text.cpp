/*
 * Appends lines to the library being built and formats printf-style text into strings.
 */
#include "designer/core/library_text.h"

#include <cstdarg>
#include <cstdio>

namespace movalt::designer {

void LibraryText::line(std::string_view text)
{
    text_ += text;
    text_ += '\n';
}

std::string formatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf uses up the list it reads, so the measuring pass gets a copy and the writing pass
    // the original.
    va_list copy;
    va_copy(copy, arguments);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string result(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0) std::vsnprintf(result.data(), result.size() + 1, format, arguments);
    va_end(arguments);
    return result;
}

}  // namespace movalt::designer
