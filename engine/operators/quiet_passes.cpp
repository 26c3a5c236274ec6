/*
 * Recognizes loops whose body is a row of conditionals followed by a constant step of a counter,
 * and moves that counter over a run of passes in which no conditional fires. find does the
 * analysis once on the expression tree, leaving bounds on the counter and, for each condition, the
 * characters that end a run. skipToLastQuietPass then uses current variable values to turn these
 * into a range and a 256-bit set, and scans the text bytes at the counter. It needs a find that
 * returned true, because both work on the same counter, text and condition fields.
 */
#include "engine/operators/quiet_passes.h"

#include <algorithm>
#include <limits>

#include "engine/debugger/host_turns.h"
#include "engine/operators/comparison.h"
#include "engine/operators/control_flow.h"
#include "engine/operators/unchanged_reads.h"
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
    // The cast relies on the VariableKind test above. The slot is written even when the statement
    // is then rejected, so counter means something only after a true return.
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

// Accepts one or more conditionals without an else part, then the step. findStep has to come first
// because operands are compiled against counter_. In a quiet pass the loop condition must hold and
// each conditional's must not, hence the true and false given to addCondition. A false return can
// leave fields partly filled.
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
        if (!compileOperand(*node.child(0), holds, condition.left) ||
            !compileOperand(*node.child(1), holds, condition.right))
            return false;
        const bool counterCompared = condition.left.kind == Kind::Counter || condition.right.kind == Kind::Counter;
        // With & needed true both sides must be true, and with | needed false both must be false,
        // so the counter's side can become a range by itself. In k < 5 | c needed true, k may pass
        // 5 while c holds, and a range would cut off quiet passes or admit wrong ones.
        const bool decidedApart = (condition.op == '&') == holds;
        if (counterCompared && !decidedApart) return false;
    } else if (!compileOperand(node, holds, condition.left)) {
        return false;
    }
    // Works out the result ahead for each pair of values the fixed operands can have: bit 0 is the
    // left one's, bit 1 the right one's. Index 2 thus means left false, right true.
    for (int32_t index = 0; index < 4; ++index) {
        const bool fixed[2] = {(index & 1) != 0, (index & 2) != 0};
        condition.outcomes[index] = outcomeFor(condition, fixed);
    }
    conditions_.push_back(condition);
    return true;
}

bool QuietPasses::compileOperand(const Expression& node, bool holds, Operand& operand)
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
        // One scan reads one text, so a second text indexed by the counter rules the loop out.
        if (text_ && !sameSlot(text->text(), text_)) return false;
        text_ = text->text();
        operand.kind = Kind::Character;
        return true;
    }
    operand.numbers = comparison.comparisonForm();
    operand.frame = comparison.valueSlot().frame();
    if (!operand.numbers) return false;
    // What no quiet pass changes: anything the comparison reads but the counter.
    const bool leftCounter = isCounter(operand.numbers->left(), operand.frame);
    const bool rightCounter = isCounter(operand.numbers->right(), operand.frame);
    for (int32_t i = 0; i < 2; ++i) {
        const bool counter = i == 0 ? leftCounter : rightCounter;
        if (!counter && !readsOnlyUnchanged(*node.child(i), {&*counter_})) return false;
    }
    if (leftCounter && rightCounter) return false;
    if (!leftCounter && !rightCounter) {
        operand.kind = Kind::FixedNumbers;
        return true;
    }
    operand.kind = Kind::Counter;
    CounterBound bound{operand.numbers, operand.frame, rightCounter, holds};
    const NumericOperand& other = rightCounter ? operand.numbers->left() : operand.numbers->right();
    // Other operands, real constants included, are left to narrow, which reads them at each skip
    // and gives up on a real value.
    bound.constant = other.shape == NumericOperand::Shape::Constant && !other.constant.real;
    bound.number = other.constant.number;
    counterBounds_.push_back(bound);
    return true;
}

bool QuietPasses::isCounter(const NumericOperand& operand, const tree::Frame* frame) const
{
    return operand.shape == NumericOperand::Shape::Local && operand.index == counter_.index() &&
           frame == counter_.frame();
}

// Tightens low and high to the counters that meet one bound, never widening them, so the range
// stays inside the text. False means that the bound can't be read as a whole number or that from
// itself fails an excluded range.
bool QuietPasses::narrow(const CounterBound& bound, int64_t from, int64_t& low, int64_t& high)
{
    Numeric n;
    if (bound.constant) {
        n.number = bound.number;
    } else {
        const NumericOperand& other = bound.mirrored ? bound.numbers->left() : bound.numbers->right();
        if (!other.readAny(*bound.frame, n) || n.real) return false;
    }
    // The counters for which the comparison holds: the range below to above, or (outside) any but
    // those.
    char op = bound.numbers->op();
    // With the counter on the right, 3 < k is handled as k > 3.
    if (bound.mirrored) op = mirroredComparison(op);
    const int64_t c = n.number;
    int64_t below = std::numeric_limits<int64_t>::min();
    int64_t above = std::numeric_limits<int64_t>::max();
    switch (op) {
    case '<': above = c - 1; break;
    case '{': above = c; break;
    case '>': below = c + 1; break;
    case '}': below = c; break;
    default: below = above = c; break;
    }
    // True for an inequality that must hold and for any other comparison that must fail. If k < 10
    // must fail, the excluded range ends at 9: from 12 raises low to 10, while from 5 returns
    // false.
    const bool outside = (op == '~') == bound.holds;
    if (!outside) {
        low = std::max(low, below);
        high = std::min(high, above);
    } else if (from < below) {
        high = std::min(high, below - 1);
    } else if (from > above) {
        low = std::max(low, above + 1);
    } else {
        return false;
    }
    return true;
}

