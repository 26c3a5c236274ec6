#include "engine/variables/set_literal.h"

#include <ostream>

#include "engine/tree/array_copy_in_place.h"
#include "engine/tree/value_assignment.h"
#include "engine/values/carray.h"
#include "engine/values/cnil.h"

using movalt::values::makeValue;
using movalt::values::ValueRef;

void XSet::Calculate()
{
    calculateAs(*this);
}

void XSet::Calc()
{
    markPosition();
    ValueRef<CType>& own = valueRef();
    if (own && own->TypeCode() == CType::ArrayCode && static_cast<CArray&>(*own).count() == count()) {
        auto& array = static_cast<CArray&>(*own);
        for (int32_t i = 0; i < count(); ++i) {
            const CType* v = child(i)->value();
            CType* const kept = array.at(i);
            // A Number, Real or Bool, and a row of a nested literal ({{c, -s}, {s, c}}), take the
            // values in the objects they have, as the assignment below would.
            if (v && (movalt::tree::assignScalarInPlace(kept, v) ||
                      (!Debug && kept && movalt::tree::copyArrayInPlace(*kept, *v))))
                continue;
            ValueRef<CType> element(kept);
            movalt::tree::assignValue(element, v);
            array.replace(i, std::move(element));
        }
        return;
    }
    auto array = makeValue<CArray>();
    for (const Expression* element : children())
        array->add(element->value() ? element->value()->copy() : ValueRef<CType>(makeValue<CNil>()));
    own = std::move(array);
}

void XSet::print(std::ostream& os) const
{
    os << '{';
    for (int32_t i = 0; i < count(); ++i) {
        if (i > 0) os << ',';
        child(i)->print(os);
    }
    os << '}';
}
