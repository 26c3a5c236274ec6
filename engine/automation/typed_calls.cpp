// The property reads and writes and the method calls of the automation client, one per kind of call
// and type of result: look the name up, pack the arguments, invoke, convert the result.
#include <optional>

#include "engine/automation/argument_pack.h"
#include "engine/automation/automation_object.h"
#include "engine/run_time_errors.h"
#include "engine/values/carray.h"
#include "platform/automation/automation_exception.h"

using namespace movalt::automation;
using namespace movalt::automation_client;

namespace {

// The arguments a call passes: their array, how many, from which element; none when nothing is to
// be invoked.
struct Passing {
    // The defaults describe a call without arguments: no array, count 0.
    CArray* array = nullptr;
    int32_t count = 0;
    // Non-zero only for a property write with arguments, where element 0 holds the new value and
    // is not an argument.
    int32_t first = 0;
};

// A method with a result called with too many arguments invokes nothing.
std::optional<Passing> methodPassing(CArray& arguments, int32_t count)
{
    // The limit depends on both the requested count and the array's size; an empty answer means
    // too many, which is reported here so that callers need only return their failure value.
    const auto n = methodCount(count, arguments.count());
    if (!n) {
        _ctRunTimeError("COM Error - Too much arguments.");
        return std::nullopt;
    }
    return Passing{&arguments, *n};
}

// The common course: look the name up, pack the arguments, invoke, convert the result. Every
// failure ends in the failure value.
template <class Result, class Pass, class Convert>
Result typedCall(TautoObj& object, std::string_view name, uint16_t kind, Pass pass, Result failure, Convert convert,
                 const Variant* newValue = nullptr)
{
    try {
        DispId id = 0;
        // The argument check is deferred into pass and runs after the lookup, so an unknown name
        // never leads to a complaint about the argument count.
        if (!object.MyLookup(name, id)) return failure;
        const std::optional<Passing> passing = pass();
        if (!passing) return failure;
        ArgumentPack pack(passing->array, passing->count, passing->first);
        // A property write carries its new value apart from the arguments; for reads and method
        // calls newValue stays null.
        if (newValue) pack.setNewValue(*newValue);
        const Variant* result = object.MyInvoke(kind, pack.slots(), id);
        if (!result) return failure;
        // Values the server changed through by-reference arguments go back into the script's array
        // only after a successful invocation, and before the conversion, so they are kept even if
        // the conversion throws.
        pack.writeBack();
        // A result that is itself a reference is followed to its value first.
        return convert(result->dereferenced());
    } catch (const AutomationException& e) {
        // An automation exception from any step above, the conversion included, becomes a run-time
        // error message plus the failure value and does not reach the caller.
        _ctRunTimeError(e.what());
        return failure;
    }
}

const auto toInt32 = [](const Variant& v) { return v.toInt32(); };
const auto toDouble = [](const Variant& v) { return v.toDouble(); };
const auto toText = [](const Variant& v) { return v.toText(); };
const auto toBool = [](const Variant& v) { return v.toBool(); };
const auto asIs = [](const Variant& v) { return v; };
// For calls whose result is of no interest: true merely says that the invocation succeeded.
const auto nothing = [](const Variant&) { return true; };

auto noArguments()
{
    return [] { return std::optional<Passing>(Passing{}); };
}

// The lambda keeps a reference to the array, so it must be used while the array lives; here
// typedCall runs it within the same expression. Unlike for methods, the count is adjusted without
// a too-many case.
auto readArguments(CArray& arguments, int32_t count)
{
    return [&arguments, count] { return std::optional<Passing>(Passing{&arguments, propertyReadCount(count)}); };
}

auto methodArguments(CArray& arguments, int32_t count)
{
    return [&arguments, count] { return methodPassing(arguments, count); };
}

}  // namespace

// The failure argument also fixes the template's Result type, hence int32_t{0}, 0.0 or
// std::string() in these methods. A caller cannot tell a failed read from a property that really
// holds that value.
int32_t TautoObj::GetLongProp(std::string_view name)
{
    return typedCall(*this, name, getKind, noArguments(), int32_t{0}, toInt32);
}

double TautoObj::GetDoubleProp(std::string_view name)
{
    return typedCall(*this, name, getKind, noArguments(), 0.0, toDouble);
}

std::string TautoObj::GetStringProp(std::string_view name)
{
    return typedCall(*this, name, getKind, noArguments(), std::string(), toText);
}

bool TautoObj::GetBoolProp(std::string_view name)
{
    return typedCall(*this, name, getKind, noArguments(), false, toBool);
}

// The Arg forms differ from the plain reads only in passing arguments, such as the row and column
// of an indexed property.
int32_t TautoObj::GetLongPropArg(std::string_view name, CArray& arguments, int32_t count)
{
    return typedCall(*this, name, getKind, readArguments(arguments, count), int32_t{0}, toInt32);
}

double TautoObj::GetDoublePropArg(std::string_view name, CArray& arguments, int32_t count)
{
    return typedCall(*this, name, getKind, readArguments(arguments, count), 0.0, toDouble);
}

std::string TautoObj::GetStringPropArg(std::string_view name, CArray& arguments, int32_t count)
{
    return typedCall(*this, name, getKind, readArguments(arguments, count), std::string(), toText);
}

bool TautoObj::GetBoolPropArg(std::string_view name, CArray& arguments, int32_t count)
{
    return typedCall(*this, name, getKind, readArguments(arguments, count), false, toBool);
}

// From here on the calls use methodKind in place of getKind; conversions and failure values stay
// the same.
std::string TautoObj::GetStringValueFunc(std::string_view name)
{
    return typedCall(*this, name, methodKind, noArguments(), std::string(), toText);
}

