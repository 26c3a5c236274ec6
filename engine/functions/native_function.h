#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/functions/function.h"
#include "engine/values/ctype.h"

class TStringList;
class XUserFunction;

namespace movalt::functions {
// What a native's direct form's result depends on: its argument, or only the argument's class
// (TypeOf), in which case a caller may keep what it made of the result for each class.
enum class DirectInput : uint8_t { Argument, Class };
// Room for a text that a native's text form writes rather than finds (see XUserFunction::TextForm):
// a Number's or a Real's digits.
using TextRoom = char[32];
bool retireNative(const char* name, int (*callback)(XUserFunction*));
bool giveDirectForm(const char* name, int (*callback)(XUserFunction*),
                    bool (*direct)(XUserFunction&, const CType&, values::ValueRef<CType>&), DirectInput input,
                    bool (*text)(const CType* const*, TextRoom&, std::string_view&) = nullptr,
                    bool (*real)(double, double&) = nullptr);
bool giveDirectForm(const char* name, int (*callback)(XUserFunction*),
                    bool (*direct)(XUserFunction&, const CType* const*, values::ValueRef<CType>&),
                    bool (*text)(const CType* const*, TextRoom&, std::string_view&) = nullptr);
bool giveNumberForm(const char* name, int (*callback)(XUserFunction*), bool (*number)(const CType* const*, int32_t&));
bool giveRefillForm(const char* name, int (*callback)(XUserFunction*), bool (*refill)(const CType* const*, CType&));
// The most arguments a native's direct form of several is given.
inline constexpr int32_t mostDirectArguments = 4;
}  // namespace movalt::functions

// A function of the host or of an extension module that scripts call by name: the node its callback
// receives. Register it once, before compiling (the parser must know the name), with _RegFunc or
// _RegProc; names are matched without regard to case and the first registration of a name wins.
//
// The callback contract:
// - Arguments. Arg(i) gives argument i for i below the registered count (ArgCount()). Numbers,
//   Reals, Bools, Strings and Dates arrive as copies unless the script wrote '*' before a variable;
//   Arrays, vectors and Controllers are the caller's own objects, so changing their content changes
//   the caller's. An argument that a call does not pass keeps the value of the previous call (Nil
//   before the first call); after an argument passed by reference the parameter holds nothing and
//   Arg gives null. PassedCount() is the number the current call passed. CheckArgs tests all types.
// - Result. The node keeps its result from call to call: set it with SetResult or change the kept
//   value in place (Result, ResultAs). A callback that sets nothing leaves the previous result, or
//   Bool true on the first call. Procedures usually leave a Nil. HandOverResult gives the result
//   away instead of keeping it.
// - Outcome. Return 0 on success. On failure report through _RunTimeError or _RunTimeErrorFunction
//   ("Wrong number of argument", "Wrong type or number of argument") and return 1, or set the
//   user-error flag (_SetUserError, _ctRunTimeError, _UserStop); either fails the call and stops
//   the script.
// - Threads. Callbacks run on the thread that evaluates the script, the host's GUI thread; a module
//   that receives data on another thread queues it for that thread and never calls in from there.
// - Callbacks may call script functions through CalcPlus::Call on the current parser (GetParser).
class XUserFunction : public XFunction {
public:
    using Callback = int (*)(XUserFunction*);

    XUserFunction(const char* name, Callback callback, int32_t argumentCount, bool procedure);

    // Whether the native was registered with callback (a callback serves only the natives it was
    // registered for).
    bool registeredWith(Callback callback) const noexcept { return callback_ == callback; }
    // The registered number of arguments, and the number the current call passed.
    int32_t ArgCount() const noexcept { return parameterCount(); }
    int32_t PassedCount() const noexcept { return parent() ? parent()->count() : 0; }
    // Argument i; null for i outside 0 .. ArgCount() - 1 or for an argument that holds nothing.
    CType* Arg(int32_t i) const noexcept
    {
        return i >= 0 && i < parameterCount() ? parameter(i)->value().get() : nullptr;
    }
    // 0 when each argument has a value of its type code (a code below 0 accepts any type), 1
    // otherwise; one code per registered argument.
    int CheckArgs(std::initializer_list<int32_t> types) const;