QuietPasses::Outcome QuietPasses::outcomeFor(const Condition& condition, const bool (&fixed)[2])
{
    const Operand* operands[2] = {&condition.left, &condition.right};
    const int count = condition.op ? 2 : 1;
    // Whether the condition is as a quiet pass needs it for the character byte at the counter (other:
    // one unlike each constant one); the counter's comparisons, which the scan's range tests, as
    // needed.
    const auto quietFor = [&](char byte, bool other) {
        bool values[2];
        for (int i = 0; i < count; ++i) {
            const Operand& operand = *operands[i];
            // Giving the counter's comparison the needed value makes it neutral: true under a
            // needed &, false under a needed |. The character or fixed operand then decides alone.
            values[i] = operand.kind == Kind::Character
                            ? operand.character->resultFor(!other && byte == operand.character->character())
                        : operand.kind == Kind::Counter ? condition.holds
                                                         : fixed[i];
        }
        const bool value = count == 1 ? values[0] : condition.op == '&' ? values[0] && values[1] : values[0] || values[1];
        return value == condition.holds;
    };
    Outcome outcome;
    outcome.otherQuiet = quietFor(0, true);
    for (int i = 0; i < count; ++i) {
        if (operands[i]->kind != Kind::Character) continue;
        const char byte = operands[i]->character->character();
        // Two operands with the same constant can enter it twice, which does no harm once the
        // entries become bits.
        if (!quietFor(byte, false)) outcome.stopping[outcome.stoppingCount++] = byte;
    }
    return outcome;
}

// Adds the bytes that end a run because of this condition to the shared set. False means a fixed
// comparison couldn't be evaluated, or characters other than the constants aren't quiet, so no
// scan is possible.
bool QuietPasses::markStoppingCharacters(const Condition& condition, uint64_t (&stopping)[4])
{
    // The Fixed comparisons' values, had once: no quiet pass changes them.
    int32_t index = 0;
    const Operand* operands[2] = {&condition.left, &condition.right};
    for (int32_t i = 0; i < (condition.op ? 2 : 1); ++i) {
        const Operand& operand = *operands[i];
        bool value = false;
        if ((operand.kind == Kind::FixedNumbers && !operand.numbers->test(*operand.frame, value)) ||
            (operand.kind == Kind::FixedCharacter && !operand.character->testCharacter(value)))
            return false;
        if (value) index |= 1 << i;
    }
    const Outcome& outcome = condition.outcomes[index];
    for (int32_t i = 0; i < outcome.stoppingCount; ++i) {
        // The unsigned cast keeps bytes above 127 from giving a negative index. Code 97 sets bit
        // 33 of word 1.
        const auto code = static_cast<unsigned char>(outcome.stopping[i]);
        stopping[code >> 6] |= uint64_t{1} << (code & 63);
    }
    return outcome.otherQuiet;
}

// Returns true only if the counter was moved. For five characters of which just the last is
// stopping, from 0 and step 1, the scan ends at 4: stop becomes 4 and the counter 3, whose pass is
// still to be run.
bool QuietPasses::skipToLastQuietPass(int64_t& stop) const
{
    CType* counter = counter_.get();
    const CType* text = text_.get();
    if (!counter || counter->TypeCode() != CType::NumberCode || !text || text->TypeCode() != CType::StringCode)
        return false;
    const int32_t from = static_cast<const CLong*>(counter)->value();
    // The last attempt already ended at this counter, so scanning again would gain nothing.
    // Storing from before the checks below also keeps a failed attempt from being repeated at the
    // same value.
    if (from == stop) return false;
    stop = from;
    const auto& string = static_cast<const CString&>(*text);
    // The counters of quiet passes: inside the text, and as the counter's comparisons need them.
    int64_t low = 0;
    int64_t high = int64_t{string.size()} - 1;
    for (const CounterBound& bound : counterBounds_)
        if (!narrow(bound, from, low, high)) return false;
    // A character other than the constant ones is quiet or not whatever it is: the scan then looks
    // only for those of them that are not.
    uint64_t stopping[4] = {};
    for (const Condition& condition : conditions_)
        if (!markStoppingCharacters(condition, stopping)) return false;
    // Must precede the scan, which tests one end only and would otherwise read outside the text.
    // An empty text has high -1 and always leaves here.
    if (from < low || from > high) return false;
    const auto* bytes = static_cast<const unsigned char*>(string.data());
    const auto quiet = [&stopping](unsigned char c) { return !((stopping[c >> 6] >> (c & 63)) & 1); };
    // The counter moves one way: only the bound on that side is tested.
    const int64_t step = step_;
    const int64_t end = step > 0 ? high : low;
    // 64 bits, since k can go one step past the end and beyond the range of a Number.
    int64_t k = from;
    while ((step > 0 ? k <= end : k >= end) && quiet(bytes[k]) && !movalt::debugger::needsAttention()) k += step;
    stop = k;
    const int64_t last = k - step;
    // Either the first pass isn't quiet, or it is the only quiet one and the counter already
    // stands on it.
    if (k == from || last == from) return false;
    // Changes the Number in place. The cast loses nothing, as last is a position the scan has
    // read, between from and end.
    static_cast<CLong*>(counter)->setValue(static_cast<int32_t>(last));
    return true;
}

}  // namespace movalt::operators