// Too many arguments end in the run-time error from methodPassing and an empty string, with
// nothing invoked.
std::string TautoObj::GetStringValueFuncparams(std::string_view name, CArray& arguments, int32_t count)
{
    return typedCall(*this, name, methodKind, methodArguments(arguments, count), std::string(), toText);
}

bool TautoObj::GetBoolValueFunc(std::string_view name)
{
    return typedCall(*this, name, methodKind, noArguments(), false, toBool);
}

bool TautoObj::GetBoolValueFuncparams(std::string_view name, CArray& arguments, int32_t count)
{
    return typedCall(*this, name, methodKind, methodArguments(arguments, count), false, toBool);
}

int32_t TautoObj::GetLongValueFunc(std::string_view name)
{
    return typedCall(*this, name, methodKind, noArguments(), int32_t{0}, toInt32);
}

int32_t TautoObj::GetLongValueFuncparams(std::string_view name, CArray& arguments, int32_t count)
{
    return typedCall(*this, name, methodKind, methodArguments(arguments, count), int32_t{0}, toInt32);
}

double TautoObj::GetDoubleValueFunc(std::string_view name)
{
    return typedCall(*this, name, methodKind, noArguments(), 0.0, toDouble);
}

double TautoObj::GetDoubleValueFuncparams(std::string_view name, CArray& arguments, int32_t count)
{
    return typedCall(*this, name, methodKind, methodArguments(arguments, count), 0.0, toDouble);
}

// The result keeps whatever type the server gave it; a failure yields an empty Variant.
Variant TautoObj::GetAutoValFunc(std::string_view name)
{
    return typedCall(*this, name, methodKind, noArguments(), Variant(), asIs);
}

Variant TautoObj::GetAutoValFuncparams(std::string_view name, CArray& arguments, int32_t count)
{
    // One argument is element 0 even when the array is shorter: the array reports it.
    if (count == 1)
        return typedCall(*this, name, methodKind, [&] { return std::optional<Passing>(Passing{&arguments, 1}); },
                         Variant(), asIs);
    return typedCall(*this, name, methodKind, methodArguments(arguments, count), Variant(), asIs);
}

// Shared by the typed setters, which only wrap their value in a Variant. The value is a local copy
// whose address stays valid until typedCall returns; the outcome is dropped, since a setter
// returns nothing.
void TautoObj::put(std::string_view name, Variant value)
{
    typedCall(*this, name, putKind, noArguments(), false, nothing, &value);
}

void TautoObj::SetLongProp(std::string_view name, int32_t value)
{
    put(name, Variant::fromI4(value));
}

void TautoObj::SetDoubleProp(std::string_view name, double value)
{
    put(name, Variant::fromR8(value));
}

void TautoObj::SetStringProp(std::string_view name, std::string_view value)
{
    put(name, Variant::fromText(value));
}

void TautoObj::SetBoolProp(std::string_view name, bool value)
{
    put(name, Variant::fromBool(value));
}

void TautoObj::SetPropArg(std::string_view name, CArray& arguments, int32_t count)
{
    // Element 0 is the new value and must exist. It is read before the name is looked up and
    // outside typedCall's exception handling.
    const Variant value = arguments[0]->GetAutoVal();
    // The arguments start at element 1: for an array holding value, row and column, value is
    // written and the arguments begin with row.
    const auto pass = [&] { return std::optional<Passing>(Passing{&arguments, propertyWriteCount(count), 1}); };
    typedCall(*this, name, putKind, pass, false, nothing, &value);
}

void TautoObj::Call_void(std::string_view name, CArray& arguments, int32_t count)
{
    const auto pass = [&]() -> std::optional<Passing> {
        const auto n = voidMethodCount(count);
        // A count that is refused ends the call without a message, unlike the methods with a
        // result; the array's own size is not consulted here.
        if (!n) return std::nullopt;
        return Passing{&arguments, *n};
    };
    typedCall(*this, name, methodKind | noResult, pass, false, nothing);
}

// Like typedCall, but the result is bound to target instead of being converted, and the return
// value tells whether there was one.
bool TautoObj::objectCall(std::string_view name, uint16_t kind, TautoObj& target, CArray* arguments,
                          int32_t argumentCount)
{
    try {
        DispId id = 0;
        if (!MyLookup(name, id)) return false;
        ArgumentPack pack(arguments, argumentCount);
        const Variant* result = MyInvoke(kind, pack.slots(), id);
        if (result) pack.writeBack();
        // Bind also runs when the invocation gave no result, with an empty Variant and the flag
        // set, so target does not go on holding its earlier object unnoticed. An unknown name
        // returns before this point and leaves target as it was.
        target.Bind(result ? *result : Variant(), result == nullptr);
        return result != nullptr;
    } catch (const AutomationException& e) {
        _ctRunTimeError(e.what());
        return false;
    }
}

bool TautoObj::GetObjectProp(std::string_view name, TautoObj& target)
{
    return objectCall(name, getKind, target, nullptr, 0);
}

bool TautoObj::GetObjectPropArg(std::string_view name, TautoObj& target, CArray& arguments, int32_t count)
{
    // A negative count passes eight empty arguments.
    return objectCall(name, getKind, target, count < 0 ? nullptr : &arguments, objectPropertyReadCount(count));
}

bool TautoObj::GetObjectFunc(std::string_view name, TautoObj& target, CArray& arguments, int32_t count)
{
    // The count is checked before the name is looked up, so too many arguments are reported even
    // for a name the server does not know, and target stays unchanged.
    const auto n = methodCount(count, arguments.count());
    if (!n) {
        _ctRunTimeError("COM Error - Too much arguments.");
        return false;
    }
    return objectCall(name, methodKind, target, &arguments, *n);
}
