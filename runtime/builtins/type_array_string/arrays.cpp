// Array, AAdd, ADel and VAdd: making, growing and joining arrays and vectors.
#include <algorithm>
#include <new>
#include <string>

#include "engine/run_time_errors.h"
#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "engine/values/vector_concatenation.h"
#include "runtime/builtins/type_array_string.h"
#include "runtime/builtins/callback_contract.h"

using movalt::values::makeValue;
using movalt::values::ValueRef;

namespace movalt::runtime::builtins {

// The kept array grows with Nils or loses its last elements; what it held before stays.
int Array(XUserFunction* node)
{
    if (!registeredWith(node, 1)) return 1;
    const auto* n = static_cast<const CLong*>(argumentOf(node, 0, CType::NumberCode));
    if (!n) return wrongArgument(node);
    auto& array = node->ResultAs<CArray>(CType::ArrayCode);
    const int32_t wanted = std::max(0, n->value());
    try {
        // A new array takes its room at once; a kept one grows as adding grows it.
        if (array.count() == 0) array.reserve(wanted);
        array.addNils(wanted - array.count());
    } catch (const std::bad_alloc&) {
        // The run ends with the report of the lack of memory: what the array took is let go of
        // first, so that the report finds some.
        node->SetResult(nullptr);
        throw;
    }
    while (array.count() > wanted) array.remove(array.count() - 1);
    // The array is all Nils whatever was kept: the caller may have it rather than a copy.
    node->HandOverResult();
    return 0;
}

namespace {
// Larger arrays are left to the callback, so that a lack of memory for one is reported where the
// call's nodes report it, as when the Array is called from a function computed in one go.
constexpr int32_t largestDirectArray = 100000;

bool plainNil(const CType* element)
{
    return element && element->TypeCode() == CType::NilCode && element->references() == 1 &&
           !element->internedName() && element->GetFlag() == 0;
}

[[gnu::noinline]] bool refillsWithNils(ValueRef<CType>& result, int32_t wanted)
{
    CType* kept = result.get();
    if (!kept || kept->TypeCode() != CType::ArrayCode || kept->references() != 1 || kept->internedName() ||
        kept->GetFlag() != 0)
        return false;
    auto& array = static_cast<CArray&>(*kept);
    if (array.count() != wanted || array.fieldNames()) return false;
    for (int32_t i = 0; i < wanted; ++i) {
        const CType* element = array.at(i);
        if (element && !plainNil(element)) return false;
    }
    for (int32_t i = 0; i < wanted; ++i)
        if (!array.at(i)) array.replace(i, makeValue<CNil>());
    return true;
}
}  // namespace

bool ArrayDirect(XUserFunction&, const CType& argument, ValueRef<CType>& result)
{
    if (argument.TypeCode() != CType::NumberCode) return false;
    const int32_t wanted = std::max(0, static_cast<const CLong&>(argument).value());
    if (wanted > largestDirectArray) return false;
    // The callback hands its new array over (its kept result is always taken): the call's value is
    // replaced by it. An Array of that count that the call's value still holds alone, unnamed and
    // holding nothing but Nils of its own or no elements at all (an assignment took them), is such
    // an array once its missing elements are new Nils.
    if (result && refillsWithNils(result, wanted)) return true;
    auto array = makeValue<CArray>();
    array->reserve(wanted);
    array->addNils(wanted);
    result = std::move(array);
    return true;
}

bool ArrayRefill(const CType* const* arguments, CType& target)
{
    const CType& argument = *arguments[0];
    if (argument.TypeCode() != CType::NumberCode || target.TypeCode() != CType::ArrayCode) return false;
    const int32_t wanted = std::max(0, static_cast<const CLong&>(argument).value());
    auto& array = static_cast<CArray&>(target);
    if (wanted > largestDirectArray || array.count() != wanted) return false;
    // The assignment of the call's new Array gives the variable's Array the new one's Nils and keeps
    // its name, flag and field names; a Nil that the Array alone holds, unnamed, is such a Nil.
    for (int32_t i = 0; i < wanted; ++i)
        if (!plainNil(array.at(i))) array.replace(i, makeValue<CNil>());
    return true;
}

int AAdd(XUserFunction* node)
{
    if (!registeredWith(node, 2)) return 1;
    auto* array = static_cast<CArray*>(argumentOf(node, 0, CType::ArrayCode));
    const CType* x = argumentOf(node, 1);
    if (!array || !x) return wrongArgument(node);
    if (!node->Result()) node->SetResult(makeValue<CNil>());
    if (x->TypeCode() == CType::NilCode) {
        _RunTimeError("Aadd : Nothing to add!");
        return 0;
    }
    array->add(x->copy());
    return 0;
}

// The key is an index, or a field name that the structure's names turn into one. A key of another
// class removes nothing: there is no index in it.
int ADel(XUserFunction* node)
{
    if (!registeredWith(node, 2)) return 1;
    auto* array = static_cast<CArray*>(argumentOf(node, 0, CType::ArrayCode));
    const CType* key = argumentOf(node, 1);
    if (!array || !key) return wrongArgument(node);
    auto& removed = node->ResultAs<CBool>(CType::BoolCode);
    removed.setValue(0);
    if (key->TypeCode() == CType::NumberCode) {
        removed.setValue(array->remove(static_cast<const CLong*>(key)->value()) == 0 ? 1 : 0);
    } else if (key->TypeCode() == CType::StringCode) {
        const int32_t index = array->index(std::string(static_cast<const CString*>(key)->text()).c_str());
        if (index >= 0) removed.setValue(array->remove(index) == 0 ? 1 : 0);
    } else {
        _RunTimeError("Wrong type in calling ADEL");
    }
    return 0;
}

// The joined vector is an FVector whenever one of the two is: its elements come first.
int VAdd(XUserFunction* node)
{
    if (!registeredWith(node, 2)) return 1;
    const CType* a = argumentOf(node, 0);
    const CType* b = argumentOf(node, 1);
    if (!a || !b) return wrongArgument(node);
    node->ResultAs<CLong>(CType::NumberCode).setValue(0);
    const auto asF = [](const CType* v) {
        return v->TypeCode() == CType::FVectorCode ? static_cast<const CFVector*>(v) : nullptr;
    };
    const auto asI = [](const CType* v) {
        return v->TypeCode() == CType::IVectorCode ? static_cast<const CIVector*>(v) : nullptr;
    };
    try {
        if (asF(a) && asF(b))
            node->SetResult(ValueRef<CType>(_AddFVector(asF(a), asF(b))));
        else if (asI(a) && asI(b))
            node->SetResult(ValueRef<CType>(_AddIVector(asI(a), asI(b))));
        else if (asF(a) && asI(b))
            node->SetResult(ValueRef<CType>(_AddFIVector(asF(a), asI(b))));
        else if (asI(a) && asF(b))
            node->SetResult(ValueRef<CType>(_AddFIVector(asF(b), asI(a))));
    } catch (const std::bad_alloc&) {
        return outOfMemory(node);
    }
    return 0;
}

}  // namespace movalt::runtime::builtins
