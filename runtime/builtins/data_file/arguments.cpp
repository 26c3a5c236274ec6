/*
 * Checks the script's arguments and writes the results for the data-file built-ins. A built-in
 * first calls checkArguments or frameArgument, which report a failure themselves, and returns 1
 * when they refuse. It then reads through the typed readers, which cast without looking at the
 * type code and so depend on that check having passed. The setters and emptyArrayResult write into
 * the value that the node's ResultAs hands out for the requested type.
 */
#include "runtime/builtins/data_file/arguments.h"

#include "engine/functions/native_function.h"
#include "engine/run_time_errors.h"
#include "engine/sources/source_folders.h"
#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "platform/arithmetic.h"

namespace movalt::runtime::builtins::data_file {

int wrongCount(XUserFunction*)
{
    _RunTimeError("Wrong number of argument");
    return 1;
}

int checkArguments(XUserFunction* node, std::initializer_list<int32_t> types)
{
    // Only too few arguments are refused here; extra ones pass and are not looked at. The count
    // comes first so that the loop never asks for an argument beyond it.
    if (node->ArgCount() < static_cast<int32_t>(types.size())) return wrongCount(node);
    int32_t i = 0;
    for (const int32_t type : types) {
        const CType* argument = node->Arg(i++);
        // A null argument is refused even where a negative code accepts any type, so callers may
        // dereference each checked argument.
        if (!argument || (type >= 0 && argument->TypeCode() != type)) return wrongArgument(node);
    }
    return 0;
}

bool frameArgument(XUserFunction* node, int32_t& frame)
{
    const CType* argument = node->Arg(0);
    if (!argument) {
        _RunTimeErrorFunction("Wrong number of argument", node->GetName());
        return false;
    }
    // 12.9 becomes frame 12 and -2.7 becomes -2; any lower limit is left to the caller.
    frame = movalt::platform::truncToInt32(argument->AsDouble());
    return true;
}

int32_t numberArgument(const XUserFunction* node, int32_t i)
{
    return static_cast<const CLong*>(node->Arg(i))->value();
}

double realArgument(const XUserFunction* node, int32_t i)
{
    return static_cast<const CDouble*>(node->Arg(i))->value();
}

std::string textArgument(const XUserFunction* node, int32_t i)
{
    return std::string(static_cast<const CString*>(node->Arg(i))->text());
}

std::string pathArgument(const XUserFunction* node, int32_t i)
{
    return movalt::sources::nativeSeparators(static_cast<const CString*>(node->Arg(i))->text());
}

void setBool(XUserFunction* node, bool value)
{
    node->ResultAs<CBool>(CType::BoolCode).setValue(value ? 1 : 0);
}

void setNumber(XUserFunction* node, int32_t value)
{
    node->ResultAs<CLong>(CType::NumberCode).setValue(value);
}

void setReal(XUserFunction* node, double value)
{
    node->ResultAs<CDouble>(CType::RealCode).setValue(value);
}

void setText(XUserFunction* node, std::string_view text)
{
    node->ResultAs<CString>(CType::StringCode, "").setText(text);
}

CArray& emptyArrayResult(XUserFunction* node)
{
    auto& array = node->ResultAs<CArray>(CType::ArrayCode);
    // The array may still hold the entries of an earlier call, and callers only add to it.
    array.clear();
    return array;
}

void setNil(XUserFunction* node)
{
    node->ResultAs<CNil>(CType::NilCode);
}

}  // namespace movalt::runtime::builtins::data_file
