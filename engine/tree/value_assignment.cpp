#include "engine/tree/value_assignment.h"

#include <cstring>

#include "engine/values/carray.h"
#include "engine/values/cstring.h"

namespace movalt::tree {

namespace detail {

bool becomesStringCopy(CType& kept, const CType& v)
{
    // Taking the bytes of a String of the same size keeps the kind, which the copy takes too.
    auto& text = static_cast<CString&>(kept);
    const auto& source = static_cast<const CString&>(v);
    if (text.size() == source.size()) {
        if (text.isText() != source.isText()) return false;
        // A parameter's kept String mostly takes an argument of its own size.
        text.takeBytesOfSameSize(source);
    } else {
        text = source;
    }
    kept.takeName(v.internedName());
    kept.SetFlag(v.GetFlag());
    return true;
}

}  // namespace detail

void assignTakingOther(values::ValueRef<CType>& target, values::ValueRef<CType>& source, bool keepString)
{
    CType* v = source.get();
    const int32_t code = v->TypeCode();
    if (v->references() == 1 && code != CType::ControllerCode && (v->alwaysShared() || code == CType::StringCode)) {
        const CType* t = target.get();
        // When assignOtherValue would make a copy of v, v itself will do.
        const bool replaced =
            !t || t->TypeCode() != code || (t->size() != v->size() && (code == CType::ArrayCode || t->references() != 1));
        const bool unnamed =
            !v->GetVarName() && !v->GetFlag() && (!t || (t->references() == 1 && !t->GetVarName() && !t->GetFlag()));
        if (replaced || (code == CType::StringCode && unnamed)) {
            detail::moveKeeping(target, source, keepString);
            return;
        }
        if (code == CType::ArrayCode) {
            assignTakingElements(target, static_cast<CArray&>(*v));
            return;
        }
    }
    assignOtherValue(target, *v);
}

void assignTakingElements(values::ValueRef<CType>& target, CArray& v)
{
    CType* t = target.get();
    if (t == &v) return;
    if (!t || t->TypeCode() != CType::ArrayCode || t->size() != v.size()) {
        target = v.handOverElements();
        return;
    }
    // A target that others hold may lie inside v: it takes copies, as assignOtherValue gives them.
    if (t->references() == 1)
        static_cast<CArray&>(*t).takeElementsOf(v);
    else
        *t = v;
}

void assignOtherValue(values::ValueRef<CType>& target, const CType& v)
{
    CType* t = target.get();
    if (t && t->TypeCode() == v.TypeCode()) {
        // A Nil holds nothing to take.
        if (v.TypeCode() == CType::NilCode) return;
        // The rule below for the commonest content, without its virtual calls: a String's sizes are
        // known here.
        if (v.TypeCode() == CType::StringCode) {
            auto& text = static_cast<CString&>(*t);
            if (text.size() == static_cast<const CString&>(v).size() || t->references() == 1) {
                text = static_cast<const CString&>(v);
                return;
            }
            target = v.copy();
            return;
        }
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
