// SizeOf, TypeOf, Empty, Str and ToClipboard: what the value classes tell of any value.
#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "runtime/builtins/type_array_string.h"
#include "runtime/builtins/callback_contract.h"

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

}  // namespace

// A Nil has a size of one byte for the binary forms, but holds nothing.
int SizeOf(XUserFunction* node)
{
    const CType* v = anyArgument(node);
    if (!v) return 1;
    node->ResultAs<CLong>(CType::NumberCode).setValue(v->TypeCode() == CType::NilCode ? 0 : v->size());
    return 0;
}

int TypeOf(XUserFunction* node)
{
    const CType* v = anyArgument(node);
    if (!v) return 1;
    auto& result = node->ResultAs<CString>(CType::StringCode, "");
    const char* name = v->TypeName();
    // A loop over values of one type asks for the same name again and again: it is there already.
    if (!result.isText() || !(result == name)) result.setText(name);
    return 0;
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

int ToClipboard(XUserFunction* node)
{
    const CType* v = anyArgument(node);
    if (!v) return 1;
    node->ResultAs<CBool>(CType::BoolCode).setValue(v->ToClipBoard() ? 1 : 0);
    return 0;
}

}  // namespace movalt::runtime::builtins
