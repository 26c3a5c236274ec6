// The + of Strings: one sum at a time (the general path), and a sum of many operands joined at once.
#include "engine/operators/string_sum.h"

#include "engine/operators/numeric_form.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "engine/functions/call.h"
#include "engine/functions/native_function.h"
#include "engine/values/cstring.h"
#include "engine/variables/variable_node.h"

using movalt::values::ValueRef;

namespace {

// The result of a sum goes into the node's String when nothing else holds it (returned here), else
// into a new one.
CString* reusableString(const ValueRef<CType>& own)
{
    if (own && own->TypeCode() == CType::StringCode && own->references() == 1) return static_cast<CString*>(own.get());
    return nullptr;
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

// The assignment v := sum whose sum's first operand, first, reads v; else null.
const XVariable* assignmentOfFirst(const Expression& sum, const Expression& first)
{
    const Expression* statement = sum.parent();
    if (!statement || statement->GetKind() != Expression::VariableKind || statement->count() != 1 ||
        first.GetKind() != Expression::VariableKind || first.count() != 0)
        return nullptr;
    const auto* assignment = static_cast<const XVariable*>(statement);
    return static_cast<const XVariable&>(first).variable() == assignment->variable() ? assignment : nullptr;
}

// For v := v + ..., the String of v that the sum's first operand gave, when the sum's other texts
// may be appended to it in place of the String that the assignment would put there instead: that
// leaves the same, and costs time in proportion to the texts appended, not to v's. It does when
// nothing but v, the first operand and the values of the sum and of the assignment holds the String
// (so nothing else sees it change: an operand's code that replaced v's String or took a hold on it
// leaves the sum to the nodes), when it is a text string without flag whose text is all its
// characters, as the joined String would be, and when no abort or host's turn is due, which would
// end the statement before the assignment. Never while debugging.
CString* stringToAppendTo(const XVariable& assignment, const Expression& sum, const CType& first)
{
    CType* current = assignment.slot().get();
    if (current != &first || Expression::Debug || movalt::debugger::needsAttention()) return nullptr;
    const int32_t holders = 2 + (assignment.value() == current) + (sum.value() == current);
    auto* text = static_cast<CString*>(current);
    if (current->references() != holders || current->GetFlag() || !text->isText() ||
        text->text().size() != static_cast<size_t>(text->size()))
        return nullptr;
    return text;
}

// The sum's value becomes v's String, with the texts appended; the assignment then leaves it there.
void appendTo(CString& target, Expression& sum, std::span<const std::string_view> texts, size_t characters)
{
    target.appendTexts(texts, characters);
    ValueRef<CType>& own = sum.valueRef();
    if (own.get() != &target) own = &target;
}

// Whether an operand's evaluation runs code that changes no value: a call of a built-in's direct
// form, whose result depends on its one argument alone and which never calls back into scripts (see
// XUserFunction::Direct), of a constant, a read, or arithmetic or an element read that a form
// covers, as Str(i) in line + Str(i) + ",".
bool callsDirectForm(const Expression& node)
{
    if (node.GetKind() != Expression::CallKind || node.count() != 1) return false;
    const XFunction* callee = static_cast<const XCall&>(node).callee();
    if (!callee || callee->GetKind() != Expression::NativeKind || !static_cast<const XUserFunction*>(callee)->direct())
        return false;
    const Expression& argument = *node.child(0);
    const int32_t kind = argument.GetKind();
    return kind == Expression::ImmediateKind || (kind == Expression::VariableKind && argument.count() == 0) ||
           XAr2::formOf(argument);
}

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
    void add(std::string_view text) noexcept
    {
        texts_[count_++] = text;
        length_ += text.size();
    }
    // Room for the text of a text call, while one is free (null otherwise), kept once its text is
    // added; a text there changes no more until the sum ends.
    movalt::functions::TextRoom* freeRoom() noexcept { return roomsUsed_ < mostRooms ? &rooms_[roomsUsed_] : nullptr; }
    void keepRoom() noexcept { ++roomsUsed_; }
    // A text call's text that lies in an argument's bytes instead (SubString's) is to be added.
    void noteArgumentText() noexcept { argumentText_ = true; }
    // The texts so far copied, the copy standing for all of them from then on.
    [[gnu::noinline]] void copyAll()
    {
        for (int32_t i = copiedUpTo_; i < count_; ++i) copied_.append(texts_[i]);
        copiedUpTo_ = count_;
    }
    // The texts after the first appended to the String of an assignment v := v + ..., when
    // stringToAppendTo allows it and none was copied (the first text is then what v's String holds).
    // Not with a text lying in an argument's bytes that are v's own (SubString(v, ...)), which the
    // append may move: v's holders do not tell, as they tell of an operand that reads v.
    bool appendToFirst(const XVariable& assignment, Expression& sum, const CType& first)
    {
        if (copiedUpTo_ > 0) return false;
        CString* target = stringToAppendTo(assignment, sum, first);
        if (!target || (argumentText_ && liesIn(*target))) return false;
        appendTo(*target, sum, std::span<const std::string_view>(texts_ + 1, static_cast<size_t>(count_ - 1)),
                 length_ - texts_[0].size());
        return true;
    }
    void storeIn(ValueRef<CType>& own)
    {
        int32_t from = 0;
        if (copiedUpTo_ > 0) [[unlikely]] {
            from = copiedUpTo_ - 1;
            texts_[from] = copied_;
        }
        const std::span<const std::string_view> parts(texts_ + from, static_cast<size_t>(count_ - from));
        if (CString* reused = reusableString(own))
            reused->setJoinedTexts(parts, length_);
        else
            own = movalt::values::makeValue<CString>(parts, true);
    }

private:
    // Whether a text after the first lies in target's bytes. Out of line: only a sum holding a field
    // asks, and the sums' path keeps its registers for the others.
    [[gnu::noinline]] bool liesIn(const CString& target) const noexcept
    {
        return std::any_of(texts_ + 1, texts_ + count_, [&target](std::string_view text) { return target.holdsBytesOf(text); });
    }

    union {
        std::string_view texts_[mostSums + 1];
    };
    int32_t count_ = 0;
    size_t length_ = 0;
    std::string copied_;
    int32_t copiedUpTo_ = 0;
    // A few text calls' digits in one sum are the most there mostly are (a field and its separator,
    // repeated); further ones take their nodes' evaluation.
    static constexpr int32_t mostRooms = 4;
    movalt::functions::TextRoom rooms_[mostRooms];
    int32_t roomsUsed_ = 0;
    bool argumentText_ = false;
};

}  // namespace

