// Reading and writing the properties of an automation object by type.
#include "engine/automation/controller.h"
#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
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

namespace {

// The common course of a property write: the value argument must have the class given.
template <class Write>
int propertyWrite(XUserFunction* node, int32_t valueCode, Write write)
{
    // The test stops before CheckArgs when too few arguments were registered. valueCode must match
    // the cast in the write callback, since that cast is not checked itself.
    if (!registeredWith(node, 3) || node->CheckArgs({CType::ControllerCode, CType::StringCode, valueCode}) != 0)
        return wrongArgument(node);
    giveNil(node);
    return guarded([&] {
        // An inactive object skips the write without an error, and the call still returns 0.
        // Arg(2) is dereferenced without a test because CheckArgs required its class.
        if (CController* object = activeObject(node)) write(object->automation(), nameArgument(node, 1), *node->Arg(2));
        return 0;
    });
}

// The common course of a property read: the empty value first, then the read when the object is
// active.
template <class Empty, class Read>
int propertyRead(XUserFunction* node, Empty giveEmpty, Read read)
{
    if (!registeredWith(node, 2) || node->CheckArgs({CType::ControllerCode, CType::StringCode}) != 0)
        return wrongArgument(node);
    // Given outside guarded and ahead of the read, so the node holds a result of the right class
    // even when the read throws.
    giveEmpty();
    return guarded([&] {
        if (CController* object = activeObject(node)) read(object->automation(), nameArgument(node, 1));
        return 0;
    });
}

// A read or write with arguments from an array and their count.
template <class Empty, class Access>
int propertyWithArguments(XUserFunction* node, Empty giveEmpty, Access access)
{
    // Unlike the method functions, these require both an Array and a Number: Nil does not stand
    // for an empty list and no count is assumed.
    if (!registeredWith(node, 4) ||
        node->CheckArgs({CType::ControllerCode, CType::StringCode, CType::ArrayCode, CType::NumberCode}) != 0)
        return wrongArgument(node);
    giveEmpty();
    return guarded([&] {
        // The casts of arguments 2 and 3 rest on the classes CheckArgs required above.
        if (CController* object = activeObject(node))
            access(object->automation(), nameArgument(node, 1), static_cast<CArray&>(*node->Arg(2)),
                   static_cast<const CLong*>(node->Arg(3))->value());
        return 0;
    });
}

}  // namespace

int OleSetBoolProp(XUserFunction* node)
{
    return propertyWrite(node, CType::BoolCode, [](TautoObj& object, const std::string& name, const CType& value) {
        // The stored value is compared with 0, so any nonzero value is written as true.
        object.SetBoolProp(name, static_cast<const CBool&>(value).value() != 0);
    });
}

int OleSetLongProp(XUserFunction* node)
{
    return propertyWrite(node, CType::NumberCode, [](TautoObj& object, const std::string& name, const CType& value) {
        object.SetLongProp(name, static_cast<const CLong&>(value).value());
    });
}

int OleSetDoubleProp(XUserFunction* node)
{
    return propertyWrite(node, CType::RealCode, [](TautoObj& object, const std::string& name, const CType& value) {
        // This cast holds only because RealCode was passed to propertyWrite; the two must change
        // together.
        object.SetDoubleProp(name, static_cast<const CDouble&>(value).value());
    });
}

int OleSetStringProp(XUserFunction* node)
{
    return propertyWrite(node, CType::StringCode, [](TautoObj& object, const std::string& name, const CType& value) {
        // The value is cut to nameLimit just as the name is: a text of 300 bytes is written as its
        // first 259.
        object.SetStringProp(name, platform::boundedText(static_cast<const CString&>(value).text(), nameLimit));
    });
}

int OleSetPropArg(XUserFunction* node)
{
    return propertyWithArguments(
        node, [&] { giveNil(node); },
        [](TautoObj& object, const std::string& name, CArray& arguments, int32_t count) {
            // There is no separate argument for the new value, so it has to travel in the array
            // along with any other arguments of the property.
            object.SetPropArg(name, arguments, count);
        });
}

int OleGetBoolProp(XUserFunction* node)
{
    // A successful read sets the result twice: false first, then the server's answer, which is
    // fetched before the second giveBool replaces anything.
    return propertyRead(
        node, [&] { giveBool(node, false); },
        [&](TautoObj& object, const std::string& name) { giveBool(node, object.GetBoolProp(name)); });
}

int OleGetLongProp(XUserFunction* node)
{
    // An inactive object gives the same 0 as a property that holds 0; a read that throws also
    // leaves 0 but raises a run-time error.
    return propertyRead(
        node, [&] { giveNumber(node, 0); },
        [&](TautoObj& object, const std::string& name) { giveNumber(node, object.GetLongProp(name)); });
}

int OleGetDoubleProp(XUserFunction* node)
{
    return propertyRead(
        node, [&] { giveReal(node, 0.0); },
        [&](TautoObj& object, const std::string& name) { giveReal(node, object.GetDoubleProp(name)); });
}

int OleGetStringProp(XUserFunction* node)
{
    // The text read is not cut here, unlike the one OleSetStringProp writes.
    return propertyRead(
        node, [&] { giveText(node, ""); },
        [&](TautoObj& object, const std::string& name) { giveText(node, object.GetStringProp(name)); });
}

int OleGetBoolPropArg(XUserFunction* node)
{
    return propertyWithArguments(
        node, [&] { giveBool(node, false); },
        [&](TautoObj& object, const std::string& name, CArray& arguments, int32_t count) {
            // If the server throws, giveBool is not reached and the false given first stays.
            giveBool(node, object.GetBoolPropArg(name, arguments, count));
        });
}

int OleGetLongPropArg(XUserFunction* node)
{
    return propertyWithArguments(
        node, [&] { giveNumber(node, 0); },
        [&](TautoObj& object, const std::string& name, CArray& arguments, int32_t count) {
            giveNumber(node, object.GetLongPropArg(name, arguments, count));
        });
}

int OleGetDoublePropArg(XUserFunction* node)
{
    // The empty value is made by the same giveReal as the answer, so its class does not depend on
    // whether the server was reached.
    return propertyWithArguments(
        node, [&] { giveReal(node, 0.0); },
        [&](TautoObj& object, const std::string& name, CArray& arguments, int32_t count) {
            giveReal(node, object.GetDoublePropArg(name, arguments, count));
        });
}

int OleGetStringPropArg(XUserFunction* node)
{
    // Capturing by reference is sound because both lambdas run before propertyWithArguments
    // returns.
    return propertyWithArguments(
        node, [&] { giveText(node, ""); },
        [&](TautoObj& object, const std::string& name, CArray& arguments, int32_t count) {
            giveText(node, object.GetStringPropArg(name, arguments, count));
        });
}

}  // namespace movalt::runtime::builtins
