#include "data/name_trim.h"

namespace movalt::data {

std::string_view trimNameEnd(std::string_view text)
{
    while (!text.empty() && static_cast<signed char>(text.back()) <= 32) text.remove_suffix(1);
    return text;
}

std::string_view trimName(std::string_view text)
{
    while (!text.empty() && static_cast<signed char>(text.front()) <= 32) text.remove_prefix(1);
    return trimNameEnd(text);
}

}  // namespace movalt::data