void XAr2::AddString(const CType& a, const CType& b)
{
    // The parts are texts of the operands, which hold no NUL.
    const std::string_view parts[] = {textOf(&a), textOf(&b)};
    if (const XVariable* assignment = assignmentOfFirst(*this, *child(0))) {
        if (CString* target = stringToAppendTo(*assignment, *this, a)) {
            appendTo(*target, *this, std::span<const std::string_view>(parts + 1, 1), parts[1].size());
            return;
        }
    }
    ValueRef<CType>& own = valueRef();
    if (CString* reused = reusableString(own))
        reused->setJoinedText(parts, true);
    else
        own = movalt::values::makeValue<CString>(parts, true);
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
        if ((trait & RunsCode) && !callsDirectForm(*node)) lastChangingCode = i;
        operands[i] = node;
        traits[i] = trait;
    }
    // The first two operands are read together, by the first sum.
    for (int32_t i = 0; i <= count; ++i)
        if (!(traits[i] & Constant) && lastChangingCode > std::max(i, 1)) traits[i] |= MayChange;
    for (int32_t i = 0; i < count - 1; ++i)
        if (sums[i]->numericForm()) numericForms |= 1u << i;
    assignment = assignmentOfFirst(head, *operands[0]);
    for (int32_t i = 1; i <= count; ++i) textCalls[i] = movalt::functions::TextCall::compile(*operands[i]);
}

bool XAr2::sumOfNumbersBelow()
{
    const SumShape& shape = *sumShape_;
    const std::array<XAr2*, mostSums>& sums = shape.sums;
    for (int32_t i = shape.count - 1; i >= 0; --i) {
        XAr2* sum = sums[i];
        Numeric numeric;
        if ((shape.numericForms >> i & 1) && sum->numericForm()->evaluate(*sum->valueSlot().frame(), numeric)) {
            sums[i + 1]->markPosition();
            sum->storeNumeric(numeric);
            for (int32_t above = i + 1; above < shape.count; ++above) sums[above]->finishSum();
            return true;
        }
        sum->flags = 0;
    }
    return false;
}

