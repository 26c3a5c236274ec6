// The test of a record's field by a constant name against a variable or a constant text, apart from
// the other text comparisons, whose code it would change.
#include "engine/operators/comparison.h"

#include "engine/operators/field_text.h"

using movalt::values::allBytes;
using movalt::values::sameBytes;

bool movalt::operators::TextComparison::Operand::readNamedField(std::string_view& bytes) const
{
    const CType* v = value.get();
    return v && v->TypeCode() == CType::ArrayCode && fieldText(static_cast<const CArray&>(*v), *field, bytes);
}

bool movalt::operators::TextComparison::testFieldAsForm(const ComparisonForm& form, Frame frame, bool& result)
{
    const auto& text = static_cast<const TextComparison&>(form);
    std::string_view field;
    const CType* other = text.right_.value.get();
    if (!text.left_.readNamedField(field) || !other || other->TypeCode() != CType::StringCode) [[unlikely]]
        return text.testNumbers(frame, result);
    result = text.resultFor(sameBytes(field, allBytes(static_cast<const CString&>(*other))));
    return true;
}
