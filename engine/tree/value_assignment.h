#pragma once

#include <utility>

#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/ctype.h"

class CArray;

namespace movalt::tree {

void assignOtherValue(values::ValueRef<CType>& target, const CType& v);

// The part of assignValue that changes no reference: true when v is t itself, or a Bool, Number or
// Real of t's type whose payload t has taken. v is not null.
inline bool assignScalarInPlace(CType* t, const CType* v)
{
    if (t == v) return true;
    if (!t || t->TypeCode() != v->TypeCode()) return false;
    switch (v->TypeCode()) {
    case CType::NumberCode: static_cast<CLong*>(t)->setValue(static_cast<const CLong*>(v)->value()); return true;
    case CType::RealCode: static_cast<CDouble*>(t)->setValue(static_cast<const CDouble*>(v)->value()); return true;
    case CType::BoolCode: static_cast<CBool*>(t)->setValue(static_cast<const CBool*>(v)->value()); return true;
    default: return false;
    }
}

// Whether an element is what its copy would be (see each class's copy): a copy of a Real carries
// neither name nor flag; those of a Nil, Bool, Number and String carry both. Other values (an Array
// among them, which could hold the variable's own) are not taken.
inline bool sameAsCopy(const CType* element)
{
    if (!element) return true;
    // Reals first: a grid's rows hold them.
    const int32_t code = element->TypeCode();
    if (code == CType::RealCode) return !element->internedName() && element->GetFlag() == 0;
    return code == CType::NilCode || code == CType::BoolCode || code == CType::NumberCode || code == CType::StringCode;
}

// How a node, a variable or a parameter takes a value v: into the value it has when that is of the
// same type (Bool, Number and Real copy their payload; other values their content when the sizes
// agree, or whenever nothing else holds the target), otherwise a copy of v replaces it. One value
// object thus serves a node across loop iterations. A null v changes nothing.
inline void assignValue(values::ValueRef<CType>& target, const CType* v)
{
    if (!v || assignScalarInPlace(target.get(), v)) return;
    assignOtherValue(target, *v);
}

// assignValue of an Array whose elements nothing reads again through it: the target takes those
// elements where the assignment would take copies of them (v keeps its count, each element null),
// or a copy of them where the target is shared with others.
void assignTakingElements(values::ValueRef<CType>& target, CArray& v);

// assignValue of the value in source, which nothing else holds and whose content nothing reads
// again: a String, Array or vector moves into target instead of being copied, wherever that leaves
// target as the assignment would (where a copy would replace it, or an unnamed String would take
// the content of another unnamed one), and an Array that target takes the content of gives its
// elements (see assignTakingElements). source may be left empty, or an Array with null elements.
// Inline as far as a Number, Real or Bool taken in place, which is what most calls return.
// keepString: see assignTakingKeeping.
void assignTakingOther(values::ValueRef<CType>& target, values::ValueRef<CType>& source, bool keepString = false);

namespace detail {
// target takes source's value object; with keepString, a String that target held alone goes to
// source instead of being let go (see assignTakingKeeping).
inline void moveKeeping(values::ValueRef<CType>& target, values::ValueRef<CType>& source, bool keepString)
{
    const CType* t = target.get();
    if (keepString && t && t->TypeCode() == CType::StringCode && t->references() == 1)
        target.swap(source);
    else
        target = std::move(source);
}

// The commonest cases of assignTakingOther, inline: a String held by source alone moves into an
// empty target, which its copy would fill with the same name and flag (a local's String passing
// from a RETURN through the call's value, say); and one without name or flag into a target held
// alone without name or flag, since taking its content would leave the same. False (nothing done)
// otherwise.
inline bool takeString(values::ValueRef<CType>& target, values::ValueRef<CType>& source, bool keepString)
{
    const CType* v = source.get();
    if (v->TypeCode() != CType::StringCode || v->references() != 1) return false;
    const CType* t = target.get();
    if (!t) {
        target = std::move(source);
        return true;
    }
    if (v->GetVarName() || v->GetFlag() || t->references() != 1 || t->GetVarName() || t->GetFlag()) return false;
    moveKeeping(target, source, keepString);
    return true;
}
}  // namespace detail

inline void assignTaking(values::ValueRef<CType>& target, values::ValueRef<CType>& source)
{
    const CType* v = source.get();
    if (!v || assignScalarInPlace(target.get(), v) || detail::takeString(target, source, false)) return;
    assignTakingOther(target, source);
}
// assignTaking, except that a String which target held alone and which the move would let go of
// goes to source instead, for source's holder to use again.
inline void assignTakingKeeping(values::ValueRef<CType>& target, values::ValueRef<CType>& source)
{
    const CType* v = source.get();
    if (!v || assignScalarInPlace(target.get(), v) || detail::takeString(target, source, true)) return;
    assignTakingOther(target, source, true);
}

namespace detail {
// becomesCopy of a String (out of line).
bool becomesStringCopy(CType& kept, const CType& v);

// Makes the kept value what v.copy() would make, when it is of v's type: a Number's, a Bool's and a
// String's copy carry the name and the flag, a Real's neither. Inline: every call binds its
// parameters through it.
inline bool becomesCopy(CType& kept, const CType& v)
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
    case CType::StringCode: return becomesStringCopy(kept, v);
    default: return false;
    }
    kept.takeName(v.internedName());
    kept.SetFlag(v.GetFlag());
    return true;
}
}  // namespace detail

// assignValue into an empty slot: the value kept in the slot's shadow (see ActivationFrames) becomes
// the copy of v when it can become exactly that copy; else a new copy.
inline void assignIntoEmpty(values::ValueRef<CType>& slot, values::ValueRef<CType>& shadow, const CType& v)
{
    if (shadow && detail::becomesCopy(*shadow, v))
        slot = std::move(shadow);
    else
        slot = v.copy();
}

// assignIntoEmpty of a Bool, Number or Real v where the shadow keeps a value of v's type, inline:
// false, with nothing changed, for any other v or shadow.
inline bool assignScalarIntoEmpty(values::ValueRef<CType>& slot, values::ValueRef<CType>& shadow, const CType& v)
{
    const int32_t code = v.TypeCode();
    if (code < CType::BoolCode || code > CType::RealCode || !shadow || !detail::becomesCopy(*shadow, v)) return false;
    slot = std::move(shadow);
    return true;
}

// assignValue from a node's value, except that an Array, vector or String result that nothing else
// holds moves over instead of being copied when a copy would have replaced the target anyway (the
// target has none, another type or another size). The node lets go of it.
template <class Node>
void assignFromNode(values::ValueRef<CType>& target, Node& source)
{
    CType* v = source.value();
    if (v && (v->alwaysShared() || v->TypeCode() == CType::StringCode) && v->references() == 1 &&
        (!target || target->TypeCode() != v->TypeCode() || target->size() != v->size()) &&
        source.givesTemporary()) {
        target = std::move(source.valueRef());
        return;
    }
    assignValue(target, v);
}

}  // namespace movalt::tree
