/*
 * Reads arguments for the automation built-ins through argumentOf: a missing or wrongly typed one
 * yields null or an empty name and no error, so a caller checks the types first or takes null as
 * nothing to do.
 */
#include "runtime/builtins/automation/automation_arguments.h"

#include "engine/automation/controller.h"
#include "engine/run_time_errors.h"
#include "engine/values/cstring.h"
#include "platform/text.h"
#include "runtime/builtins/callback_contract.h"

namespace movalt::runtime::builtins::automation {

CController* controllerArgument(XUserFunction* node)
{
    return static_cast<CController*>(argumentOf(node, 0, CType::ControllerCode));
}

std::string nameArgument(XUserFunction* node, int32_t i, int32_t limit)
{
    const CType* argument = argumentOf(node, i, CType::StringCode);
    if (!argument) return {};
    // The cut is in bytes: with limit 55, a name of 60 bytes keeps its first 55.
    return std::string(platform::boundedText(static_cast<const CString*>(argument)->text(), static_cast<size_t>(limit)));
}

CController* activeObject(XUserFunction* node)
{
    CController* object = controllerArgument(node);
    return object && object->active() ? object : nullptr;
}

void reportException(const std::exception& e)
{
    _ctRunTimeError(e.what());
}

}  // namespace movalt::runtime::builtins::automation
