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

// The common course of the sub-object built-ins: the new unbound result first; for an active parent
// the call, which binds the child and may add to the text that names it after its member.
template <class Call>
int subObject(XUserFunction* node, std::initializer_list<int32_t> types, int32_t limit, Call call)
{
    if (!registeredWith(node, static_cast<int32_t>(types.size())) || node->CheckArgs(types) != 0)
        return wrongArgument(node);
    CController& child = giveNewObject(node);
    return guarded([&] {
        CController* parent = activeObject(node);
        if (!parent) return 0;
        const std::string name = nameArgument(node, 1, limit);
        std::string text = name;
        const bool answered = call(parent->automation(), name, child.automation(), text);
        adoptSubObject(child, *parent, text, answered, limit);
        return 0;
    });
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
    return subObject(node, {CType::ControllerCode, CType::StringCode}, nameLimit,
                     [&](TautoObj& parent, const std::string& name, TautoObj& child, std::string&) {
                         return parent.GetObjectProp(name, child);
                     });
}

int OleGetObjectPropArg(XUserFunction* node)
{
    return subObject(node, {CType::ControllerCode, CType::StringCode, CType::ArrayCode, CType::NumberCode}, nameLimit,
                     [&](TautoObj& parent, const std::string& name, TautoObj& child, std::string&) {
                         return parent.GetObjectPropArg(name, child, static_cast<CArray&>(*node->Arg(2)),
                                                        static_cast<const CLong*>(node->Arg(3))->value());
                     });
}

int OleMethodObject(XUserFunction* node)
{
    return subObject(node, {CType::ControllerCode, CType::StringCode, CType::ArrayCode, CType::NumberCode},
                     methodObjectLimit, [&](TautoObj& parent, const std::string& name, TautoObj& child, std::string& text) {
                         const auto& source = static_cast<const CArray&>(*node->Arg(2));
                         const int32_t count = static_cast<const CLong*>(node->Arg(3))->value();
                         // The server gets a copy: nothing it is handed can change the script's array.
                         auto arguments = makeValue<CArray>(source);
                         if (count > 0) text += printedText(source, nameLimit);
                         return parent.GetObjectFunc(name, child, *arguments, count);
                     });
}

}  // namespace movalt::runtime::builtins
