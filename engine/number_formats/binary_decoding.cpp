#include "engine/number_formats/binary_decoding.h"

#include <bit>

namespace movalt::number_formats {

namespace {

uint32_t pattern(uint8_t highest, uint8_t high, uint8_t low, uint8_t lowest)
{
    return static_cast<uint32_t>(highest) << 24 | static_cast<uint32_t>(high) << 16 |
           static_cast<uint32_t>(low) << 8 | lowest;
}

float ieeeSingle(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

// DEC F-float: two little-endian 16-bit halves, the high half first. Its layout is the IEEE one
// with an exponent larger by 2, so lowering the exponent by 2 (1 from the top byte) converts it.
// Exponents 0 and 1 have no single-precision counterpart: zero.
float decFloat(std::span<const uint8_t> p)
{
    const uint32_t bits = pattern(p[1], p[0], p[3], p[2]);
    const uint32_t exponent = (bits >> 23) & 0xFF;
    if (exponent <= 1) return 0.0f;
    return ieeeSingle(bits - 0x01000000u);
}

// Pascal's 6-byte real: byte 0 the exponent with bias 129, bytes 1 to 5 the mantissa lowest first,
// the sign in the top bit of byte 5. The two lowest mantissa bytes do not fit a single.
float real6(std::span<const uint8_t> p)
{
    const int exponent = p[0] - 2;
    if (exponent < 0) return 0.0f;
    const uint8_t sign = p[5] & 0x80;
    return ieeeSingle(pattern(static_cast<uint8_t>(sign | (exponent >> 1)),
                              static_cast<uint8_t>(((exponent & 1) << 7) | (p[5] & 0x7F)), p[4], p[3]));
}

}  // namespace

int realReadWidth(FormatCode code)
{
    switch (code) {
    case Float32:
    case SgiFloat:
    case DecFloat: return 4;
    case Float64: return 8;
    case Real6: return 6;
    default: return 0;
    }
}

int integerReadWidth(FormatCode code)
{
    switch (code) {
    case Int8:
    case UInt8: return 1;
    case Int16:
    case UInt16:
    case SgiInt: return 2;
    case Int32:
    case UInt32:
    case SgiLong: return 4;
    default: return 0;
    }
}

std::optional<double> decodeReal(FormatCode code, std::span<const uint8_t> b)
{
    const int width = realReadWidth(code);
    if (width == 0 || b.size() != static_cast<size_t>(width)) return std::nullopt;
    switch (code) {
    case Float32: return ieeeSingle(pattern(b[3], b[2], b[1], b[0]));
    case SgiFloat: return ieeeSingle(pattern(b[0], b[1], b[2], b[3]));
    case DecFloat: return decFloat(b);
    case Real6: return real6(b);
    default:
        return std::bit_cast<double>(static_cast<uint64_t>(pattern(b[7], b[6], b[5], b[4])) << 32 |
                                     pattern(b[3], b[2], b[1], b[0]));
    }
}

std::optional<int32_t> decodeInteger(FormatCode code, std::span<const uint8_t> b)
{
    const int width = integerReadWidth(code);
    if (width == 0 || b.size() != static_cast<size_t>(width)) return std::nullopt;
    switch (code) {
    case Int8: return static_cast<int8_t>(b[0]);
    case UInt8: return b[0];
    case Int16: return static_cast<int16_t>(b[1] << 8 | b[0]);
    case UInt16: return b[1] << 8 | b[0];
    case SgiInt: return b[0] << 8 | b[1];
    case SgiLong: return static_cast<int32_t>(pattern(b[0], b[1], b[2], b[3]));
    default: return static_cast<int32_t>(pattern(b[3], b[2], b[1], b[0]));
    }
}

}  // namespace movalt::number_formats
