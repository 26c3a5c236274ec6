// Calling the methods of an automation object with arguments from a script array, by the type of
// their result or by what the type information says, and listing its functions.
#include "engine/automation/controller.h"
#include "engine/automation/return_kind.h"
#include "engine/run_time_errors.h"
#include "engine/values/carray.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "platform/arithmetic.h"
#include "runtime/builtins/automation.h"
#include "runtime/builtins/automation/automation_arguments.h"
#include "runtime/builtins/callback_contract.h"
#include "runtime/builtins/files/arguments.h"
#include "runtime/builtins/math/math_values.h"

namespace movalt::runtime::builtins {

using namespace automation;
using files::giveBool;
using files::giveNumber;
using files::giveText;
using math::giveReal;
using values::makeValue;

namespace {

// Calls without a result cut the method name at 55 bytes, where the other method functions use
// nameLimit, 259. A longer name is not refused but goes on shortened.
constexpr int32_t voidMethodNameLimit = 55;

// The arguments of a method call: an Array passes its elements (count from a Number, else all),
// Nil passes none.
struct MethodArguments {
    // Borrowed from the node's third argument, not owned. When the call runs, either this is set
    // or none is true, so a callback may dereference it once it has ruled out none.
    CArray* array = nullptr;
    bool none = false;
    // Stays -1 unless the fourth argument is a Number: an Array of three with Nil gives -1, with
    // the Number 2 it gives 2.
    int32_t count = -1;
};

// The common course of the method functions: object and name checked, the third and fourth
// arguments required, then the empty value. The call is made only for an active object and an
// Array or Nil third argument.
template <class Empty, class Call>
int methodCall(XUserFunction* node, int32_t nameLimit, Empty giveEmpty, Call call)
{
    if (!registeredWith(node, 4)) return 1;
    if (node->CheckArgs({CType::ControllerCode, CType::StringCode, -1, -1}) != 0) return wrongArgument(node);
    // Arg can give a value the node still holds for an argument the call left out, so presence is
    // decided by the passed count: three passed arguments fail here.
    if (node->PassedCount() < 4) {
        _RunTimeErrorFunction("Wrong number of argument", node->GetName());
        return 1;
    }
    // Set before any work, so an inactive object, an unsuitable third argument or an exception
    // leaves this value as the result.
    giveEmpty();
    return guarded([&] {
        CController* object = activeObject(node);
        if (!object) return 0;
        MethodArguments arguments;
        CType* third = node->Arg(2);
        if (third && third->TypeCode() == CType::ArrayCode)
            arguments.array = static_cast<CArray*>(third);
        else if (third && third->TypeCode() == CType::NilCode)
            arguments.none = true;
        else
            return 0;
        const CType* fourth = node->Arg(3);
        if (fourth && fourth->TypeCode() == CType::NumberCode) arguments.count = static_cast<const CLong*>(fourth)->value();
        call(object->automation(), nameArgument(node, 1, nameLimit), arguments);
        return 0;
    });
}

}  // namespace

int OleMethodVoid(XUserFunction* node)
{
    return methodCall(node, voidMethodNameLimit, [&] { giveNil(node); },
                      [](TautoObj& object, const std::string& name, const MethodArguments& arguments) {
                          // There is no separate call for Nil here: Call_void gets a fresh empty
                          // array and count 0, whereas the functions below choose between a plain
                          // and a params variant.
                          if (arguments.none) {
                              const auto empty = makeValue<CArray>();
                              object.Call_void(name, *empty, 0);
                          } else {
                              object.Call_void(name, *arguments.array, arguments.count);
                          }
                      });
}

int OleMethodBool(XUserFunction* node)
{
    return methodCall(node, nameLimit, [&] { giveBool(node, false); },
                      [&](TautoObj& object, const std::string& name, const MethodArguments& arguments) {
                          // The server is asked before giveBool runs, so an exception leaves the
                          // false given first. Only the params branch touches the array, which is
                          // null for Nil.
                          giveBool(node, arguments.none ? object.GetBoolValueFunc(name)
                                                        : object.GetBoolValueFuncparams(name, *arguments.array,
                                                                                        arguments.count));
                      });
}

int OleMethodLong(XUserFunction* node)
{
    return methodCall(node, nameLimit, [&] { giveNumber(node, 0); },
                      [&](TautoObj& object, const std::string& name, const MethodArguments& arguments) {
                          giveNumber(node, arguments.none ? object.GetLongValueFunc(name)
                                                          : object.GetLongValueFuncparams(name, *arguments.array,
                                                                                          arguments.count));
                      });
}

int OleMethodDouble(XUserFunction* node)
{
    return methodCall(node, nameLimit, [&] { giveReal(node, 0.0); },
                      [&](TautoObj& object, const std::string& name, const MethodArguments& arguments) {
                          giveReal(node, arguments.none ? object.GetDoubleValueFunc(name)
                                                        : object.GetDoubleValueFuncparams(name, *arguments.array,
                                                                                          arguments.count));
                      });
}

int OleMethodString(XUserFunction* node)
{
    return methodCall(node, nameLimit, [&] { giveText(node, ""); },
                      [&](TautoObj& object, const std::string& name, const MethodArguments& arguments) {
                          giveText(node, arguments.none ? object.GetStringValueFunc(name)
                                                        : object.GetStringValueFuncparams(name, *arguments.array,
                                                                                          arguments.count));
                      });
}

// An inactive object gives false; a third argument that is neither Array nor Nil gives Nil.
int OleMethodAutoVal(XUserFunction* node)
{
    return methodCall(node, nameLimit, [&] {
        giveBool(node, false);
        // SetResult is used directly because giveNil would keep the false already given. For an
        // active object Nil is thus in place before the call, and stays if the server throws.
        if (activeObject(node)) node->SetResult(makeValue<CNil>());
    },
                      [&](TautoObj& object, const std::string& name, const MethodArguments& arguments) {
                          node->SetResult(automation_client::resultValue(
                              arguments.none ? object.GetAutoValFunc(name)
                                             : object.GetAutoValFuncparams(name, *arguments.array, arguments.count)));
                      });
}

// Follows its own course instead of methodCall. Only the name's class is checked with an error: a
// first argument that is no Controller, like an inactive one, returns 0 without a call, and any
// third argument that is not an Array, not just Nil, means no arguments.
int OleCall(XUserFunction* node)
{
    if (!registeredWith(node, 4)) return 1;
    const int32_t passed = node->PassedCount();
    // One passed argument gets the message without the function's name, two or three get it with
    // the name; either way the call fails with 1.
    if (passed < 2) {
        _RunTimeError("Wrong number of argument");
        return 1;
    }
    if (passed < 4) {
        _RunTimeErrorFunction("Wrong number of argument", node->GetName());
        return 1;
    }
    if (!argumentOf(node, 1, CType::StringCode)) return wrongArgument(node);
    giveNil(node);
    return guarded([&] {
        CController* object = activeObject(node);
        if (!object) return 0;
        // Read through AsDouble, so the class of the fourth argument is not tested: 2.9 becomes 2.
        // There is no default of -1 here; a null argument gives 0.
        const int32_t count = platform::truncToInt32(node->Arg(3) ? node->Arg(3)->AsDouble() : 0.0);
        CType* third = node->Arg(2);
        int32_t kind = 0;
        values::ValueRef<CType> result;
        if (third && third->TypeCode() == CType::ArrayCode) {
            result = object->automation().Call(nameArgument(node, 1), static_cast<CArray&>(*third), count, kind);
        } else {
            const auto empty = makeValue<CArray>();
            result = object->automation().Call(nameArgument(node, 1), *empty, 0, kind);
        }
        // A null reference from Call is replaced by Nil, so the node gets a value in either case.
        // The explicit conversion gives both branches of the conditional the same type.
        node->SetResult(result ? result : values::ValueRef<CType>(makeValue<CNil>()));
        return 0;
    });
}

int OleGetFunctionList(XUserFunction* node)
{
    if (!registeredWith(node, 1) || node->CheckArgs({CType::ControllerCode}) != 0) return wrongArgument(node);
    CArray& names = files::giveEmptyArray(node);
    return guarded([&] {
        // CheckArgs has already required a Controller, so the pointer is used without a null test.
        // The names go straight into the result array, and nothing is set afterwards.
        controllerArgument(node)->automation().GetFunctionList(names);
        return 0;
    });
}

}  // namespace movalt::runtime::builtins
