#pragma once

#include <cstdint>

namespace movalt::automation {

// The type codes of automation values, with the numbers that servers and type information use.
enum VarType : uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_CARRAY = 28,
    VT_USERDEFINED = 29,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
};

inline constexpr VarType operator|(VarType a, VarType b)
{
    return static_cast<VarType>(static_cast<uint16_t>(a) | static_cast<uint16_t>(b));
}

// The element type of an array type (VT_ARRAY | VT_R8 gives VT_R8).
inline constexpr VarType elementTypeOf(VarType type)
{
    return static_cast<VarType>(type & 0x0FFF);
}

// The types of the single values that a Variant holds.
inline constexpr bool isScalarType(VarType type)
{
    return type <= VT_UINT && type != VT_VARIANT && type != VT_DECIMAL && type != 15;
}

// The element types of safe arrays: the scalar types that hold a value, and VT_VARIANT.
inline constexpr bool isArrayElementType(VarType type)
{
    return (isScalarType(type) && type > VT_NULL) || type == VT_VARIANT;
}

// Automation booleans: true is all bits set.
inline constexpr int16_t VARIANT_TRUE = -1;
inline constexpr int16_t VARIANT_FALSE = 0;

}  // namespace movalt::automation
