#include "engine/tree/value_assignment.h"

#include "engine/values/cstring.h"

namespace movalt::tree {

namespace {

// Makes the kept value what v.copy() would make, when it is of v's type: a Number's, a Bool's and a
// String's copy carry the name and the flag, a Real's neither.
bool becomesCopy(CType& kept, const CType& v)
{
    if (kept.TypeCode() != v.TypeCode()) return false;
    switch (v.TypeCode()) {
    case CType::NumberCode: static_cast<CLong&>(kept).setValue(static_cast<const CLong&>(v).value()); break;
    case CType::BoolCode: static_cast<CBool&>(kept).setValue(static_cast<const CBool&>(v).value()); break;
    case CType::RealCode:
        static_cast<CDouble&>(kept).setValue(static_cast<const CDouble&>(v).value());
        kept.takeName(nullptr);
        kept.SetFlag(0);
        return true;
    case CType::StringCode: {
        // Taking the bytes of a String of the same size keeps the kind, which the copy takes too.
        auto& text = static_cast<CString&>(kept);
        const auto& source = static_cast<const CString&>(v);
        if (text.size() == source.size() && text.isText() != source.isText()) return false;
        text = source;
        break;
    }
    default: return false;
    }
    kept.takeName(v.internedName());
    kept.SetFlag(v.GetFlag());
    return true;
}

}  // namespace

void assignIntoEmpty(values::ValueRef<CType>& slot, values::ValueRef<CType>& shadow, const CType& v)
{
    if (shadow && becomesCopy(*shadow, v))
        slot = std::move(shadow);
    else
        slot = v.copy();
}

void assignTaking(values::ValueRef<CType>& target, values::ValueRef<CType>& source)
{
    CType* v = source.get();
    if (!v || assignScalarInPlace(target.get(), v)) return;
    const int32_t code = v->TypeCode();
    if (v->references() == 1 && code != CType::ControllerCode && (v->alwaysShared() || code == CType::StringCode)) {
        const CType* t = target.get();
        // When assignOtherValue would make a copy of v, v itself will do.
        const bool replaced =
            !t || t->TypeCode() != code || (t->size() != v->size() && (code == CType::ArrayCode || t->references() != 1));
        const bool unnamed =
            !v->GetVarName() && !v->GetFlag() && (!t || (t->references() == 1 && !t->GetVarName() && !t->GetFlag()));
        if (replaced || (code == CType::StringCode && unnamed)) {
            target = std::move(source);
            return;
        }
    }
    assignOtherValue(target, *v);
}

void assignOtherValue(values::ValueRef<CType>& target, const CType& v)
{
    CType* t = target.get();
    if (t && t->TypeCode() == v.TypeCode()) {
        // A Nil holds nothing to take.
        if (v.TypeCode() == CType::NilCode) return;
        // Taking content of another size is the same as taking a copy when nobody else sees the
        // target (an Array keeps its own field names, so it does not take part).
        const bool unshared = t->references() == 1 && v.TypeCode() != CType::ArrayCode;
        if (t->size() == v.size() || unshared) {
            *t = v;
            return;
        }
    }
    target = v.copy();
}

}  // namespace movalt::tree
