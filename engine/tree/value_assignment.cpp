#include "engine/tree/value_assignment.h"

namespace movalt::tree {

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
