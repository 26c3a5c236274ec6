#pragma once

#include <string>

// A value as text for the user's locale, for numbers handed to other programs: digits significant
// digits, then shown with digits decimals and the decimal separator of the user's LC_NUMERIC
// locale. Magnitudes below 1e-10 are written as 0; values that only an exponent can show keep it.
std::string ExportStringValue(double value, int digits);
