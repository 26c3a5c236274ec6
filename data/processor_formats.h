#pragma once

#include <cstdint>

// Numbers as the three processor families of motion files store them. Processor codes: 1 Intel
// (little-endian IEEE), 2 DEC (VAX F-float in two little-endian words, high word first), 3 SGI/MIPS
// (big-endian IEEE). Any other code converts floats to 0.0 and leaves integers unchanged. Every
// pointer points at the bytes as they lie in the file.

namespace movalt::data {
inline constexpr int32_t processorIntel = 1;
inline constexpr int32_t processorDec = 2;
inline constexpr int32_t processorSgi = 3;
}  // namespace movalt::data

float SGIToFloat(const unsigned char* p);
int32_t SGIToLong(const unsigned char* p);
int16_t SGIToInt16(const unsigned char* p);
// A DEC F-float as an IEEE single; exponents too small for a normal single (the DEC zero and
// "dirty zero" among them) give 0.0.
float DecToFloat(const unsigned char* p);
float C3DToFloat(const unsigned char* p, int32_t proc);
// The four bytes w1 low, w1 high, w2 low, w2 high: two 16-bit words read from the file in order.
float C3DToFloat(uint16_t w1, uint16_t w2, int32_t proc);
// The word in the processor's byte order, 0 .. 65535; callers storing it in a signed 16-bit field
// recover the sign.
uint32_t C3DToInt(uint16_t w, int32_t proc);
// The four-character text a low, a high, b low, b high, and a terminator: out holds 5 bytes.
void uint2str(char* out, uint16_t a, uint16_t b);
// The upper and lower 16 bits of the IEEE pattern of f.
void FloatToWord(uint16_t& high, uint16_t& low, float f);
// A 6-byte real (exponent bias 129, sign in the top bit of byte 5) as an IEEE single; the two
// lowest mantissa bytes are dropped and exponents below a normal single give 0.0.
float PascalToFloat(const unsigned char* p);
