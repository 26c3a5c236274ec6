#pragma once

#include <cstdint>
#include <cstring>

// Numbers of the binary trial formats, which are little-endian whatever the machine.
namespace movalt::data {

inline int16_t int16At(const uint8_t* bytes)
{
    return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
}

inline float float32At(const uint8_t* bytes)
{
    const uint32_t bits = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace movalt::data
