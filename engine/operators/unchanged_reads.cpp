#include "engine/operators/unchanged_reads.h"

#include <algorithm>

#include "engine/functions/native_call.h"
#include "engine/variables/variable_node.h"

namespace movalt::operators {

bool readsOnlyUnchanged(Expression& node, std::initializer_list<const values::ValueRef<CType>*> changed)
{
    bool unchanged = true;
    node.Recursion(
        [&](Expression& part) {
            switch (part.GetKind()) {
            case Expression::ImmediateKind:
            case Expression::UnaryKind:
            case Expression::BinaryKind: return;
            default: break;
            }
            // The argument is looked at as a node of its own.
            if (XNativeCall::ofRead(part)) return;
            const XVariable* read = XVariable::plainRead(part);
            if (!read || std::find(changed.begin(), changed.end(), &read->slot()) != changed.end()) unchanged = false;
        },
        true);
    return unchanged;
}

}  // namespace movalt::operators
