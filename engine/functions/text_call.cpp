#include "engine/functions/text_call.h"

#include "engine/functions/call.h"
#include "engine/variables/variable_node.h"

namespace movalt::functions {

std::unique_ptr<TextCall> TextCall::compile(const Expression& call)
{
    if (call.GetKind() != Expression::CallKind) return nullptr;
    XFunction* callee = static_cast<const XCall&>(call).callee();
    if (!callee || callee->GetKind() != Expression::NativeKind) return nullptr;
    auto* native = static_cast<XUserFunction*>(callee);
    // A call passes its built-in's form all of the arguments or none.
    const int32_t count = call.count();
    if (!native->textForm() || count != native->parameterCount() || count > mostDirectArguments) return nullptr;
    std::unique_ptr<TextCall> form(new TextCall);
    form->native_ = native;
    form->count_ = count;
    for (int32_t i = 0; i < count; ++i) {
        const Expression& node = *call.child(i);
        Argument& argument = form->arguments_[static_cast<size_t>(i)];
        argument.slot = XVariable::unevaluatedSlot(node);
        if (argument.slot) continue;
        argument.form = XAr2::formOf(node);
        argument.frame = node.valueSlot().frame();
        if (!argument.form) return nullptr;
    }
    return form;
}

bool TextCall::text(TextRoom& room, std::string_view& text)
{
    const XUserFunction::TextForm textOf = native_->textForm();
    if (!textOf || native_->active || native_->readsLeftArguments()) return false;
    const CType* values[mostDirectArguments];
    for (int32_t i = 0; i < count_; ++i) {
        const Argument& argument = arguments_[static_cast<size_t>(i)];
        if (!(values[i] = argument.form ? computed(i) : argument.slot.get())) return false;
    }
    return textOf(values, room, text);
}

const CType* TextCall::computed(int32_t i)
{
    const Argument& argument = arguments_[static_cast<size_t>(i)];
    operators::Numeric n;
    if (!argument.form->evaluate(*argument.frame, n)) return nullptr;
    values::ValueRef<CType>& computed = computed_[static_cast<size_t>(i)];
    operators::storeNumeric(computed, n);
    return computed.get();
}

}  // namespace movalt::functions
