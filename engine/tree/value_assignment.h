#pragma once

#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/ctype.h"

namespace movalt::tree {

void assignOtherValue(values::ValueRef<CType>& target, const CType& v);

// How a node, a variable or a parameter takes a value v: into the value it has when that is of the
// same type (Bool, Number and Real copy their payload; other values their content when the sizes
// agree, or whenever nothing else holds the target), otherwise a copy of v replaces it. One value
// object thus serves a node across loop iterations. A null v changes nothing.
inline void assignValue(values::ValueRef<CType>& target, const CType* v)
{
    if (!v) return;
    CType* t = target.get();
    if (t && t != v && t->TypeCode() == v->TypeCode()) {
        switch (v->TypeCode()) {
        case CType::NumberCode:
            static_cast<CLong*>(t)->setValue(static_cast<const CLong*>(v)->value());
            return;
        case CType::RealCode:
            static_cast<CDouble*>(t)->setValue(static_cast<const CDouble*>(v)->value());
            return;
        case CType::BoolCode:
            static_cast<CBool*>(t)->setValue(static_cast<const CBool*>(v)->value());
            return;
        default: break;
        }
    }
    if (t == v) return;
    assignOtherValue(target, *v);
}

}  // namespace movalt::tree
