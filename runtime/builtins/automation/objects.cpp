// Automation objects: starting a server by its ProgID, and the sub-objects that properties and
// methods return, each a new Controller.
#include "engine/automation/controller.h"
#include "engine/run_time_errors.h"
#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "platform/automation/automation_exception.h"
#include "runtime/builtins/automation.h"
#include "runtime/builtins/automation/automation_arguments.h"
#include "runtime/builtins/callback_contract.h"

namespace movalt::runtime::builtins {

using namespace automation;
using values::makeValue;
using values::ValueRef;

namespace {

// A sub-object's ProgID text is at most this long (longer for a method's, which carries arguments).
constexpr int32_t methodObjectLimit = 511;

// The new, unbound result that every object call gives first.
CController& giveNewObject(XUserFunction* node)
{
    auto object = makeValue<CController>(nullptr, false, true);
    CController& result = *object;
    node->SetResult(std::move(object));
    return result;
}

// After the server answered: an object that is bound becomes the parent's sub-object (its text the
// parent's and the member's, active, never quitting the server); a server that answered without
// an object is reported.
void adoptSubObject(CController& child, const CController& parent, std::string text, bool answered, int32_t limit)
{
    if (!child.automation().bound()) {
        if (answered)
            _ctRunTimeError(movalt::automation::AutomationException(movalt::automation::AutomationException::notBound).what());
        return;
    }
    child.setProgIdText(std::string(platform::boundedText(parent.progId() + "." + text, static_cast<size_t>(limit))));
    child.markActive();
}

}  // namespace

int OleCreateObject(XUserFunction* node)
{
    if (!registeredWith(node, 2) || node->CheckArgs({CType::StringCode, -1}) != 0) return wrongArgument(node);
    CController& object = giveNewObject(node);
    object.Init(nameArgument(node, 0).c_str());
    const CType* quit = node->Arg(1);
    if (quit && quit->TypeCode() == CType::BoolCode) object.setQuit(static_cast<const CBool*>(quit)->value() != 0);
    return guarded([&] {
        object.Activate(true);
        return 0;
    });
}

int OleGetObjectProp(XUserFunction* node)
{
    if (!registeredWith(node, 2) || node->CheckArgs({CType::ControllerCode, CType::StringCode}) != 0)
        return wrongArgument(node);
    CController& child = giveNewObject(node);
    return guarded([&] {
        CController* parent = activeObject(node);
        if (!parent) return 0;
        const std::string name = nameArgument(node, 1);
        const bool answered = parent->automation().GetObjectProp(name, child.automation());
        adoptSubObject(child, *parent, name, answered, nameLimit);
        return 0;
    });
}

int OleGetObjectPropArg(XUserFunction* node)
{
    if (!registeredWith(node, 4) ||
        node->CheckArgs({CType::ControllerCode, CType::StringCode, CType::ArrayCode, CType::NumberCode}) != 0)
        return wrongArgument(node);
    CController& child = giveNewObject(node);
    return guarded([&] {
        CController* parent = activeObject(node);
        if (!parent) return 0;
        const std::string name = nameArgument(node, 1);
        const bool answered = parent->automation().GetObjectPropArg(
            name, child.automation(), static_cast<CArray&>(*node->Arg(2)), static_cast<const CLong*>(node->Arg(3))->value());
        adoptSubObject(child, *parent, name, answered, nameLimit);
        return 0;
    });
}

int OleMethodObject(XUserFunction* node)
{
    if (!registeredWith(node, 4) ||
        node->CheckArgs({CType::ControllerCode, CType::StringCode, CType::ArrayCode, CType::NumberCode}) != 0)
        return wrongArgument(node);
    CController& child = giveNewObject(node);
    return guarded([&] {
        CController* parent = activeObject(node);
        if (!parent) return 0;
        const std::string name = nameArgument(node, 1, methodObjectLimit);
        const auto& source = static_cast<const CArray&>(*node->Arg(2));
        const int32_t count = static_cast<const CLong*>(node->Arg(3))->value();
        // The server gets a copy: nothing it is handed can change the script's array.
        auto arguments = makeValue<CArray>(source);
        const bool answered = parent->automation().GetObjectFunc(name, child.automation(), *arguments, count);
        const std::string text = count > 0 ? name + printedText(source, nameLimit) : name;
        adoptSubObject(child, *parent, text, answered, methodObjectLimit);
        return 0;
    });
}

}  // namespace movalt::runtime::builtins