    CType* Result() const noexcept { return value(); }
    void SetResult(movalt::values::ValueRef<CType> result) { valueRef() = std::move(result); }
    // The kept result when it is a Value (changed in place by the caller), else a new Value made
    // from the arguments, which becomes the result.
    template <class Value, class... Args>
    Value& ResultAs(int32_t code, Args&&... args)
    {
        movalt::values::ValueRef<CType>& result = valueRef();
        if (!result || result->TypeCode() != code)
            result = movalt::values::makeValue<Value>(std::forward<Args>(args)...);
        return static_cast<Value&>(*result);
    }

    // Gives this call's result to the call instead of keeping it: the call takes the value itself,
    // not a copy, and the next call starts without a kept result. For a callback that makes its
    // whole result on every call (a new Array of a million Nils, say), where the copy would cost as
    // much again.
    void HandOverResult() noexcept { handOver_ = true; }
    // Whether this call handed its result over (the call then takes it from the native's frame);
    // asking forgets it.
    bool handsOverResult() noexcept
    {
        const bool handed = handOver_;
        handOver_ = false;
        return handed;
    }

    // The direct form of a native of one argument whose result depends on nothing but that argument
    // and which never calls back into scripts (SizeOf, TypeOf, Str, Array): it gives the call's value
    // (result) for an argument it handles, as the callback's result would land there, and true; or
    // false, having changed nothing, and the callback runs instead. On a plain run a call passing
    // the one argument goes this way, without binding the argument and copying a kept result.
    // The native's kept result may be left behind, so the callback must set its result on every
    // call that succeeds.
    using Direct = bool (*)(XUserFunction& native, const CType& argument, movalt::values::ValueRef<CType>& result);
    Direct direct() const noexcept { return direct_; }
    movalt::functions::DirectInput directInput() const noexcept { return directInput_; }
    // The direct form of a native of several arguments (SubString, CharPos), as Direct: it is given
    // one argument for each parameter, in order, and a call passes it all of them or none.
    using DirectOfSeveral = bool (*)(XUserFunction& native, const CType* const* arguments,
                                     movalt::values::ValueRef<CType>& result);
    DirectOfSeveral directOfSeveral() const noexcept { return directOfSeveral_; }
    // Whether the native only reads its arguments: one with a direct form computes its value from the
    // arguments as they are, and its callback, which must agree with that form, writes none of them.
    bool readsArgumentsOnly() const noexcept { return direct_ || directOfSeveral_; }
    // For a direct form whose value is a text String (Str, SubString): the text it gives, which holds
    // no NUL, without any value made: read where it lies (in an argument's bytes), or written into
    // room (a number's digits); false, having changed nothing, where the direct form gives up. It is
    // given one argument for each parameter, in order. The text stays valid while the arguments and
    // the room do not change.
    using TextForm = bool (*)(const CType* const* arguments, movalt::functions::TextRoom& room, std::string_view& text);
    TextForm textForm() const noexcept { return textForm_; }
    // For a direct form whose value is always a Number (SizeOf): that Number, without any value made,
    // for a comparison or arithmetic that computes the call by its form; false, having changed
    // nothing, where the direct form gives up. It is given one argument for each parameter, in order.
    using NumberForm = bool (*)(const CType* const* arguments, int32_t& number);
    NumberForm numberForm() const noexcept { return numberForm_; }
    // For a direct form whose value is a Real that depends on a Number's or a Real's value alone (Sin,
    // Sqrt): that Real of x, without any value made, for arithmetic that computes the call by its
    // form; false, having changed nothing, where the direct form gives up (a value the callback would
    // report).
    using RealForm = bool (*)(double x, double& result);
    RealForm realForm() const noexcept { return realForm_; }
    // For a built-in whose value is a new container that an assignment's copy into a variable's
    // container of its kind and size leaves the same as a fill in place (Array): that fill of target,
    // the variable's container, and true; false, having changed nothing, where the assignment must
    // be evaluated. It is given one argument for each parameter, in order.
    using RefillForm = bool (*)(const CType* const* arguments, CType& target);
    RefillForm refillForm() const noexcept { return refillForm_; }
    // Whether a linked call passes fewer arguments than the native has: its callback may read what
    // the call before it left in a parameter, so each call must leave its arguments there. Until
    // then a plain run's call may leave them elsewhere (see XCall::performNative).
    bool readsLeftArguments() const noexcept { return readsLeftArguments_; }
    void noteCallPassingFewer() noexcept { readsLeftArguments_ = true; }

