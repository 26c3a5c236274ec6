#include "engine/functions/spare_values.h"

#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"

namespace movalt::functions {

namespace {

// Whether the spare, given v's payload, is what v.copy() would make: a Number's and a Bool's copy
// carry the name and the flag, a Real's neither.
bool becomesCopy(CType& spare, const CType& v) noexcept
{
    if (spare.TypeCode() != v.TypeCode()) return false;
    switch (v.TypeCode()) {
    case CType::NumberCode:
        if (spare.GetVarName() != v.GetVarName() || spare.GetFlag() != v.GetFlag()) return false;
        static_cast<CLong&>(spare).setValue(static_cast<const CLong&>(v).value());
        return true;
    case CType::BoolCode:
        if (spare.GetVarName() != v.GetVarName() || spare.GetFlag() != v.GetFlag()) return false;
        static_cast<CBool&>(spare).setValue(static_cast<const CBool&>(v).value());
        return true;
    case CType::RealCode:
        if (spare.GetVarName() || spare.GetFlag()) return false;
        static_cast<CDouble&>(spare).setValue(static_cast<const CDouble&>(v).value());
        return true;
    default: return false;
    }
}

}  // namespace

void SpareValues::fillOtherwise(values::ValueRef<CType>& slot, const CType& v)
{
    if (!kept_.empty()) {
        values::ValueRef<CType> spare = std::move(kept_.back());
        kept_.pop_back();
        // A spare that does not fit is dropped: its slot has taken other values since.
        if (becomesCopy(*spare, v)) {
            slot = std::move(spare);
            return;
        }
    }
    slot = v.copy();
}

}  // namespace movalt::functions
