#include "engine/operators/character_scan.h"

#include <algorithm>

#include "engine/debugger/host_turns.h"
#include "engine/operators/comparison.h"
#include "engine/operators/control_flow.h"
#include "engine/operators/unchanged_reads.h"
#include "engine/values/cstring.h"
#include "engine/variables/block.h"
#include "engine/variables/variable_statement.h"

namespace movalt::operators {

bool CharacterScan::find(XBlock& body, Expression* end, const values::ValueRef<CType>& counter)
{
    if (body.count() != 2) return false;
    Expression& assignment = *body.child(0);
    Expression& test = *body.child(1);
    if (assignment.GetKind() != Expression::VariableKind || assignment.count() != 1 ||
        assignment.child(0)->GetKind() != Expression::AccessKind || test.GetKind() != Expression::ConditionalKind)
        return false;
    auto& statement = static_cast<XVariable&>(assignment);
    auto& conditional = static_cast<XConditional&>(test);
    const tree::SlotRef& variable = statement.variableSlot();
    // No pass changes what end reads but the counter and c.
    if (conditional.elsePart() || !variable || !readsOnlyUnchanged(*end, {&counter, &*variable})) return false;
    const auto textOf = [&variable](const Expression& node) -> const TextComparison* {
        if (node.GetKind() != Expression::ComparisonKind) return nullptr;
        const TextComparison* text = static_cast<const XComparison&>(node).textComparison();
        return text && text->testsVariable(variable) ? text : nullptr;
    };
    const Expression& condition = *conditional.child(0);
    if (condition.GetKind() == Expression::LogicalKind) {
        first_ = textOf(*condition.child(0));
        second_ = textOf(*condition.child(1));
        both_ = static_cast<const XBool2&>(condition).op() == '&';
    } else {
        first_ = second_ = textOf(condition);
        both_ = true;
    }
    if (!first_ || !second_) return false;
    statement_ = &statement;
    conditional_ = &conditional;
    return true;
}

int32_t CharacterScan::lastQuietPass(const values::ValueRef<CType>& counter, int32_t from, int32_t last,
                                     int32_t& stop) const
{
    stop = from;
    // The passes must take the character as the statement's own path takes it, and test it by
    // forms, as each pass would.
    const variables::StringCharacter* character = statement_->characterSource();
    if (from < 0 || !character || &*character->position != &counter || !conditional_->testsByForms()) return from;
    const CType* string = character->string.get();
    const CString* target = XVariable::oneCharacterText(statement_->variableSlot().get());
    if (!target || !string || string->TypeCode() != CType::StringCode || string == target) return from;
    char firstByte;
    char secondByte;
    if (!first_->rightByte(firstByte, target) || !second_->rightByte(secondByte, target)) return from;
    const auto passes = [this](bool sameAsFirst, bool sameAsSecond) {
        const bool first = first_->resultFor(sameAsFirst);
        const bool second = second_->resultFor(sameAsSecond);
        return both_ ? first && second : first || second;
    };
    // A character other than both bytes passes the test or not whatever it is: the scan then looks
    // only for those of the two bytes that pass it.
    if (passes(false, false)) return from;
    const bool firstStops = passes(true, firstByte == secondByte);
    const bool secondStops = passes(firstByte == secondByte, true);
    const char stopping = firstStops ? firstByte : secondByte;
    const char alsoStopping = secondStops ? secondByte : stopping;
    const bool anyStops = firstStops || secondStops;
    const auto& text = static_cast<const CString&>(*string);
    const char* bytes = static_cast<const char*>(text.data());
    const int32_t end = std::min(last, text.size() - 1);
    int32_t k = from;
    while (k <= end && !(anyStops && (bytes[k] == stopping || bytes[k] == alsoStopping)) &&
           !movalt::debugger::needsAttention())
        ++k;
    stop = k;
    return k - 1 > from ? k - 1 : from;
}

}  // namespace movalt::operators
