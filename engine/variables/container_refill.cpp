/*
 * Lets an assignment of a built-in's result reuse the container its target already holds. The work
 * is split in two: refillingCall judges the call's shape from the tree alone, and refill checks
 * the values and the engine's state at the time of the assignment. refill relies on that first
 * judgement, for it neither tests the callee for null nor bounds the argument count again.
 */
#include "engine/variables/container_refill.h"

#include "engine/debugger/host_turns.h"
#include "engine/functions/call.h"
#include "engine/functions/native_function.h"
#include "engine/variables/variable_node.h"

namespace movalt::variables {

namespace {

const XUserFunction* nativeOf(const XCall& call)
{
    const XFunction* callee = call.callee();
    return callee && callee->GetKind() == Expression::NativeKind ? static_cast<const XUserFunction*>(callee) : nullptr;
}

}  // namespace

bool refillingCall(const Expression& node)
{
    if (node.GetKind() != Expression::CallKind) return false;
    const auto& call = static_cast<const XCall&>(node);
    const XUserFunction* native = nativeOf(call);
    if (!native || (!native->directOfSeveral() && !native->refillForm()) || call.count() != native->parameterCount() ||
        call.count() > functions::mostDirectArguments)
        return false;
    for (const Expression* argument : call.children())
        if (argument->GetKind() != Expression::ImmediateKind && !XVariable::plainRead(*argument)) return false;
    return true;
}

bool refill(const XCall& call, values::ValueRef<CType>& target)
{
    CType* const current = target.get();
    // Non-null only because refillingCall has accepted this call.
    auto* const native = const_cast<XUserFunction*>(nativeOf(call));
    const CType* const held = call.value();
    if (!current || !current->alwaysShared() || native->active || native->readsLeftArguments() ||
        (held && held->references() != 1) || Expression::Debug || debugger::needsAttention())
        return false;
    const CType* arguments[functions::mostDirectArguments] = {};
    for (int32_t i = 0; i < call.count(); ++i) {
        // Constants and plain variable reads are the only arguments accepted, so their values can
        // be taken without evaluating a node.
        const CType* v = call.child(i)->valueWithoutEvaluation();
        if (!v || (v->TypeCode() != CType::NumberCode && v->TypeCode() != CType::RealCode)) return false;
        arguments[i] = v;
    }
    if (native->refillForm()) return native->refillForm()(arguments, *current);
    // The direct form is handed filled, not target: if it puts another container there, the
    // comparison fails and target still refers to current.
    values::ValueRef<CType> filled(current);
    return native->directOfSeveral()(*native, arguments, filled) && filled.get() == current;
}

}  // namespace movalt::variables
