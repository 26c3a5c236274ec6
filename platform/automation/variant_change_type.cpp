// The coercion rules between automation value types (the automation library's change of type).

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/automation/ole_date.h"
#include "platform/automation/safe_array.h"
#include "platform/automation/variant.h"
#include "platform/text.h"

namespace movalt::automation {

namespace {

struct Range {
    long double min;
    long double max;
};

// The integer types with the values each holds.
std::optional<Range> integerRange(VarType type)
{
    switch (type) {
    case VT_I1: return Range{-128.0L, 127.0L};
    case VT_I2: return Range{-32768.0L, 32767.0L};
    case VT_I4:
    case VT_INT: return Range{-2147483648.0L, 2147483647.0L};
    case VT_I8: return Range{-9223372036854775808.0L, 9223372036854775807.0L};
    case VT_UI1: return Range{0.0L, 255.0L};
    case VT_UI2: return Range{0.0L, 65535.0L};
    case VT_UI4:
    case VT_UINT: return Range{0.0L, 4294967295.0L};
    case VT_UI8: return Range{0.0L, 18446744073709551615.0L};
    default: return std::nullopt;
    }
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A whole text read as a number, integers exactly.
std::optional<long double> parseNumber(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const char* end = text.data() + text.size();
    int64_t integer = 0;
    auto result = std::from_chars(text.data(), end, integer);
    if (result.ec == std::errc() && result.ptr == end) return static_cast<long double>(integer);
    double real = 0.0;
    result = std::from_chars(text.data(), end, real);
    if (result.ec == std::errc() && result.ptr == end) return real;
    return std::nullopt;
}

std::string integerText(VarType type, int64_t value)
{
    if (type == VT_UI8) return std::to_string(static_cast<uint64_t>(value));
    return std::to_string(value);
}

std::string realText(double value, int digits)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string currencyText(int64_t tenThousandths)
{
    const bool negative = tenThousandths < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(tenThousandths) : tenThousandths;
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
    uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

}  // namespace

HRESULT Variant::changeType(VarType target)
{
    if (isByReference()) {
        Variant value(*payload_.reference);
        const HRESULT result = value.changeType(target);
        if (!failed(result)) *this = std::move(value);
        return result;
    }
    if (target == type_) return S_OK;
    const VarType element = elementTypeOf(target);
    const bool arrayType = target == (VT_ARRAY | element) && isArrayElementType(element);
    if (!isScalarType(target) && !arrayType) return DISP_E_BADVARTYPE;
    if (target == VT_EMPTY) {
        clear();
        return S_OK;
    }
    if (isArray() || (target & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
    if (target == VT_NULL) {
        if (type_ != VT_EMPTY) return DISP_E_TYPEMISMATCH;
        *this = null();
        return S_OK;
    }
    if (type_ == VT_NULL || type_ == VT_ERROR || target == VT_ERROR || target == VT_DISPATCH)
        return DISP_E_TYPEMISMATCH;
    if (type_ == VT_DISPATCH || type_ == VT_UNKNOWN) {
        if (target != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
        type_ = VT_UNKNOWN;
        return S_OK;
    }
    if (target == VT_UNKNOWN) return DISP_E_TYPEMISMATCH;

    if (target == VT_BSTR) {
        std::string text;
        switch (type_) {
        case VT_EMPTY: break;
        case VT_R4: text = realText(payload_.real, 7); break;
        case VT_R8: text = realText(payload_.real, 15); break;
        case VT_CY: text = currencyText(payload_.integer); break;
        case VT_BOOL: text = payload_.integer != 0 ? "-1" : "0"; break;
        case VT_DATE:
            if (!(payload_.real >= oleDateMin && payload_.real < oleDateEnd)) return DISP_E_OVERFLOW;
            text = oleDateText(payload_.real);
            break;
        default: text = integerText(type_, payload_.integer); break;
        }
        *this = fromText(text);
        return S_OK;
    }

    // Every other target is a number: first the exact value of the source.
    long double value = 0.0L;
    switch (type_) {
    case VT_EMPTY: break;
    case VT_R4:
    case VT_R8:
    case VT_DATE: value = payload_.real; break;
    case VT_CY: value = payload_.integer / 10000.0L; break;
    case VT_UI8: value = static_cast<long double>(static_cast<uint64_t>(payload_.integer)); break;
    case VT_BSTR: {
        std::optional<long double> parsed;
        if (target == VT_DATE) parsed = parseOleDateText(trimmed(*payload_.text));
        if (!parsed && target == VT_BOOL) {
            const auto word = trimmed(*payload_.text);
            if (platform::equalsNoCase(word, "true")) parsed = -1.0L;
            if (platform::equalsNoCase(word, "false")) parsed = 0.0L;
        }
        if (!parsed) parsed = parseNumber(*payload_.text);
        if (!parsed) return DISP_E_TYPEMISMATCH;
        value = *parsed;
        break;
    }
    default: value = static_cast<long double>(payload_.integer); break;
    }

    if (target == VT_BOOL) {
        *this = fromBool(value != 0.0L);
        return S_OK;
    }
    if (target == VT_R4) {
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return DISP_E_OVERFLOW;
        *this = fromReal(VT_R4, static_cast<double>(value));
        return S_OK;
    }
    if (target == VT_R8) {
        *this = fromReal(VT_R8, static_cast<double>(value));
        return S_OK;
    }
    if (target == VT_DATE) {
        if (!(value >= oleDateMin && value < oleDateEnd)) return DISP_E_OVERFLOW;
        *this = fromReal(VT_DATE, static_cast<double>(value));
        return S_OK;
    }
    // Integers and currency round half to even, as the processor's default rounding does.
    if (target == VT_CY) {
        const long double scaled = std::nearbyint(value * 10000.0L);
        if (!(scaled >= -9223372036854775808.0L && scaled <= 9223372036854775807.0L)) return DISP_E_OVERFLOW;
        *this = fromCurrency(static_cast<int64_t>(scaled));
        return S_OK;
    }
    const auto range = integerRange(target);
    const long double rounded = std::nearbyint(value);
    if (!(rounded >= range->min && rounded <= range->max)) return DISP_E_OVERFLOW;
    const int64_t integer = target == VT_UI8 ? static_cast<int64_t>(static_cast<uint64_t>(rounded))
                                             : static_cast<int64_t>(rounded);
    *this = fromInteger(target, integer);
    return S_OK;
}

}  // namespace movalt::automation
