#include "engine/number_formats/binary_decoding.h"

#include <bit>

#include "data/processor_formats.h"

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
    case SgiFloat: return SGIToFloat(b.data());
    case DecFloat: return DecToFloat(b.data());
    case Real6: return PascalToFloat(b.data());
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
    case SgiLong: return SGIToLong(b.data());
    default: return static_cast<int32_t>(pattern(b[3], b[2], b[1], b[0]));
    }
}

}  // namespace movalt::number_formats
