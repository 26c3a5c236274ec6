#include "data/processor_formats.h"

#include <bit>
#include <cstring>

namespace {

uint32_t littleEndian32(const unsigned char* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint32_t bigEndian32(const unsigned char* p)
{
    return uint32_t{p[3]} | uint32_t{p[2]} << 8 | uint32_t{p[1]} << 16 | uint32_t{p[0]} << 24;
}

}  // namespace

float SGIToFloat(const unsigned char* p)
{
    return std::bit_cast<float>(bigEndian32(p));
}

int32_t SGIToLong(const unsigned char* p)
{
    return static_cast<int32_t>(bigEndian32(p));
}

int16_t SGIToInt16(const unsigned char* p)
{
    return static_cast<int16_t>(p[0] << 8 | p[1]);
}

float DecToFloat(const unsigned char* p)
{
    // The two 16-bit halves are swapped against IEEE order, and DEC's exponent is 2 higher (bias 128
    // on a 0.1xxx mantissa against 127 on 1.xxx): one less in the top byte takes 2 off it. Exponents
    // 0 .. 2 would wrap or land below the normal singles.
    const uint32_t pattern = uint32_t{p[2]} | uint32_t{p[3]} << 8 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 24;
    const uint32_t exponent = (pattern >> 23) & 0xFF;
    if (exponent < 3) return 0.0f;
    return std::bit_cast<float>(pattern - 0x01000000u);
}

float C3DToFloat(const unsigned char* p, int32_t proc)
{
    switch (proc) {
    case movalt::data::processorIntel:
        return std::bit_cast<float>(littleEndian32(p));
    case movalt::data::processorDec:
        return DecToFloat(p);
    case movalt::data::processorSgi:
        return SGIToFloat(p);
    default:
        return 0.0f;
    }
}

float C3DToFloat(uint16_t w1, uint16_t w2, int32_t proc)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(w1 & 0xFF), static_cast<unsigned char>(w1 >> 8),
                                    static_cast<unsigned char>(w2 & 0xFF), static_cast<unsigned char>(w2 >> 8)};
    return C3DToFloat(bytes, proc);
}

uint32_t C3DToInt(uint16_t w, int32_t proc)
{
    if (proc == movalt::data::processorSgi) return static_cast<uint16_t>(w << 8 | w >> 8);
    return w;
}

void uint2str(char* out, uint16_t a, uint16_t b)
{
    out[0] = static_cast<char>(a & 0xFF);
    out[1] = static_cast<char>(a >> 8);
    out[2] = static_cast<char>(b & 0xFF);
    out[3] = static_cast<char>(b >> 8);
    out[4] = '\0';
}

void FloatToWord(uint16_t& high, uint16_t& low, float f)
{
    const auto pattern = std::bit_cast<uint32_t>(f);
    high = static_cast<uint16_t>(pattern >> 16);
    low = static_cast<uint16_t>(pattern & 0xFFFF);
}

float PascalToFloat(const unsigned char* p)
{
    // Bias 129 against IEEE's 127; exponents 0 .. 2 would wrap or land below the normal range.
    const unsigned exponent = p[0];
    if (exponent < 3) return 0.0f;
    const uint32_t ieeeExponent = exponent - 2;
    const uint32_t pattern = (uint32_t{p[5]} & 0x80u) << 24 | ieeeExponent << 23 | (uint32_t{p[5]} & 0x7Fu) << 16 |
                             uint32_t{p[4]} << 8 | uint32_t{p[3]};
    return std::bit_cast<float>(pattern);
}
