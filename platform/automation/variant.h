#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/hresult.h"
#include "platform/automation/var_type.h"

namespace movalt::automation {

class IUnknown;
class SafeArray;

// An automation value: a type code and its payload, copied deeply (an array is copied with its
// elements, an object gains a reference). Strings are the engine's bytes (UTF-8 by convention)
// and pass unchanged. Dates are days since 30 December 1899, the time of day as the fraction.
// Booleans hold VARIANT_TRUE (-1) or VARIANT_FALSE (0).
class Variant {
public:
    Variant() noexcept = default;
    ~Variant();
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;

    static Variant null();
    // The integer types (VT_I1 to VT_UINT) and VT_ERROR; the value is cut to the type's width.
    static Variant fromInteger(VarType type, int64_t value);
    static Variant fromI4(int32_t value) { return fromInteger(VT_I4, value); }
    // VT_R4 (the value rounded to single precision), VT_R8 or VT_DATE.
    static Variant fromReal(VarType type, double value);
    static Variant fromR8(double value) { return fromReal(VT_R8, value); }
    static Variant fromBool(bool value);
    // VT_CY: the amount in ten-thousandths.
    static Variant fromCurrency(int64_t tenThousandths);
    static Variant fromText(std::string_view text);
    // VT_ARRAY with the array's element type; the value takes the array over.
    static Variant fromArray(SafeArray&& array);
    // VT_UNKNOWN or VT_DISPATCH; adds a reference to a non-null object.
    static Variant fromObject(VarType type, IUnknown* object);
    // VT_BYREF | VT_VARIANT: a by-reference argument, through which a callee reads and replaces
    // the caller's value. It owns nothing: copies refer to the same value, which must outlive them.
    static Variant byReference(Variant& target);
    // An optional argument that the caller leaves out: VT_ERROR holding DISP_E_PARAMNOTFOUND.
    static Variant missing() { return fromInteger(VT_ERROR, DISP_E_PARAMNOTFOUND); }

    VarType type() const { return type_; }
    bool isArray() const { return (type_ & (VT_ARRAY | VT_BYREF)) == VT_ARRAY; }
    bool isByReference() const { return (type_ & VT_BYREF) != 0; }
    bool isMissing() const { return type_ == VT_ERROR && integer() == DISP_E_PARAMNOTFOUND; }
    // The value a by-reference value refers to (null for any other value).
    Variant* referenced() const { return isByReference() ? payload_.reference : nullptr; }
    // The value itself, or the one it refers to.
    const Variant& dereferenced() const { return isByReference() ? *payload_.reference : *this; }

    // The payload, read as the type says: integer() for the integer types, VT_BOOL and VT_ERROR
    // (a VT_UI8 above INT64_MAX comes back as its two's-complement pattern); real() for VT_R4,
    // VT_R8 and VT_DATE; currency() for VT_CY; text() for VT_BSTR; array() for arrays; object()
    // for VT_UNKNOWN and VT_DISPATCH. Reading another payload than the type's gives 0 or empty.
    int64_t integer() const;
    double real() const;
    int64_t currency() const { return type_ == VT_CY ? payload_.integer : 0; }
    const std::string& text() const;
    const SafeArray& array() const;
    SafeArray& array();
    IUnknown* object() const;

    // Converts the value in place to another type with the automation coercion rules: numbers
    // round half to even into integers, true is -1, texts are read and written with '.' as decimal
    // point and dates as M/D/YYYY. On failure (DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW,
    // DISP_E_BADVARTYPE) the value is unchanged.
    HRESULT changeType(VarType target);

    // The conversions that the engine applies to the values that servers hand back. They follow
    // changeType except that a boolean becomes 1 or 0 as an integer and any nonzero number becomes
    // true; a value that cannot be converted, an empty one included, throws
    // AutomationException(AutomationException::cannotConvert).
    int32_t toInt32() const;
    int16_t toInt16() const;
    uint8_t toUInt8() const;
    double toDouble() const;
    float toFloat() const;
    bool toBool() const;
    std::string toText() const;
    double toDate() const;

private:
    void clear() noexcept;
    void copyFrom(const Variant& other);
    Variant converted(VarType target) const;

    union Payload {
        int64_t integer;
        double real;
        std::string* text;
        SafeArray* array;
        IUnknown* object;
        Variant* reference;
    };

    VarType type_ = VT_EMPTY;
    Payload payload_{0};
};

}  // namespace movalt::automation
