/*
 * Reports bad calls and reads arguments for the built-in callbacks. The reporting functions also
 * return the value their caller passes on: 1 for a failed call, false where registeredWith needs a
 * truth value. The argument lookups report nothing and answer null instead.
 */
#include "runtime/builtins/callback_contract.h"

#include <vector>

#include "engine/messages.h"
#include "engine/run_time_errors.h"

namespace movalt::runtime::builtins {

int wrongArgument(XUserFunction* node)
{
    _RunTimeErrorFunction("Wrong type or number of argument", node->GetName());
    return 1;
}

bool tooFewRegistered(XUserFunction* node)
{
    _RunTimeErrorFunction("Wrong number of argument", node->GetName());
    return false;
}

int outOfMemory(XUserFunction* node)
{
    _RunTimeErrorFunction(movalt::engine::message(movalt::engine::Message::OutOfMemory), node->GetName());
    return 1;
}

CType* passedArgument(XUserFunction* node, int32_t index)
{
    return index < node->PassedCount() ? node->Arg(index) : nullptr;
}

CType* argumentOfType(XUserFunction* node, int32_t index, int32_t typeCode)
{
    CType* argument = passedArgument(node, index);
    return argument && argument->TypeCode() == typeCode ? argument : nullptr;
}

void giveNil(XUserFunction* node)
{
    if (!node->Result()) node->SetResult(values::makeValue<CNil>());
}

std::string printedText(const CType& value, int maxLength)
{
    // One byte more than maxLength leaves room for the terminator: 259 gives a buffer of 260. The
    // zero fill makes the text empty if nothing is printed.
    std::vector<char> buffer(static_cast<size_t>(maxLength) + 1, '\0');
    value.printstr(buffer.data(), maxLength + 1);
    return std::string(buffer.data());
}

}  // namespace movalt::runtime::builtins
