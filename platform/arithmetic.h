#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Arithmetic whose result the language defines where C++ leaves it undefined: a real that does not
// fit a 32-bit integer (and NaN) becomes INT32_MIN, as it did on the processor the scripts were
// first written for, and integer division never traps.
namespace movalt::platform {

inline int32_t truncToInt32(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

inline int32_t roundToInt32(double value)
{
    return truncToInt32(std::nearbyint(value));
}

// The rounding of the scripts' number conversions: halves go toward minus infinity (2.5 gives 2,
// -2.5 gives -3). The integral neighbours pass through 32-bit integers, so beyond that range (and
// for NaN) the result is INT32_MIN.
inline int32_t roundHalfDown(double value)
{
    const int32_t below = truncToInt32(std::floor(value));
    const int32_t above = truncToInt32(std::ceil(value));
    return static_cast<double>(below) + 0.5 >= value ? below : above;
}

// Quotient and remainder with INT32_MIN / -1 = INT32_MIN and INT32_MIN % -1 = 0. Division by zero
// is the caller's to report; here it gives 0.
inline int32_t divInt32(int32_t a, int32_t b)
{
    if (b == 0) return 0;
    if (b == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
    return a / b;
}

inline int32_t modInt32(int32_t a, int32_t b)
{
    if (b == 0 || b == -1) return 0;
    return a % b;
}

// Wrapping two's-complement sums and products, as 32-bit registers compute them.
inline int32_t addInt32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t subInt32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t mulInt32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t negInt32(int32_t a)
{
    return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}

}  // namespace movalt::platform
