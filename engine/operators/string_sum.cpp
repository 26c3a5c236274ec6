// The + of Strings: one sum at a time (the general path), and a sum of many operands joined at once.
#include "engine/operators/arithmetic.h"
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

// Whether evaluating the node can run no code that might change a value: a constant or a read.
bool runsNoCode(const Expression& node)
{
    const int32_t kind = node.GetKind();
    return kind == Expression::ImmediateKind || (kind == Expression::VariableKind && node.count() == 0);
}

// Whether nothing but its node can change the node's value: a constant's, or a result of the node's
// own that only the node holds (in the running frame, which no other activation uses).
bool keepsItsValue(const Expression& node, const CType& v)
{
    return node.GetKind() == Expression::ImmediateKind || (node.givesTemporary() && v.references() == 1);
}

// The most operands that one sum joins at once; a longer sum's lower part is one operand.
constexpr int32_t mostSums = 16;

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

void XAr2::sumStrings()
{
    // sums[0] adds operands 0 and 1; sums[i] adds operand i + 1 to what sums[i - 1] gives.
    std::array<XAr2*, mostSums> sums;
    int32_t count = 0;
    for (XAr2* node = this;;) {
        sums[count++] = node;
        if (count == mostSums || !node->addsToSum_) break;
        node = static_cast<XAr2*>(node->child(0));
    }
    std::reverse(sums.begin(), sums.begin() + count);
    const auto operand = [&sums](int32_t i) { return i == 0 ? sums[0]->child(0) : sums[i - 1]->child(1); };

    // Each step from here is the one the nodes take in turn. Down from this node to the innermost,
    // each clears its flags and marks its position, unless its form computes its sum of Numbers (this
    // node's did not); then back up an operand at a time, where only the joining waits for the end.
    // A form neither reads the position nor reports an error: only the last mark made before a
    // form's result is stored or the innermost operand is evaluated is ever seen.
    for (int32_t i = count - 1; i >= 0; --i) {
        XAr2* sum = sums[i];
        Numeric numeric;
        const movalt::operators::NumericForm* form = i < count - 1 ? sum->numericForm() : nullptr;
        if (form && form->evaluate(*sum->valueSlot().frame(), numeric)) {
            sums[i + 1]->markPosition();
            sum->storeNumeric(numeric);
            for (int32_t above = i + 1; above < count; ++above) sums[above]->finishSum();
            return;
        }
        sum->flags = 0;
    }
    sums[0]->markPosition();
    int32_t lastRunningCode = -1;
    for (int32_t i = count; i >= 0 && lastRunningCode < 0; --i)
        if (!runsNoCode(*operand(i))) lastRunningCode = i;

    JoinedTexts joined;
    Expression* const first = operand(0);
    int32_t at = 0;
    if (sums[0]->calculateChild(first)) {
        for (; at < count; ++at) {
            XAr2* sum = sums[at];
            Expression* right = sum->child(1);
            const bool attended = at > 0 && movalt::debugger::needsAttention() && movalt::debugger::attend();
            if (attended) sum->flags = RunTimeError;
            if (attended || !sum->calculateChild(right)) {
                if (Expression* above = sum->parent()) above->flags |= sum->flags;
                break;
            }
            const CType* left = at == 0 ? first->value() : nullptr;
            const CType* v = right->value();
            const bool strings = isString(v) && (at > 0 || isString(left));
            const std::string_view leftText = strings ? textOf(left) : std::string_view();
            const std::string_view rightText = strings ? textOf(v) : std::string_view();
            if (!strings || !joined.holds(leftText.size() + rightText.size())) {
                // What this node does with what it met (an error, Numbers, a length that no String
                // holds) is its own: the sum below it gets its joined String first.
                if (at > 0) joined.storeIn(sums[at - 1]->valueRef());
                sum->Calc();
                break;
            }
            // The nodes would read the texts here: a text that may change before the end is copied.
            const bool codeToCome = lastRunningCode > at + 1;
            if (left) joined.add(leftText, codeToCome && !keepsItsValue(*first, *left));
            joined.add(rightText, codeToCome && !keepsItsValue(*right, *v));
            sum->markPosition();
        }
    } else if (Expression* above = sums[0]->parent()) {
        above->flags |= sums[0]->flags;
    }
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
