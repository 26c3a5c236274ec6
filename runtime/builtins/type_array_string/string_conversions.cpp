// AToL, AToF, Chr, AsciiToByte and ByteToAscii: texts to numbers and character codes, and back.
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "data/number_text.h"
#include "engine/run_time_errors.h"
#include "engine/values/cdouble.h"
#include "engine/values/civector.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "runtime/builtins/type_array_string.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/direct_results.h"

namespace movalt::runtime::builtins {

namespace {

// The one argument, of any class; null after the argument error.
const CType* oneArgument(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return nullptr;
    const CType* v = argumentOf(node, 0);
    if (!v) wrongArgument(node);
    return v;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The hexadecimal digits after a 0x prefix, as many as there are, kept to their last 32 bits (so
// 0xFFFFFFFF is -1 and longer numbers wrap instead of overflowing); 0 without digits.
int32_t hexadecimalAfterPrefix(std::string_view text)
{
    uint32_t value = 0;
    for (size_t i = 2; i < text.size() && hexDigit(text[i]) >= 0; ++i)
        value = (value << 4) | static_cast<uint32_t>(hexDigit(text[i]));
    return static_cast<int32_t>(value);
}

bool hasHexadecimalPrefix(std::string_view text)
{
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

}  // namespace

// A text that is no number gives 0; so does an argument that is no String, after a message that
// lets the call succeed.
int AToL(XUserFunction* node)
{
    const CType* s = oneArgument(node);
    if (!s) return 1;
    auto& result = node->ResultAs<CLong>(CType::NumberCode);
    if (s->TypeCode() != CType::StringCode) {
        result.setValue(0);
        _RunTimeError("Wrong type in calling AtoL");
        return 0;
    }
    const std::string_view text = static_cast<const CString*>(s)->text();
    result.setValue(hasHexadecimalPrefix(text) ? hexadecimalAfterPrefix(text) : data::leadingInteger(text));
    return 0;
}

bool AToLDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    if (argument.TypeCode() != CType::StringCode) return false;
    const std::string_view text = static_cast<const CString&>(argument).text();
    return giveNumber(hasHexadecimalPrefix(text) ? hexadecimalAfterPrefix(text) : data::leadingInteger(text), result);
}

int AToF(XUserFunction* node)
{
    const CType* s = oneArgument(node);
    if (!s) return 1;
    auto& result = node->ResultAs<CDouble>(CType::RealCode);
    if (s->TypeCode() != CType::StringCode) {
        result.setValue(0.0);
        _RunTimeError("Wrong type in calling AtoF");
        return 0;
    }
    result.setValue(data::leadingReal(static_cast<const CString*>(s)->text()));
    return 0;
}

bool AToFDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    if (argument.TypeCode() != CType::StringCode) return false;
    return giveReal(data::leadingReal(static_cast<const CString&>(argument).text()), result);
}

// Codes 1 to 254 give one character; any other Number the empty text.
int Chr(XUserFunction* node)
{
    const CType* n = oneArgument(node);
    if (!n) return 1;
    auto& result = node->ResultAs<CString>(CType::StringCode, "");
    if (n->TypeCode() != CType::NumberCode) {
        result.setText("");
        _RunTimeError("Wrong type in calling Chr");
        return 0;
    }
    const int32_t code = static_cast<const CLong*>(n)->value();
    result.setText(code > 0 && code < 255 ? std::string(1, static_cast<char>(code)) : std::string());
    return 0;
}

// Character codes as signed bytes, as the text's bytes are stored.
int AsciiToByte(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return 1;
    const auto* s = static_cast<const CString*>(argumentOf(node, 0, CType::StringCode));
    if (!s) return wrongArgument(node);
    const std::string_view bytes = s->bytes();
    try {
        auto& codes = node->ResultAs<CIVector>(CType::IVectorCode, 1);
        codes.reset(static_cast<int32_t>(bytes.size()));
        for (size_t i = 0; i < bytes.size(); ++i) codes.elements()[i] = static_cast<signed char>(bytes[i]);
    } catch (const std::bad_alloc&) {
        return outOfMemory(node);
    }
    return 0;
}

// Each element's low byte, up to the first that is 0.
int ByteToAscii(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return 1;
    const auto* v = static_cast<const CIVector*>(argumentOf(node, 0, CType::IVectorCode));
    if (!v) return wrongArgument(node);
    std::string text;
    for (int32_t i = 0; i < v->count() && v->elements(); ++i) {
        const char c = static_cast<char>(v->elements()[i] & 0xFF);
        if (c == '\0') break;
        text += c;
    }
    node->ResultAs<CString>(CType::StringCode, "").setText(text);
    return 0;
}

}  // namespace movalt::runtime::builtins
