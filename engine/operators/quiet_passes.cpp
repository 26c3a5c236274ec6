#include "engine/operators/quiet_passes.h"

#include <limits>

#include "engine/debugger/host_turns.h"
#include "engine/operators/comparison.h"
#include "engine/operators/control_flow.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "engine/variables/block.h"
#include "engine/variables/variable_node.h"

namespace movalt::operators {

namespace {

bool sameSlot(const tree::SlotRef& a, const tree::SlotRef& b)
{
    return a.frame() == b.frame() && a.index() == b.index();
}

// The counter that statement steps by a constant Number, k := k + c or k := k - c, and the step
// (c or -c); false for any other statement.
bool findStep(const Expression& statement, tree::SlotRef& counter, int32_t& step)
{
    if (statement.GetKind() != Expression::VariableKind || statement.count() != 1) return false;
    const Expression& sum = *statement.child(0);
    if (sum.GetKind() != Expression::BinaryKind) return false;
    const char op = static_cast<const XAr2&>(sum).op();
    const XVariable* stepped = XVariable::plainRead(*sum.child(0));
    const Expression& amount = *sum.child(1);
    const CType* constant = amount.GetKind() == Expression::ImmediateKind ? amount.valueWithoutEvaluation() : nullptr;
    counter = static_cast<const XVariable&>(statement).variableSlot();
    if ((op != '+' && op != '-') || !stepped || !counter || !sameSlot(stepped->variableSlot(), counter) ||
        !constant || constant->TypeCode() != CType::NumberCode)
        return false;
    const int32_t amountValue = static_cast<const CLong*>(constant)->value();
    // A step of 0 never leaves a character; the lowest Number has no opposite.
    if (amountValue == 0 || amountValue == std::numeric_limits<int32_t>::min()) return false;
    step = op == '-' ? -amountValue : amountValue;
    return true;
}

}  // namespace

bool QuietPasses::find(const XBlock& body, const Expression& condition)
{
    const size_t count = body.count();
    if (count < 2 || !findStep(*body.child(count - 1), counter_, step_)) return false;
    if (!addCondition(condition, true)) return false;
    for (size_t i = 0; i + 1 < count; ++i) {
        const Expression& statement = *body.child(i);
        if (statement.GetKind() != Expression::ConditionalKind ||
            static_cast<const XConditional&>(statement).elsePart() || !addCondition(*statement.child(0), false))
            return false;
    }
    lastConditional_ = body.child(count - 2);
    // Without a character at the counter, nothing bounds a run of quiet passes but the condition.
    return static_cast<bool>(text_);
}

bool QuietPasses::addCondition(const Expression& node, bool holds)
{
    Condition condition;
    condition.holds = holds;
    if (node.GetKind() == Expression::LogicalKind) {
        condition.op = static_cast<const XAr2&>(node).op();
        if (!compileOperand(*node.child(0), condition.left) || !compileOperand(*node.child(1), condition.right))
            return false;
        const bool counterCompared = condition.left.kind == Kind::Counter || condition.right.kind == Kind::Counter;
        const bool decidedApart = (condition.op == '&') == holds;
        if (counterCompared && !decidedApart) return false;
    } else if (!compileOperand(node, condition.left)) {
        return false;
    }
    for (const Operand* operand : {&condition.left, &condition.right}) {
        if (operand->kind == Kind::Counter) counterTests_.push_back({operand->local, holds});
        if (!condition.op) break;
    }
    conditions_.push_back(condition);
    return true;
}

bool QuietPasses::compileOperand(const Expression& node, Operand& operand)
{
    if (node.GetKind() != Expression::ComparisonKind) return false;
    const auto& comparison = static_cast<const XComparison&>(node);
    if (const TextComparison* text = comparison.textComparison()) {
        if (!text->comparesCharacter() || sameSlot(text->text(), counter_)) return false;
        operand.character = text;
        if (!sameSlot(text->position(), counter_)) {
            operand.kind = Kind::FixedCharacter;
            return true;
        }
        if (text_ && !sameSlot(text->text(), text_)) return false;
        text_ = text->text();
        operand.kind = Kind::Character;
        return true;
    }
    ConditionTest test;
    if (!test.compile(node) || !operand.local.compile(test) || !operand.local.comparesLocal()) return false;
    operand.kind = operand.local.comparesLocal(counter_) ? Kind::Counter : Kind::FixedLocal;
    return true;
}

bool QuietPasses::valueFor(const Operand& operand, bool holds, char byte, bool other, bool& givenUp) const
{
    bool result = holds;
    switch (operand.kind) {
    case Kind::Character: return operand.character->resultFor(!other && byte == operand.character->character());
    case Kind::Counter: return holds;
    case Kind::FixedLocal: givenUp |= !operand.local.test(result); return result;
    case Kind::FixedCharacter: givenUp |= !operand.character->testCharacter(result); return result;
    }
    return result;
}

bool QuietPasses::quietFor(char byte, bool other, bool& givenUp) const
{
    for (const Condition& condition : conditions_) {
        bool value = valueFor(condition.left, condition.holds, byte, other, givenUp);
        if (condition.op) {
            const bool right = valueFor(condition.right, condition.holds, byte, other, givenUp);
            value = condition.op == '&' ? value && right : value || right;
        }
        if (value != condition.holds) return false;
    }
    return !givenUp;
}

bool QuietPasses::counterQuiet(int32_t counter) const
{
    for (const CounterTest& test : counterTests_)
        if (test.comparison.compareNumber(counter) != test.holds) return false;
    return true;
}

bool QuietPasses::skipToLastQuietPass(int64_t& stop) const
{
    CType* counter = counter_.get();
    const CType* text = text_.get();
    if (!counter || counter->TypeCode() != CType::NumberCode || !text || text->TypeCode() != CType::StringCode)
        return false;
    const int32_t from = static_cast<const CLong*>(counter)->value();
    if (from == stop) return false;
    stop = from;
    // A character other than the constant ones is quiet or not whatever it is: the scan then looks
    // only for those of them that are not.
    bool givenUp = false;
    if (!quietFor(0, true, givenUp)) return false;
    uint64_t stopping[4] = {};
    for (const Condition& condition : conditions_) {
        for (const Operand* operand : {&condition.left, &condition.right}) {
            if (operand->kind == Kind::Character) {
                const auto byte = static_cast<unsigned char>(operand->character->character());
                if (!quietFor(static_cast<char>(byte), false, givenUp)) stopping[byte >> 6] |= uint64_t{1} << (byte & 63);
            }
            if (!condition.op) break;
        }
    }
    if (givenUp) return false;
    const auto& string = static_cast<const CString&>(*text);
    const auto* bytes = static_cast<const unsigned char*>(string.data());
    const int64_t size = string.size();
    int64_t k = from;
    while (k >= 0 && k < size && !((stopping[bytes[k] >> 6] >> (bytes[k] & 63)) & 1) &&
           counterQuiet(static_cast<int32_t>(k)) && !movalt::debugger::needsAttention())
        k += step_;
    stop = k;
    const int64_t last = k - step_;
    if (k == from || last == from) return false;
    static_cast<CLong*>(counter)->setValue(static_cast<int32_t>(last));
    return true;
}

}  // namespace movalt::operators