void XAr2::sumStrings()
{
    if (!sumShape_) sumShape_ = std::make_unique<SumShape>(*this);
    const SumShape& shape = *sumShape_;
    const int32_t count = shape.count;
    XAr2* const* const sums = shape.sums.data();

    // Each step from here is the one the nodes take in turn. Down from this node to the innermost,
    // each clears its flags and marks its position, unless its form computes its sum of Numbers (this
    // node's did not); then back up an operand at a time, where only the joining waits for the end.
    // A form neither reads the position nor reports an error: only the last mark made before a
    // form's result is stored or the innermost operand is evaluated is ever seen. Nothing reads the
    // flags of a sum before its own step either: each clears its own there, and those above a sum
    // that ends the run short are cleared before they are set.
    if (shape.numericForms != 0 && sumOfNumbersBelow()) return;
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
    JoinedTexts joined;
    // The nodes read the texts here: a text that may change before the end, unless only its node
    // holds it (or a text call's room: heldHere tells), is copied now, with the position marked for
    // the copy.
    const auto joinText = [&shape, &mark, &joined](int32_t operand, std::string_view text, const auto& heldHere) {
        joined.add(text);
        if ((shape.traits[operand] & SumShape::MayChange) && !heldHere()) [[unlikely]] {
            mark.settle();
            joined.copyAll();
        }
    };
    const auto join = [&shape, &joinText](int32_t operand, const CType& v) {
        joinText(operand, static_cast<const CString&>(v).text(),
                 [&] { return (shape.traits[operand] & SumShape::Temporary) && v.references() == 1; });
    };
    // The text of an operand that a text call gives, had without its node's evaluation, which could
    // neither fail nor run code nor look at the position, and whose value nothing else reads; false,
    // with nothing changed, where the node must be evaluated: the host's turn is due, the call's
    // form gives up, no room is free, or the texts would be longer than a String holds (more: the
    // characters of operands read with it, not joined yet). inRoom: whether the text lies in the
    // room the sum keeps for it.
    const auto textFromCall = [&shape, &joined](int32_t operand, size_t more, std::string_view& text, bool& inRoom) {
        movalt::functions::TextCall* const call = shape.textCalls[operand].get();
        if (!call) return false;
        movalt::functions::TextRoom* const room = joined.freeRoom();
        if (!room || movalt::debugger::needsAttention() || !call->text(*room, text) || !joined.holds(more + text.size()))
            return false;
        inRoom = text.data() >= *room && text.data() < *room + sizeof *room;
        if (inRoom)
            joined.keepRoom();
        else
            joined.noteArgumentText();
        return true;
    };
    std::string_view text;
    bool inRoom = false;
    // The sums above one that ended the run: each takes its operand and adds it as its node would.
    const auto finishAbove = [sums, count, &mark](int32_t at) {
        mark.settle();
        for (int32_t i = at + 1; i < count; ++i) sums[i]->finishSum();
    };
    const auto clearAbove = [sums, count](int32_t at) {
        for (int32_t i = at + 1; i < count; ++i) sums[i]->flags = 0;
    };
    // An operand's evaluation that failed, or the host's turn that ended the run.
    const auto failed = [&](XAr2& sum, int32_t at) {
        clearAbove(at);
        if (Expression* above = sum.parent()) above->flags |= sum.flags;
        finishAbove(at);
    };
    // What this node does with what it met (an error, Numbers, a length that no String holds) is its
    // own: the sum below it gets its joined String first.
    const auto calculated = [&](XAr2& sum, int32_t at) {
        mark.settle();
        clearAbove(at);
        if (at > 0) joined.storeIn(sums[at - 1]->valueRef());
        sum.Calc();
        finishAbove(at);
    };

    XAr2& first = *sums[0];
    first.flags = 0;
    if (movalt::debugger::needsAttention()) [[unlikely]]
        mark.settle();
    if (!evaluated(first, 0)) [[unlikely]] {
        failed(first, 0);
        return;
    }
    const CType* left = shape.operands[0]->value();
    // The first sum reads both operands' values: a text call may stand for the second only where the
    // first is a String, as the sum of their texts.
    if (isString(left) && textFromCall(1, textOf(left).size(), text, inRoom)) {
        join(0, *left);
        joinText(1, text, [inRoom] { return inRoom; });
    } else {
        if (!evaluated(first, 1)) [[unlikely]] {
            failed(first, 0);
            return;
        }
        left = shape.operands[0]->value();
        const CType* right = shape.operands[1]->value();
        if (!isString(left) || !isString(right) ||
            !joined.holds(textOf(left).size() + textOf(right).size())) [[unlikely]] {
            calculated(first, 0);
            return;
        }
        join(0, *left);
        join(1, *right);
    }
    mark.owe(first);
    for (int32_t at = 1; at < count; ++at) {
        XAr2& sum = *sums[at];
        sum.flags = 0;
        if (movalt::debugger::needsAttention()) [[unlikely]] {
            mark.settle();
            if (movalt::debugger::attend()) {
                sum.flags = RunTimeError;
                failed(sum, at);
                return;
            }
        }
        if (textFromCall(at + 1, 0, text, inRoom)) {
            joinText(at + 1, text, [inRoom] { return inRoom; });
            mark.owe(sum);
            continue;
        }
        if (!evaluated(sum, at + 1)) [[unlikely]] {
            failed(sum, at);
            return;
        }
        const CType* v = shape.operands[at + 1]->value();
        if (!isString(v) || !joined.holds(textOf(v).size())) [[unlikely]] {
            calculated(sum, at);
            return;
        }
        join(at + 1, *v);
        mark.owe(sum);
    }
    mark.settle();
    if (shape.assignment && joined.appendToFirst(*shape.assignment, *this, *shape.operands[0]->value())) return;
    joined.storeIn(valueRef());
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
