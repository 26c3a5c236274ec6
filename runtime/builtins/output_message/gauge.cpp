// CreateGauge, UpdateGauge and DeleteGauge: the progress dialog of the main library.
#include <string>

#include "engine/host_link.h"
#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "platform/gauge.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/output_message.h"

namespace movalt::runtime::builtins {

namespace {

// Used when the second argument of CreateGauge is not a Number.
constexpr int defaultMaximum = 100;

void giveBool(XUserFunction* node, bool value)
{
    node->ResultAs<CBool>(CType::BoolCode).setValue(value ? 1 : 0);
}

}  // namespace

int CreateGauge(XUserFunction* node)
{
    const auto* title = static_cast<const CString*>(argumentOfType(node, 0, CType::StringCode));
    const CType* maximum = passedArgument(node, 1);
    // The title must be a String, but the maximum need only be present, whatever its class.
    if (!title || !maximum) return wrongArgument(node);
    // A Number 250 is taken as it is, with no range check here; a String "250" is not converted
    // and gives 100.
    const int32_t max = maximum->TypeCode() == CType::NumberCode
                            ? static_cast<const CLong*>(maximum)->value()
                            : defaultMaximum;
    // The temporary string lasts until _CreateGauge returns, and its answer becomes the script's
    // Bool.
    giveBool(node, _CreateGauge(std::string(title->text()).c_str(), max, true, GetAppPointer()));
    return 0;
}

int UpdateGauge(XUserFunction* node)
{
    const auto* position = static_cast<const CLong*>(argumentOfType(node, 0, CType::NumberCode));
    const CType* text = passedArgument(node, 1);
    if (!position || !text) return wrongArgument(node);
    bool abortRequested;
    // Text of another class is no error: the position is still passed on, with a null text.
    if (text->TypeCode() == CType::StringCode)
        abortRequested = _UpdateGauge(position->value(),
                                      std::string(static_cast<const CString*>(text)->text()).c_str());
    else
        abortRequested = _UpdateGauge(position->value(), nullptr);
    // The Bool is the answer of _UpdateGauge, not a sign that the arguments were accepted.
    giveBool(node, abortRequested);
    return 0;
}

int DeleteGauge(XUserFunction* node)
{
    // The result is nil whatever _DeleteGauge does, so a script cannot learn from it whether a
    // gauge was there.
    giveNil(node);
    _DeleteGauge();
    return 0;
}

}  // namespace movalt::runtime::builtins
