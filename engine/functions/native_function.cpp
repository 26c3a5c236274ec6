/*
 * Keeps one process-wide registry of callbacks that scripts call by name, each wrapped in a
 * function node. Registration creates the node, which the registry owns, and a symbol pointing to
 * it; name lookups and listings go through the symbols. Evaluating a node clears the error state,
 * runs the callback and turns a failure into the RunTimeError flag. Retiring a native removes its
 * symbol but keeps its node, and the give functions attach faster forms to a node already
 * registered.
 */
#include "engine/functions/native_function.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/run_time_errors.h"
#include "engine/tokens/string_list.h"
#include "engine/values/cbool.h"

using movalt::values::makeValue;

int32_t XUserFunction::Argc = 0;
char** XUserFunction::Argv = nullptr;

XUserFunction::XUserFunction(const char* name, Callback callback, int32_t argumentCount, bool procedure)
    : XFunction(NativeKind, procedure, name), callback_(callback)
{
    // Parameters are named by position: a count of 2 adds "0" and "1", a count of 0 none. The
    // frame is laid out once all of them exist.
    for (int32_t i = 0; i < argumentCount; ++i) AddLocal(std::to_string(i).c_str());
    layOutFrame();
}

// The number of codes must equal the registered count, whatever the call passed. A parameter
// holding nothing fails even where its code is negative.
int XUserFunction::CheckArgs(std::initializer_list<int32_t> types) const
{
    if (static_cast<int32_t>(types.size()) != ArgCount()) return 1;
    int32_t i = 0;
    for (const int32_t type : types) {
        const CType* argument = Arg(i++);
        if (!argument || (type >= 0 && argument->TypeCode() != type)) return 1;
    }
    return 0;
}

void XUserFunction::Calculate()
{
    // Calc only ever sets the flag on failure, so an earlier call's RunTimeError has to be cleared
    // here.
    flags = 0;
    XUserFunction::Calc();
}

void XUserFunction::Calc()
{
    markPosition();
    // An error flag left from before would otherwise fail this call although its callback returned
    // 0.
    _ResetUserError();
    // Drops a hand-over that an earlier call requested and nobody asked about.
    handOver_ = false;
    if (!callback_ || callback_(this) != 0 || _GetUserError()) {
        flags = RunTimeError;
        return;
    }
    movalt::values::ValueRef<CType>& result = valueRef();
    if (!result) result = makeValue<CBool>(1);
}

namespace {

// The natives of the process, in registration order; they live until the library unloads.
struct Registry {
    // Members are destroyed in reverse order, so the symbols go before the nodes they point to.
    std::vector<std::unique_ptr<XUserFunction>> functions;
    SymbolList<LexFunc> symbols;
};

Registry& registry()
{
    // Built on first use, so registrations made during another unit's static initialization find
    // it ready.
    static Registry natives;
    return natives;
}

}  // namespace

int _RegFunc(const char* name, XUserFunction::Callback callback, int argumentCount, int procedure)
{
    Registry& natives = registry();
    auto function = std::make_unique<XUserFunction>(name, callback, argumentCount, procedure != 0);
    // The symbol takes the raw pointer before the move below; moving the unique_ptr leaves the
    // node at the same address.
    natives.symbols.add(new LexFunc(name ? name : "", function.get(), procedure != 0));
    natives.functions.push_back(std::move(function));
    return 0;
}

int _RegProc(const char* name, XUserFunction::Callback callback, int argumentCount)
{
    return _RegFunc(name, callback, argumentCount, 1);
}

// Positions shift when a native is retired: after the first of three goes, the third moves from 2
// to 1.
int FindRegisteredFunction(const char* name)
{
    if (!name) return -1;
    const LexFunc* found = registry().symbols.find(name);
    if (!found) return -1;
    int position = 0;
    for (const LexFunc* symbol : registry().symbols) {
        if (symbol == found) return position;
        ++position;
    }
    return -1;
}

void GetRegisteredFunctionNames(TStringList& names)
{
    names.Clear();
    for (const LexFunc* symbol : registry().symbols) names.AddString(symbol->key());
}

namespace {

int unloadedFunction(XUserFunction* node)
{
    // Returning 1 after the report makes Calc set RunTimeError.
    _RunTimeErrorFunction("Function of an unloaded extension module", node->GetName());
    return 1;
}

}  // namespace

namespace movalt::functions {

LexFunc* findNative(std::string_view name)
{
    return registry().symbols.find(name);
}

bool retireNative(const char* name, XUserFunction::Callback callback)
{
    if (!name || !callback) return false;
    Registry& natives = registry();
    for (LexFunc* symbol : natives.symbols) {
        auto* function = static_cast<XUserFunction*>(symbol->function());
        if (function->callback_ != callback || function->name() != name) continue;
        // The node stays: programs compiled earlier hold it.
        function->callback_ = unloadedFunction;
        function->direct_ = nullptr;
        function->directOfSeveral_ = nullptr;
        function->textForm_ = nullptr;
        function->numberForm_ = nullptr;
        function->refillForm_ = nullptr;
        // Removing during the walk is possible because the function returns at once, without
        // advancing the iterator.
        natives.symbols.remove(symbol);
        return true;
    }
    return false;
}

namespace {

// The native registered with that name (exact) and callback, of one argument or (several) of more;
// null when there is none.
XUserFunction* registeredNative(const char* name, XUserFunction::Callback callback, bool several)
{
    if (!name || !callback) return nullptr;
    for (LexFunc* symbol : registry().symbols) {
        auto* function = static_cast<XUserFunction*>(symbol->function());
        // A native without arguments matches neither case, so it can get no direct or refill form.
        if (function->registeredWith(callback) && function->name() == name &&
            (several ? function->ArgCount() >= 2 : function->ArgCount() == 1))
            return function;
    }
    return nullptr;
}

}  // namespace

bool giveDirectForm(const char* name, XUserFunction::Callback callback, XUserFunction::Direct direct,
                    DirectInput input, XUserFunction::TextForm text, XUserFunction::RealForm real)
{
    XUserFunction* function = registeredNative(name, callback, false);
    if (!function) return false;
    function->direct_ = direct;
    function->directInput_ = input;
    function->textForm_ = text;
    function->realForm_ = real;
    return true;
}

bool giveDirectForm(const char* name, XUserFunction::Callback callback, XUserFunction::DirectOfSeveral direct,
                    XUserFunction::TextForm text)
{
    XUserFunction* function = registeredNative(name, callback, true);
    if (!function) return false;
    function->directOfSeveral_ = direct;
    function->textForm_ = text;
    return true;
}

bool giveNumberForm(const char* name, XUserFunction::Callback callback, XUserFunction::NumberForm number)
{
    XUserFunction* function = registeredNative(name, callback, false);
    // The direct form must be given first; without it the number form is refused.
    if (!function || !function->direct_) return false;
    function->numberForm_ = number;
    return true;
}

bool givesRealOfNumber(const XFunction* function)
{
    // A null pointer or a function of another class casts to null and gives false.
    const auto* native = dynamic_cast<const XUserFunction*>(function);
    return native && native->realForm();
}

bool giveRefillForm(const char* name, XUserFunction::Callback callback, XUserFunction::RefillForm refill)
{
    XUserFunction* function = registeredNative(name, callback, false);
    if (!function) function = registeredNative(name, callback, true);
    if (!function) return false;
    function->refillForm_ = refill;
    return true;
}

}  // namespace movalt::functions
