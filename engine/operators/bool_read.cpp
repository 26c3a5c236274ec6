#include "engine/operators/bool_read.h"

#include "engine/values/cbool.h"
#include "engine/variables/variable_node.h"

namespace movalt::operators {

std::unique_ptr<BoolRead> BoolRead::compile(const Expression& node)
{
    if (const XVariable* read = XVariable::plainRead(node)) {
        std::unique_ptr<BoolRead> form(new BoolRead());
        form->variable_ = read->variableSlot();
        form->test_ = &testAsForm;
        return form;
    }
    // Finding the element changes nothing that the read's evaluation would not: the node is the
    // tree's, held const only by the callers that test it.
    XVariable* element = XVariable::elementRead(const_cast<Expression&>(node));
    if (!element) return nullptr;
    std::unique_ptr<BoolRead> form(new BoolRead());
    form->element_ = element;
    form->test_ = &testElementAsForm;
    return form;
}

bool BoolRead::testAsForm(const ComparisonForm& form, Frame, bool& result)
{
    const CType* v = static_cast<const BoolRead&>(form).variable_.get();
    if (!v || v->TypeCode() != CType::BoolCode) return false;
    result = static_cast<const CBool*>(v)->value() != 0;
    return true;
}

bool BoolRead::testElementAsForm(const ComparisonForm& form, Frame, bool& result)
{
    const CType* v = static_cast<const BoolRead&>(form).element_->elementInPlace();
    if (!v || v->TypeCode() != CType::BoolCode) return false;
    result = static_cast<const CBool*>(v)->value() != 0;
    return true;
}

}  // namespace movalt::operators

// Here rather than with the read's other paths: in their file, its code changed what the compiler
// took inline in the element writes.
const movalt::operators::ComparisonForm* XVariable::boolTest() const
{
    if (!boolTest_) boolTest_ = movalt::operators::BoolRead::compile(*this);
    return boolTest_.get();
}
