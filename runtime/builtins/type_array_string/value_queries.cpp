// SizeOf, TypeOf, Empty, Str and ToClipboard: what the value classes tell of any value.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/functions/value_size.h"
#include "engine/tree/value_assignment.h"
#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "runtime/builtins/type_array_string.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/direct_results.h"

namespace movalt::runtime::builtins {

namespace {

// The one argument of any class, null after the argument error.
const CType* anyArgument(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return nullptr;
    const CType* v = argumentOf(node, 0);
    if (!v) wrongArgument(node);
    return v;
}

// The String of each type's name, made once for every TypeOf.
const values::ValueRef<CType>& typeNameString(int32_t code)
{
    static const auto names = [] {
        std::array<values::ValueRef<CType>, CType::ControllerCode + 2> made;
        for (int32_t i = 0; i < static_cast<int32_t>(made.size()); ++i)
            made[static_cast<size_t>(i)] = values::makeValue<CString>(std::string_view(CType::typeName(i)));
        return made;
    }();
    const bool known = code >= 0 && code <= CType::ControllerCode;
    return names[static_cast<size_t>(known ? code : CType::ControllerCode + 1)];
}

}  // namespace

int SizeOf(XUserFunction* node)
{
    const CType* v = anyArgument(node);
    if (!v) return 1;
    node->ResultAs<CLong>(CType::NumberCode).setValue(functions::sizeOfValue(*v));
    return 0;
}

bool SizeOfDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    return giveNumber(functions::sizeOfValue(argument), result);
}

int TypeOf(XUserFunction* node)
{
    const CType* v = anyArgument(node);
    if (!v) return 1;
    // A loop over values of one type asks for the same name again and again: the result is the
    // name's String already. The call takes a copy of it, so the String is never changed.
    const values::ValueRef<CType>& name = typeNameString(v->TypeCode());
    if (node->Result() != name.get()) node->SetResult(name);
    return 0;
}

bool TypeOfDirect(XUserFunction&, const CType& argument, values::ValueRef<CType>& result)
{
    tree::assignValue(result, typeNameString(argument.TypeCode()).get());
    return true;
}

int Empty(XUserFunction* node)
{
    const CType* v = anyArgument(node);
    if (!v) return 1;
    node->ResultAs<CBool>(CType::BoolCode).setValue(v->empty() ? 1 : 0);
    return 0;
}

int Str(XUserFunction* node)
{
    const CType* v = anyArgument(node);
    if (!v) return 1;
    node->ResultAs<CString>(CType::StringCode, "").setText(v->s());
    return 0;
}

bool StrText(const CType* const* arguments, functions::TextRoom& room, std::string_view& text)
{
    // A number's digits, the commonest Str, need neither the shared text buffer nor a copy of it.
    const CType& argument = *arguments[0];
    if (argument.TypeCode() == CType::NumberCode) {
        text = static_cast<const CLong&>(argument).decimal(std::span<char, 32>(room).first<12>());
        return true;
    }
    if (argument.TypeCode() == CType::RealCode) {
        text = static_cast<const CDouble&>(argument).decimal(room);
        return true;
    }
    return false;
}

bool StrDirect(XUserFunction& native, const CType& argument, values::ValueRef<CType>& result)
{
    const CType* const arguments[] = {&argument};
    functions::TextRoom digits;
    std::string_view text;
    if (StrText(arguments, digits, text)) return giveText(native, text, result);
    // A String's text is written into the result from where it lies, not through a copy of it.
    if (argument.TypeCode() == CType::StringCode)
        return giveText(native, static_cast<const CString&>(argument).shownText(), result);
    const std::string shown = argument.s();
    return giveText(native, shown, result);
}

int ToClipboard(XUserFunction* node)
{
    const CType* v = anyArgument(node);
    if (!v) return 1;
    node->ResultAs<CBool>(CType::BoolCode).setValue(v->ToClipBoard() ? 1 : 0);
    return 0;
}

}  // namespace movalt::runtime::builtins