    bool IsDefined() const override { return true; }
    // A native has no children: its evaluation is its callback.
    void Calculate() override;
    void Calc() override;

    // Free for the host's built-ins that give scripts their command-line arguments; the engine
    // neither sets nor reads them.
    static int32_t Argc;
    static char** Argv;

private:
    friend bool movalt::functions::retireNative(const char*, Callback);
    friend bool movalt::functions::giveDirectForm(const char*, Callback, Direct, movalt::functions::DirectInput,
                                                  TextForm, RealForm);
    friend bool movalt::functions::giveDirectForm(const char*, Callback, DirectOfSeveral, TextForm);
    friend bool movalt::functions::giveNumberForm(const char*, Callback, NumberForm);
    friend bool movalt::functions::giveRefillForm(const char*, Callback, RefillForm);
    Callback callback_;
    Direct direct_ = nullptr;
    DirectOfSeveral directOfSeveral_ = nullptr;
    movalt::functions::DirectInput directInput_ = movalt::functions::DirectInput::Argument;
    bool handOver_ = false;
    bool readsLeftArguments_ = false;
    // Last, so that modules built before them find the other members where they were.
    TextForm textForm_ = nullptr;
    NumberForm numberForm_ = nullptr;
    RefillForm refillForm_ = nullptr;
    RealForm realForm_ = nullptr;
};

extern "C" {
// Registers a native function (procedure = 1: a procedure, which gives no result) with its number
// of arguments.
int _RegFunc(const char* name, XUserFunction::Callback callback, int argumentCount, int procedure);
int _RegProc(const char* name, XUserFunction::Callback callback, int argumentCount);
}

// The position (0-based, in registration order) of the first native of that name, any case; -1.
int FindRegisteredFunction(const char* name);
// Clears the list and adds the name of every native in registration order.
void GetRegisteredFunctionNames(TStringList& names);

namespace movalt::functions {
// The symbol of the first native of that name, any case, or null: what the parser finds.
LexFunc* findNative(std::string_view name);
// Takes back the registration of that name (exact) and callback, made for code that is about to be
// unloaded: scripts compiled afterwards no longer find it (an earlier or later native of the name
// is found instead), and a program compiled before that still calls it gets a run-time error
// instead of a jump into the unloaded code. False when no such native is registered.
bool retireNative(const char* name, XUserFunction::Callback callback);
// Gives the native registered with that name (exact) and callback its direct form (see
// XUserFunction::Direct), says what its result depends on and, for one whose value is a text, gives
// that form's text (see XUserFunction::TextForm), for one whose value is a Real of a number alone
// that form's real (XUserFunction::RealForm); false when no such native of one argument is
// registered.
bool giveDirectForm(const char* name, XUserFunction::Callback callback, XUserFunction::Direct direct,
                    DirectInput input, XUserFunction::TextForm text, XUserFunction::RealForm real);
// Gives the native registered with that name (exact) and callback, of several arguments, its direct
// form (see XUserFunction::DirectOfSeveral) and, for one whose value is a text, that form's text (see
// XUserFunction::TextForm); false when no such native is registered.
bool giveDirectForm(const char* name, XUserFunction::Callback callback, XUserFunction::DirectOfSeveral direct,
                    XUserFunction::TextForm text);
// Gives the native of one argument registered with that name (exact) and callback, which has a
// direct form, the number form of it (see XUserFunction::NumberForm); false when no such native is
// registered.
bool giveNumberForm(const char* name, XUserFunction::Callback callback, XUserFunction::NumberForm number);
// Whether function is a native with a real form: its call changes nothing.
bool givesRealOfNumber(const XFunction* function);
}  // namespace movalt::functions
