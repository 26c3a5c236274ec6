#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers in the text formats of trials, with '.' as the decimal point whatever the locale that a
// Qt program set for the process.
namespace movalt::data {

// The value as the C library's "%g" writes it (digits significant digits, 1 to 17): "1e-05",
// "inf", "-nan".
void appendGeneral(std::string& out, double value, int digits = 6);
std::string formatGeneral(double value, int digits = 6);

// The number at the start of a text, as atof reads it: leading blanks skipped, an optional sign,
// the longest decimal number (or inf, nan) that follows; infinity for one too large for a double;
// 0.0 when there is none. parsed tells whether a number was there.
double leadingReal(std::string_view text, bool* parsed = nullptr);
// The integer at the start of a text, as atoi reads it, held to the 32-bit range; 0 when there is
// none.
int32_t leadingInteger(std::string_view text, bool* parsed = nullptr);

}  // namespace movalt::data
