#pragma once

#include <string>
#include <string_view>

// Numbers as text in the forms that scripts, value printing and text files use, with '.' as the
// decimal point whatever the process locale.
namespace movalt::number_formats {

// The value with the given count of significant digits in the C library's general form, as its
// gcvt writes it: "1500", "0.0001", "1.2346e+05", "1e+10". A count below 1 counts as 1.
std::string formatSignificant(double value, int digits);

// The number at the start of a text, as the C library's atof reads it: leading blanks skipped, an
// optional sign, the longest decimal number (or inf, nan) that follows; 0.0 when there is none.
double parseLeadingReal(std::string_view text);

}  // namespace movalt::number_formats
