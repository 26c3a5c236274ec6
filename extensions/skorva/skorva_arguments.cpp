/*
 * Converts between the script engine's values and C++ types for the dialog functions. The readers
 * go through typedArgument and hand back an empty optional or null when it yields nothing, so a
 * caller can stop at the first bad argument. The give functions set the node's result in place and
 * return 0, so a callback can end with one of them.
 */
#include "extensions/skorva/skorva_arguments.h"

#include <algorithm>
#include <vector>

#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "extensions/skeleton/module_arguments.h"

namespace movalt::skorva {

using extensions::typedArgument;

std::optional<int32_t> numberAt(XUserFunction* node, int32_t i)
{
    const auto* value = static_cast<const CLong*>(typedArgument(node, i, CType::NumberCode));
    if (!value) return std::nullopt;
    return value->value();
}

// Reads x, y, width and height in that order and stops at the first that is no Number, leaving the
// later ones unread. Values beyond the bound are cut, not refused: 5000000 becomes 1000000.
std::optional<Box> boxAt(XUserFunction* node, int32_t first)
{
    int32_t values[4];
    for (int32_t i = 0; i < 4; ++i) {
        const auto value = numberAt(node, first + i);
        if (!value) return std::nullopt;
        values[i] = std::clamp(*value, -largestCoordinate, largestCoordinate);
    }
    return Box{values[0], values[1], values[2], values[3]};
}

std::optional<std::string> textAt(XUserFunction* node, int32_t i)
{
    const auto* value = static_cast<const CString*>(typedArgument(node, i, CType::StringCode));
    if (!value) return std::nullopt;
    return std::string(value->text());
}

std::optional<bool> flagAt(XUserFunction* node, int32_t i)
{
    const auto* value = static_cast<const CBool*>(typedArgument(node, i, CType::BoolCode));
    if (!value) return std::nullopt;
    return value->value() != 0;
}

CArray* arrayAt(XUserFunction* node, int32_t i)
{
    return static_cast<CArray*>(typedArgument(node, i, CType::ArrayCode));
}

CType* valueAt(XUserFunction* node, int32_t i)
{
    if (node->PassedCount() <= i || !node->Arg(i)) {
        // Called for its error report alone; the result is not used.
        typedArgument(node, i, -1);
        return nullptr;
    }
    return node->Arg(i);
}

std::string printed(const CType& value, int32_t maxLength)
{
    if (maxLength > 0) {
        // One byte more than the limit for the closing zero: a limit of 10 gives 11 bytes. As the
        // buffer starts zeroed, a value that prints nothing yields an empty string.
        std::vector<char> buffer(static_cast<size_t>(maxLength) + 1, '\0');
        value.printstr(buffer.data(), maxLength + 1);
        return buffer.data();
    }
    // Strings are taken whole; other values print into a buffer as large as their text.
    if (value.TypeCode() == CType::StringCode) return std::string(static_cast<const CString&>(value).text());
    std::vector<char> buffer(4096, '\0');
    value.printstr(buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

void keepNil(XUserFunction* node)
{
    // A result already there is kept, whatever its type.
    if (!node->Result()) node->SetResult(values::makeValue<CNil>());
}

int giveNumber(XUserFunction* node, int32_t value)
{
    node->ResultAs<CLong>(CType::NumberCode).setValue(value);
    return 0;
}

int giveBool(XUserFunction* node, bool value)
{
    node->ResultAs<CBool>(CType::BoolCode).setValue(value ? 1 : 0);
    return 0;
}

int giveReal(XUserFunction* node, double value)
{
    node->ResultAs<CDouble>(CType::RealCode).setValue(value);
    return 0;
}

int giveText(XUserFunction* node, const std::string& value)
{
    node->ResultAs<CString>(CType::StringCode, "").setText(value);
    return 0;
}

int giveNil(XUserFunction* node)
{
    node->ResultAs<CNil>(CType::NilCode);
    return 0;
}

CArray& arrayResult(XUserFunction* node)
{
    CArray& result = node->ResultAs<CArray>(CType::ArrayCode);
    // A result object that is reused may still hold the elements of an earlier call.
    result.clear();
    return result;
}

}  // namespace movalt::skorva
