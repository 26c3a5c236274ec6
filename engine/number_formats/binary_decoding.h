#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/number_formats/binary_formats.h"

// The reading direction of the binary number formats: what the script file readers take from a
// file for one number, including the formats of other processors (SGI big-endian, DEC F-float,
// the 6-byte REAL6). CHAR is read as a text token, not here.
namespace movalt::number_formats {

// How many bytes one number of the format takes when read as a real (FLOAT32, FLOAT64, REAL6,
// SGIFLOAT, DECFLOAT) or as an integer (INT8 to UINT32, SGIINT, SGILONG); 0 for a format not read
// that way.
int realReadWidth(FormatCode code);
int integerReadWidth(FormatCode code);

// The number that the bytes hold; none when the format is not read that way or the byte count is
// not its width. Integers: INT8 and INT16 sign-extended, UINT8 and UINT16 zero-extended, INT32 and
// UINT32 as they are (so UINT32 above 2^31 is negative), SGIINT as 0..65535. DEC and REAL6 numbers
// whose exponent is too small for a single-precision number read as 0.0.
std::optional<double> decodeReal(FormatCode code, std::span<const uint8_t> bytes);
std::optional<int32_t> decodeInteger(FormatCode code, std::span<const uint8_t> bytes);

}  // namespace movalt::number_formats
