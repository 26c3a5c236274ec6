#include "engine/functions/direct_arguments.h"

#include "engine/functions/call.h"
#include "engine/variables/variable_node.h"
#include "engine/variables/variable_statement.h"

namespace movalt::functions {

std::unique_ptr<DirectArguments> DirectArguments::compile(const Expression& call)
{
    if (call.GetKind() != Expression::CallKind) return nullptr;
    XFunction* callee = static_cast<const XCall&>(call).callee();
    if (!callee || callee->GetKind() != Expression::NativeKind) return nullptr;
    const auto* native = static_cast<const XUserFunction*>(callee);
    const int32_t count = call.count();
    if (!native->directOfSeveral() || count != native->parameterCount() || count > mostDirectArguments)
        return nullptr;
    std::unique_ptr<DirectArguments> arguments(new DirectArguments);
    arguments->count_ = count;
    for (int32_t i = 0; i < count; ++i) {
        Expression& node = *call.child(i);
        Argument& argument = arguments->arguments_[static_cast<size_t>(i)];
        argument.node = &node;
        if (node.GetKind() == Expression::ImmediateKind) {
            argument.slot = node.valueSlot();
        } else if (const XVariable* read = XVariable::plainRead(node)) {
            argument.kind = Kind::Read;
            argument.slot = read->variableSlot();
        } else if (XVariable::elementRead(node)) {
            argument.kind = Kind::Element;
            argument.characterFound = argument.character.find(node);
        } else {
            return nullptr;
        }
    }
    return arguments;
}

[[gnu::always_inline]] inline const CType* DirectArguments::elementValue(const Argument& argument)
{
    if (argument.characterFound) {
        if (const char* character = argument.character.read()) {
            CString* own = XVariable::oneCharacterText(argument.node->value());
            if (!own || own->references() != 1) return nullptr;
            own->setCharacter(*character);
            return own;
        }
    }
    return static_cast<XVariable*>(argument.node)->elementInPlace();
}

bool DirectArguments::gather(const CType** values) const
{
    for (int32_t i = 0; i < count_; ++i) {
        const Argument& argument = arguments_[static_cast<size_t>(i)];
        const CType* v = argument.kind == Kind::Element ? elementValue(argument) : argument.slot.get();
        if (!v) return false;
        values[i] = v;
    }
    return true;
}

void DirectArguments::leave(const CType* const* values) const
{
    for (int32_t i = 0; i < count_; ++i) {
        const Argument& argument = arguments_[static_cast<size_t>(i)];
        Expression& node = *argument.node;
        const CType* v = values[i];
        if (argument.kind != Kind::Constant) {
            node.flags = 0;
            values::ValueRef<CType>& own = node.valueRef();
            // A call lets go of a String that a variable's read took (see XCall::performDirect).
            if (argument.kind == Kind::Read && v->TypeCode() == CType::StringCode) {
                if (own) own = nullptr;
            } else if (own.get() != v) {
                own = const_cast<CType*>(v);
            }
        }
        // Of what XCall::bindsByReference takes, only an always shared value meeting an unset mark
        // changes the mark: a String, the usual argument, costs no look at it.
        if (v->alwaysShared() && node.ByRef(-1) == 0) node.ByRef(1);
    }
}

}  // namespace movalt::functions
