#pragma once

#include <vector>

#include "engine/values/clong.h"
#include "engine/values/ctype.h"

namespace movalt::functions {

// A recursive activation's frame starts with empty variables (the parameters, the function's
// result), so each activation would make a new value for each of them and drop it again when it
// ends. A slot's spares are the Numbers, Reals and Bools that ended activations left there, kept
// (the last ones first) to become the next activations' copies.
class SpareValues {
public:
    // Keeps the value that an inner activation left in the slot when it is a Number, Real or Bool
    // that nothing else holds.
    void keep(values::ValueRef<CType>&& left)
    {
        const CType* v = left.get();
        if (!v || v->references() != 1 || kept_.size() == limit) return;
        const int32_t code = v->TypeCode();
        if (code == CType::NumberCode || code == CType::RealCode || code == CType::BoolCode)
            kept_.push_back(std::move(left));
    }
    // Puts into the empty slot what assigning v puts there, a copy of v: the last spare when it can
    // become exactly that copy (type, name and flag), else a new one.
    void fill(values::ValueRef<CType>& slot, const CType& v)
    {
        // The usual case inline: a Number for a Number, neither of them named.
        if (!kept_.empty() && v.TypeCode() == CType::NumberCode && !v.GetVarName() && !v.GetFlag()) {
            CType& spare = *kept_.back();
            if (spare.TypeCode() == CType::NumberCode && !spare.GetVarName() && !spare.GetFlag()) {
                static_cast<CLong&>(spare).setValue(static_cast<const CLong&>(v).value());
                slot = std::move(kept_.back());
                kept_.pop_back();
                return;
            }
        }
        fillOtherwise(slot, v);
    }

private:
    void fillOtherwise(values::ValueRef<CType>& slot, const CType& v);
    // As many as the levels of a usual recursion; deeper ones make the rest anew.
    static constexpr size_t limit = 64;
    std::vector<values::ValueRef<CType>> kept_;
};

}  // namespace movalt::functions
