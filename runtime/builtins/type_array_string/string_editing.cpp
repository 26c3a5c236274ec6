// CharPos, Left, Right, SubString, StrUpr and StrLwr: finding in, cutting and mapping texts.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "platform/text.h"
#include "runtime/builtins/type_array_string.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/direct_results.h"

using movalt::values::makeValue;

namespace movalt::runtime::builtins {

namespace {

// The first String argument, null after the argument error.
CString* stringArgument(XUserFunction* node, int32_t needed)
{
    if (!registeredWith(node, needed)) return nullptr;
    auto* s = static_cast<CString*>(argumentOf(node, 0, CType::StringCode));
    if (!s) wrongArgument(node);
    return s;
}

// The character CharPos looks for: a Number's low byte, a String's first character (its terminator
// when empty), a blank for Nil, and for any other class the terminator, which no text holds.
char soughtCharacter(const CType& c)
{
    switch (c.TypeCode()) {
    case CType::NumberCode: return static_cast<char>(static_cast<const CLong&>(c).value() & 0xFF);
    case CType::StringCode: {
        const std::string_view text = static_cast<const CString&>(c).text();
        return text.empty() ? '\0' : text.front();
    }
    case CType::NilCode: return ' ';
    default: return '\0';
    }
}

// Maps the characters of the String's text in place, then gives that text as the kept result.
int mapCase(XUserFunction* node, char (*map)(char))
{
    CString* s = stringArgument(node, 1);
    if (!s) return 1;
    // The text's length is taken while the String still knows it: writing its bytes forgets it. A
    // mapped character is never a NUL, so the text keeps its length.
    const size_t length = s->text().size();
    auto* characters = static_cast<char*>(s->data());
    std::transform(characters, characters + length, characters, map);
    node->ResultAs<CString>(CType::StringCode, "").setText(std::string_view(characters, length));
    return 0;
}

// Start and length are held to the stored characters: a start before the text counts from its
// first character, and no more characters are taken than there are from the start on.
std::string_view substringOf(std::string_view bytes, int32_t start, int32_t length)
{
    const size_t from = std::clamp<int64_t>(start, 0, static_cast<int64_t>(bytes.size()));
    const size_t count = std::clamp<int64_t>(length, 0, static_cast<int64_t>(bytes.size() - from));
    return bytes.substr(from, count);
}

}  // namespace

int CharPos(XUserFunction* node)
{
    CString* s = stringArgument(node, 2);
    if (!s) return 1;
    const CType* c = argumentOf(node, 1);
    if (!c) return wrongArgument(node);
    node->ResultAs<CLong>(CType::NumberCode).setValue(s->CharPos(soughtCharacter(*c)));
    return 0;
}

bool CharPosDirect(XUserFunction&, const CType* const* arguments, values::ValueRef<CType>& result)
{
    if (arguments[0]->TypeCode() != CType::StringCode) return false;
    return giveNumber(static_cast<const CString*>(arguments[0])->CharPos(soughtCharacter(*arguments[1])), result);
}

// The argument loses its leading blanks; the result is its text without blanks at either end.
int Left(XUserFunction* node)
{
    CString* s = stringArgument(node, 1);
    if (!s) return 1;
    s->left('\0');
    node->SetResult(makeValue<CString>(s->text()));
    return 0;
}

// Right-justifying a text over its trailing blanks would fill its front with terminators and so
// give an empty text; the text comes back as it is, as it always did for texts that scripts make.
int Right(XUserFunction* node)
{
    CString* s = stringArgument(node, 1);
    if (!s) return 1;
    node->SetResult(makeValue<CString>(s->text()));
    return 0;
}

int SubString(XUserFunction* node)
{
    CString* s = stringArgument(node, 3);
    if (!s) return 1;
    const auto* start = static_cast<const CLong*>(argumentOf(node, 1, CType::NumberCode));
    const auto* length = static_cast<const CLong*>(argumentOf(node, 2, CType::NumberCode));
    if (!start || !length) return wrongArgument(node);
    // The kept result's String takes the text, without a new String at every call.
    node->ResultAs<CString>(CType::StringCode, "").setText(substringOf(s->bytes(), start->value(), length->value()));
    return 0;
}

bool SubStringText(const CType* const* arguments, functions::TextRoom&, std::string_view& text)
{
    // A counted string's bytes may hold NULs, which a text String would end at: left to the callback.
    const CType* s = arguments[0];
    if (s->TypeCode() != CType::StringCode || !static_cast<const CString*>(s)->isText() ||
        arguments[1]->TypeCode() != CType::NumberCode || arguments[2]->TypeCode() != CType::NumberCode)
        return false;
    // A text string's bytes are its text, whose length it mostly knows.
    text = substringOf(static_cast<const CString*>(s)->text(), static_cast<const CLong*>(arguments[1])->value(),
                       static_cast<const CLong*>(arguments[2])->value());
    return true;
}

bool SubStringDirect(XUserFunction& native, const CType* const* arguments, values::ValueRef<CType>& result)
{
    functions::TextRoom unused;
    std::string_view text;
    return SubStringText(arguments, unused, text) && giveText(native, text, result);
}

int StrUpr(XUserFunction* node)
{
    return mapCase(node, platform::toUpperAscii);
}

int StrLwr(XUserFunction* node)
{
    return mapCase(node, platform::toLowerAscii);
}

}  // namespace movalt::runtime::builtins
