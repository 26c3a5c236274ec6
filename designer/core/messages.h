#pragma once

#include <string>
#include <string_view>

#include "platform/language.h"

namespace movalt::designer {

// The designer speaks French or English; the numbers are those of its settings file.
using Language = platform::Language;

inline constexpr int kMessageCount = 40;

// Message number of the designer's table in the given language; "" for a number outside it.
std::string_view message(int number, Language language);

// The message with its "%s" or "%d" replaced by the argument; a message without one (some hold it
// in one language only) is returned as it stands.
std::string messageWith(int number, Language language, std::string_view argument);

}  // namespace movalt::designer
