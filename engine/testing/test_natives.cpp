// The natives of test scripts.
#include <string>

#include "engine/functions/native_function.h"
#include "engine/parser/calc_plus.h"
#include "engine/run_time_errors.h"
#include "engine/testing/script_runner.h"
#include "engine/values/carray.h"
#include "engine/values/cdate.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "platform/arithmetic.h"

using movalt::values::makeValue;

namespace {

int argumentError(XUserFunction* node)
{
    _RunTimeErrorFunction("Wrong type or number of argument", node->GetName());
    return 1;
}

// Array(n): the kept array resized to n elements, Nil elements appended.
int arrayOf(XUserFunction* node)
{
    const CType* n = node->Arg(0);
    if (!n || n->TypeCode() != CType::NumberCode) return argumentError(node);
    auto& array = node->ResultAs<CArray>(CType::ArrayCode);
    const int32_t wanted = std::max(0, static_cast<const CLong*>(n)->value());
    while (array.count() < wanted) array.add(makeValue<CNil>());
    while (array.count() > wanted) array.remove(array.count() - 1);
    return 0;
}

// FVector(n, a, b) and IVector(n, a, b): n elements, a + i * b, or zeros when a and b are 0.
template <class Vector>
int vectorOf(XUserFunction* node, int32_t code)
{
    const CType* n = node->Arg(0);
    const CType* a = node->Arg(1);
    const CType* b = node->Arg(2);
    if (!n || !a || !b || n->TypeCode() != CType::NumberCode) return argumentError(node);
    auto& vector = node->ResultAs<Vector>(code, 1);
    vector.reset(std::max(0, static_cast<const CLong*>(n)->value()));
    if constexpr (std::is_same_v<Vector, CFVector>) {
        if (a->AsDouble() != 0.0 || b->AsDouble() != 0.0) vector.Init(a->AsDouble(), b->AsDouble());
    } else {
        const int32_t start = movalt::platform::truncToInt32(a->AsDouble());
        const int32_t step = movalt::platform::truncToInt32(b->AsDouble());
        if (start != 0 || step != 0) vector.Init(start, step);
    }
    return 0;
}

int sizeOf(XUserFunction* node)
{
    const CType* v = node->Arg(0);
    if (!v) return argumentError(node);
    node->ResultAs<CLong>(CType::NumberCode).setValue(v->TypeCode() == CType::NilCode ? 0 : v->size());
    return 0;
}

int typeOf(XUserFunction* node)
{
    const CType* v = node->Arg(0);
    if (!v) return argumentError(node);
    node->ResultAs<CString>(CType::StringCode, "").setText(v->TypeName());
    return 0;
}

// TestArgs(a, b, c): "passed:type,type,type" of what the callback sees.
int testArgs(XUserFunction* node)
{
    std::string text = std::to_string(node->PassedCount()) + ":";
    for (int32_t i = 0; i < node->ArgCount(); ++i) {
        if (i > 0) text += ",";
        text += node->Arg(i) ? node->Arg(i)->TypeName() : "none";
    }
    node->ResultAs<CString>(CType::StringCode, "").setText(text);
    return 0;
}

// TestKeep(x): x becomes the result when it is a Number; otherwise the result stays as it was.
int testKeep(XUserFunction* node)
{
    const CType* x = node->Arg(0);
    if (x && x->TypeCode() == CType::NumberCode) node->SetResult(x->copy());
    return 0;
}

// TestFill(x): changes its argument in place: a Number grows by 100, an Array gets one more element,
// an FVector's first element becomes 42.
int testFill(XUserFunction* node)
{
    CType* x = node->Arg(0);
    if (!x) return argumentError(node);
    switch (x->TypeCode()) {
    case CType::NumberCode: static_cast<CLong*>(x)->setValue(static_cast<CLong*>(x)->value() + 100); break;
    case CType::ArrayCode: static_cast<CArray*>(x)->add(makeValue<CLong>(static_cast<CArray*>(x)->count())); break;
    case CType::FVectorCode:
        if (static_cast<CFVector*>(x)->count() > 0) static_cast<CFVector*>(x)->elements()[0] = 42.0;
        break;
    default: return argumentError(node);
    }
    node->SetResult(makeValue<CNil>());
    return 0;
}

// TestCall(name, x): calls the script function name with x through the current parser.
int testCall(XUserFunction* node)
{
    const CType* name = node->Arg(0);
    CType* x = node->Arg(1);
    if (!name || name->TypeCode() != CType::StringCode || !GetParser()) return argumentError(node);
    CType* const arguments[] = {x};
    const CType* result =
        GetParser()->Call(std::string(static_cast<const CString*>(name)->text()).c_str(), x ? 1 : 0, arguments);
    node->SetResult(result ? result->copy() : movalt::values::ValueRef<CType>(makeValue<CNil>()));
    return 0;
}

// TestDate(day, month, year): a Date.
int testDate(XUserFunction* node)
{
    if (node->CheckArgs({CType::NumberCode, CType::NumberCode, CType::NumberCode})) return argumentError(node);
    const auto number = [node](int i) { return static_cast<const CLong*>(node->Arg(i))->value(); };
    node->SetResult(makeValue<CDate>(number(0), number(1), number(2)));
    return 0;
}

int testFail(XUserFunction* node)
{
    _RunTimeErrorFunction("Wrong number of argument", node->GetName());
    return 1;
}

int testStop(XUserFunction*)
{
    _UserStop("Stopped by the script");
    return 0;
}

int testSilent(XUserFunction*)
{
    return 1;
}

}  // namespace

namespace movalt::engine::testing {

void registerTestNatives()
{
    static const bool registered = [] {
        _RegFunc("Array", arrayOf, 1, 0);
        _RegFunc("FVector", [](XUserFunction* node) { return vectorOf<CFVector>(node, CType::FVectorCode); }, 3, 0);
        _RegFunc("IVector", [](XUserFunction* node) { return vectorOf<CIVector>(node, CType::IVectorCode); }, 3, 0);
        _RegFunc("SizeOf", sizeOf, 1, 0);
        _RegFunc("TypeOf", typeOf, 1, 0);
        _RegFunc("TestArgs", testArgs, 3, 0);
        _RegFunc("TestKeep", testKeep, 1, 0);
        _RegProc("TestFill", testFill, 1);
        _RegFunc("TestCall", testCall, 2, 0);
        _RegFunc("TestDate", testDate, 3, 0);
        _RegProc("TestFail", testFail, 0);
        _RegProc("TestStop", testStop, 0);
        _RegProc("TestSilent", testSilent, 0);
        return true;
    }();
    (void)registered;
}

}  // namespace movalt::engine::testing
