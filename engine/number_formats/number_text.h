#pragma once

#include <string>

// Numbers printed in the forms that scripts, value printing and text files use, with '.' as the
// decimal point whatever the process locale (reading them back: data/number_text.h).
namespace movalt::number_formats {

// The value with the given count of significant digits in the C library's general form, as its
// gcvt writes it: "1500", "0.0001", "1.2346e+05", "1e+10". A count below 1 counts as 1.
std::string formatSignificant(double value, int digits);

}  // namespace movalt::number_formats
