// The + of Strings: one sum at a time (the general path), and a sum of many operands joined at once.
#include "engine/operators/string_sum.h"

#include "engine/operators/numeric_form.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "engine/values/cstring.h"

using movalt::values::ValueRef;

namespace {

// The result of a sum goes into the node's String when nothing else holds it, else into a new one.
// The parts are texts of the operands (or copies of them), which hold no NUL.
void storeJoined(ValueRef<CType>& own, std::span<const std::string_view> parts)
{
    if (own && own->TypeCode() == CType::StringCode && own->references() == 1) {
        static_cast<CString&>(*own).setJoinedText(parts, true);
        return;
    }
    own = movalt::values::makeValue<CString>(parts, true);
}

bool isString(const CType* v)
{
    return v && v->TypeCode() == CType::StringCode;
}

std::string_view textOf(const CType* v)
{
    return v ? static_cast<const CString*>(v)->text() : std::string_view();
}

// The position a node marked last, as long as nothing could have looked at it: a sum of constants,
// reads and joins makes one mark, where each of its nodes would make its own. The mark is made before
// anything may look at it (an operand's code, an error, the host's turn, the joining).
class OwedMark {
public:
    explicit OwedMark(const Expression& node) noexcept : node_(&node) {}
    void owe(const Expression& node) noexcept { node_ = &node; }
    void settle() noexcept
    {
        if (!node_) return;
        node_->markPosition();
        node_ = nullptr;
    }

private:
    const Expression* node_;
};

using movalt::operators::mostSums;

// The texts of a sum's operands, joined so far. A text lies in its operand's value until the sum
// ends, unless the value could change before then (an evaluation still to come may run code, and
// something else holds the value): such a text is copied when its node's sum takes it, which is
// when the nodes would have read it.
class JoinedTexts {
public:
    // The texts are left uninitialised until added: a sum is short, and runs often.
    JoinedTexts() {}

    // Whether a String holds the texts so far and that many more characters (and its terminator).
    bool holds(size_t more) const noexcept
    {
        return length_ + more < static_cast<size_t>(std::numeric_limits<int32_t>::max());
    }
    void add(std::string_view text, bool copyNow)
    {
        texts_[count_++] = text;
        length_ += text.size();
        if (!copyNow) return;
        for (int32_t i = copiedUpTo_; i < count_; ++i) copied_.append(texts_[i]);
        copiedUpTo_ = count_;
    }
    void storeIn(ValueRef<CType>& own)
    {
        // The copy stands for the texts it holds.
        int32_t from = 0;
        if (copiedUpTo_ > 0) {
            from = copiedUpTo_ - 1;
            texts_[from] = copied_;
        }
        storeJoined(own, std::span(texts_ + from, static_cast<size_t>(count_ - from)));
    }

private:
    union {
        std::string_view texts_[mostSums + 1];
    };
    int32_t count_ = 0;
    size_t length_ = 0;
    std::string copied_;
    int32_t copiedUpTo_ = 0;
};

}  // namespace

void XAr2::AddString(const CType& a, const CType& b)
{
    const std::string_view parts[] = {textOf(&a), textOf(&b)};
    storeJoined(valueRef(), parts);
}

XAr2::SumShape::SumShape(XAr2& head)
{
    for (XAr2* node = &head;;) {
        sums[count++] = node;
        if (count == mostSums || !node->addsToSum_) break;
        node = static_cast<XAr2*>(node->child(0));
    }
    std::reverse(sums.begin(), sums.begin() + count);
    for (int32_t i = 0; i <= count; ++i) {
        Expression* node = i == 0 ? sums[0]->child(0) : sums[i - 1]->child(1);
        const int32_t kind = node->GetKind();
        uint8_t trait = node->givesTemporary() ? Temporary : 0;
        if (kind == ImmediateKind)
            trait |= Constant;
        else if (kind != VariableKind || node->count() != 0)
            trait |= RunsCode;
        if (trait & RunsCode) lastRunningCode = i;
        operands[i] = node;
        traits[i] = trait;
    }
    for (int32_t i = 0; i < count - 1; ++i)
        if (sums[i]->numericForm()) numericForms |= 1u << i;
}

