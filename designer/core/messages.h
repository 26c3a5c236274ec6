#pragma once

#include <string_view>

namespace movalt::designer {

// The designer speaks French or English; the numbers are those of its settings file.
enum class Language { French = 0, English = 1 };

inline constexpr int kMessageCount = 40;

// Message number of the designer's table in the given language; "" for a number outside it.
std::string_view message(int number, Language language);

}  // namespace movalt::designer