void XAr2::sumStrings()
{
    if (!sumShape_) sumShape_ = std::make_unique<SumShape>(*this);
    const SumShape& shape = *sumShape_;
    const int32_t count = shape.count;
    const std::array<XAr2*, mostSums>& sums = shape.sums;

    // Each step from here is the one the nodes take in turn. Down from this node to the innermost,
    // each clears its flags and marks its position, unless its form computes its sum of Numbers (this
    // node's did not); then back up an operand at a time, where only the joining waits for the end.
    // A form neither reads the position nor reports an error: only the last mark made before a
    // form's result is stored or the innermost operand is evaluated is ever seen.
    for (int32_t i = count - 1; i >= 0; --i) {
        XAr2* sum = sums[i];
        Numeric numeric;
        if ((shape.numericForms >> i & 1) && sum->numericForm()->evaluate(*sum->valueSlot().frame(), numeric)) {
            sums[i + 1]->markPosition();
            sum->storeNumeric(numeric);
            for (int32_t above = i + 1; above < count; ++above) sums[above]->finishSum();
            return;
        }
        sum->flags = 0;
    }
    OwedMark mark(*sums[0]);
    // An operand evaluated as its sum node evaluates it, with the position marked for whatever its
    // code or an error may look at. (A constant or a read looks at nothing; the host's turn that
    // the evaluation may give is made ready for at each step.)
    const auto evaluated = [&shape, &mark](XAr2& sum, int32_t operand) {
        if (shape.traits[operand] & SumShape::RunsCode) mark.settle();
        if (sum.calculateChild(shape.operands[operand])) return true;
        mark.settle();
        return false;
    };
    // Whether nothing but its node can change an operand's value: a constant's, or a result of the
    // node's own that only the node holds (in the running frame, which no other activation uses).
    const auto keepsItsValue = [&shape](int32_t operand, const CType& v) {
        const uint8_t trait = shape.traits[operand];
        return (trait & SumShape::Constant) || ((trait & SumShape::Temporary) && v.references() == 1);
    };

    JoinedTexts joined;
    int32_t at = 0;
    for (; at < count; ++at) {
        XAr2& sum = *sums[at];
        const int32_t operand = at + 1;
        bool attended = false;
        if (movalt::debugger::needsAttention()) [[unlikely]] {
            mark.settle();
            attended = at > 0 && movalt::debugger::attend();
        }
        if (attended) sum.flags = RunTimeError;
        if (attended || (at == 0 && !evaluated(sum, 0)) || !evaluated(sum, operand)) {
            if (Expression* above = sum.parent()) above->flags |= sum.flags;
            break;
        }
        const CType* left = at == 0 ? shape.operands[0]->value() : nullptr;
        const CType* right = shape.operands[operand]->value();
        const bool strings = isString(right) && (at > 0 || isString(left));
        const std::string_view leftText = strings ? textOf(left) : std::string_view();
        const std::string_view rightText = strings ? textOf(right) : std::string_view();
        if (!strings || !joined.holds(leftText.size() + rightText.size())) {
            // What this node does with what it met (an error, Numbers, a length that no String
            // holds) is its own: the sum below it gets its joined String first.
            mark.settle();
            if (at > 0) joined.storeIn(sums[at - 1]->valueRef());
            sum.Calc();
            break;
        }
        // The nodes would read the texts here: a text that may change before the end is copied.
        if (shape.lastRunningCode > operand) {
            mark.settle();
            if (left) joined.add(leftText, !keepsItsValue(0, *left));
            joined.add(rightText, !keepsItsValue(operand, *right));
        } else {
            if (left) joined.add(leftText, false);
            joined.add(rightText, false);
        }
        mark.owe(sum);
    }
    mark.settle();
    if (at == count) {
        joined.storeIn(valueRef());
        return;
    }
    for (int32_t i = at + 1; i < count; ++i) sums[i]->finishSum();
}

void XAr2::finishSum()
{
    Expression* left = child(0);
    if (left->flags) {
        flags = left->flags;
    } else if (movalt::debugger::needsAttention() && movalt::debugger::attend()) {
        flags = RunTimeError;
    } else if (calculateChild(child(1))) {
        Calc();
        return;
    }
    if (Expression* above = parent()) above->flags |= flags;
}
