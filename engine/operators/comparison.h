#pragma once

#include <memory>
#include <string_view>

#include "engine/operators/arithmetic.h"
#include "engine/operators/arithmetic_rules.h"
#include "engine/operators/numeric_form.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"

class XCall;

namespace movalt::operators {
class CharacterCallComparison;
class TextComparison;
}

// A comparison, giving a Bool: Numbers and Reals in any mix compare as numbers with every operator
// ('<', '>', '=', '~' for <>, '}' for >=, '{' for <=); otherwise only '=' of two Strings, FVectors,
// IVectors, Arrays or Bools, and '<>' of two Strings.
class XComparison : public XAr2 {
public:
    XComparison(char op, Expression* left, Expression* right);
    ~XComparison() override;

    void Calculate() override;
    void Calc() override;
    int32_t OpClass() const override { return 2; }
    int32_t OpRank() const override { return 0; }

    // Calculate when not debugging, which also gives the result to a caller that tests it (a loop):
    // false when the evaluation failed, the flags set as Calculate sets them.
    bool decide(bool& result);

    // The result of a comparison of numeric operands (see XAr2::numericOperand), had without
    // evaluating any node; false for other operands, and for values that do not fit, which only the
    // node's evaluation handles (or reports). Not while debugging: the debugger sees every node.
    bool numericTest(bool& result) const
    {
        if (Debug) return false;
        const movalt::operators::ComparisonForm* form = comparisonForm();
        return form && form->test(*valueSlot().frame(), result);
    }
    // The form numericTest uses, null when the operands are not numeric expressions.
    const movalt::operators::ComparisonForm* comparisonForm() const
    {
        return formResolved_ ? form_.get() : resolveForm();
    }
    // The test of '=' or '<>' on Strings that constants, variables and elements hold (see
    // TextComparison), null for other operators and operands.
    const movalt::operators::TextComparison* textComparison() const
    {
        return textResolved_ ? text_.get() : resolveText();
    }
    // The result of the TextComparison, had without evaluating any node; false as for numericTest.
    bool textTest(bool& result) const;
    // The test of '=' or '<>' of a call without arguments and a constant text (see
    // CharacterCallComparison), null for other operators and operands.
    const movalt::operators::CharacterCallComparison* characterCallForm() const
    {
        return callResolved_ ? call_.get() : resolveCall();
    }

private:
    // Calc's work, which also gives the result: false when the operands' values take no comparison
    // (reported).
    bool compareOperands(bool& result);
    // The form comparing the operands, made at the first numeric test; null when they are not
    // numeric expressions.
    const movalt::operators::ComparisonForm* resolveForm() const;
    const movalt::operators::TextComparison* resolveText() const;
    const movalt::operators::CharacterCallComparison* resolveCall() const;
    // The result of the CharacterCallComparison, at the position where the nodes' comparison leaves
    // the evaluation; false where its test gives up. Out of line: inline, it made decide save
    // registers for every comparison that it tests.
    [[gnu::noinline]] bool characterCallTest(bool& result);
    mutable std::unique_ptr<movalt::operators::ComparisonForm> form_;
    mutable bool formResolved_ = false;
    mutable std::unique_ptr<movalt::operators::TextComparison> text_;
    mutable bool textResolved_ = false;
    mutable std::unique_ptr<movalt::operators::CharacterCallComparison> call_;
    mutable bool callResolved_ = false;
};

namespace movalt::operators {

class ConditionForm;
class TextChoice;

// '=' or '<>' of two Strings, each a constant, a variable's value, or an element that a variable
// holds at a position that a constant, a variable or a variable plus or minus a constant Number gives
// (a character of a String, a neighbour's s[i - 1], a String in an Array), or the field by a constant
// name of a record that a variable holds or that an Array holds at a position that a constant or a
// variable gives (a[i].name), as scripts test the keys, names and characters of texts they take
// apart and search tables of records: the bytes are
// compared where they lie, with no String made for an element and no node evaluated. A test gives
// up (false) when a value is not a String, a position is not a Number inside its container or a
// variable is empty; the node's evaluation then gives the result or reports the error.
// As a ComparisonForm (in a ConditionTest or a ConditionForm, which take it where its operands held
// texts when the test was found) it tests the texts first, then the comparison's numeric form when it
// has one: operands that are variables may come to hold Numbers. Each test gives up on the other's
// values, so the order changes no result.
class TextComparison : public ComparisonForm {
public:
    // Null when op is neither '=' nor '~' or an operand has another shape. numeric: the
    // comparison's numeric form, if any.
    static std::unique_ptr<TextComparison> compile(char op, const Expression& left, const Expression& right,
                                                   const ComparisonForm* numeric);

    // The test of the texts alone. Not while debugging: the caller makes that check.
    bool test(bool& result) const { return testTexts_(*this, result); }
    // Whether other compares the same constant or variable (the left operand of each, no element)
    // with a text: a TextChoice may test both.
    bool sharesLeftOperand(const TextComparison& other) const
    {
        return !left_.position && !other.left_.position && left_.value.frame() == other.left_.value.frame() &&
               left_.value.index() == other.left_.value.index();
    }
    // The bytes that first and second, which share their left operand, compare: that operand's,
    // read once, and each right operand's (an element or not); false where a value is not a text so
    // had.
    template <bool FirstElement, bool SecondElement>
    static bool readBoth(const TextComparison& first, const TextComparison& second, std::string_view& shared,
                         std::string_view& firstBytes, std::string_view& secondBytes);
    // The comparison's result for operands whose bytes are the same or not.
    bool resultFor(bool sameBytes) const noexcept { return sameBytes == equal_; }
    // Whether the right operand is an element.
    bool comparesElement() const noexcept { return static_cast<bool>(right_.position); }
    // Whether the left operand is a character of a text (an element) and the right one a constant of
    // one character, path[k] = ".", which testCharacter tests.
    bool comparesCharacter() const noexcept { return comparesCharacter_; }
    // Such a comparison inline, where the container holds a String and the position a Number inside
    // it; false otherwise, having only read: the form's test then takes the values (an Array's
    // element, numbers) or gives up.
    bool testCharacter(bool& result) const;
    // For such a comparison: where the text and the position live, and the constant's character.
    const tree::SlotRef& text() const noexcept { return left_.value; }
    const tree::SlotRef& position() const noexcept { return left_.position; }
    char character() const noexcept { return character_; }
    // Whether the left operand is the variable that lives in variable and the right one no element:
    // a test of the characters that the variable takes in turn (see CharacterScan).
    bool testsVariable(const tree::SlotRef& variable) const noexcept
    {
        return !left_.position && !right_.position && left_.value.frame() == variable.frame() &&
               left_.value.index() == variable.index();
    }
    // The right operand's one byte, when it holds a String of one byte that is not other; false
    // otherwise.
    bool rightByte(char& byte, const CType* other) const;
    // Whether both operands hold texts where the test reads them: the test then gives a result,
    // whatever their bytes, and an AND or OR that another operand decides needs no more of it.
    bool holdsTexts() const { return holdsTexts_(*this); }

private:
    struct Operand {
        bool compile(const Expression& node);
        // compile for a[i].name, a and i variables or constants and name a constant.
        bool compileRowField(const Expression& node);
        // The bytes the operand's node would give as its String (Element: the operand is an element,
        // with a position); false where they are not so had.
        template <bool Element>
        bool read(std::string_view& bytes) const;

        // The bytes of the String in the container's field that field names; false for anything
        // else (another container, a missing field, another value).
        bool readField(const CType& container, std::string_view& bytes) const;
        // readField of the record that the operand's variable holds, for an operand that is a field
        // by a constant name (node.name), without an element's cases.
        bool readNamedField(std::string_view& bytes) const;
        // readField for a[i].name: the record at a[i] in container, then its field.
        bool readRowField(const CType& container, std::string_view& bytes) const;

        // The constant's or the variable's value, or the container of an element.
        tree::SlotRef value;
        // For an element: where its position lives; empty otherwise.
        tree::SlotRef position;
        // For an element at a variable plus or minus a constant Number: that Number, negative for a
        // minus. A position that is not a Number then leaves the comparison to the node.
        int32_t offset = 0;
        // For an element whose position is a constant name: the field's name and its position in
        // the table of names met last.
        std::unique_ptr<FieldKey> field;
        // For such a field of a record in an Array, a[i].name as a table of records is searched:
        // where i lives and the field's name (field being null, so that a record's own field pays
        // nothing for it), value then being a's slot; empty otherwise.
        tree::SlotRef row;
        std::unique_ptr<FieldKey> rowField;
    };

    TextComparison() = default;
    // test, and the test as a form, for operands that are elements or not (chosen when compiled).
    // The form compares single characters inline and leaves longer texts to testTexts and other
    // values to testNumbers, out of line: the characters' test then needs no registers saved for a
    // call.
    template <bool LeftElement, bool RightElement>
    [[gnu::noinline]] static bool testTexts(const TextComparison& text, bool& result);
    template <bool LeftElement, bool RightElement>
    static bool testAsForm(const ComparisonForm& form, Frame frame, bool& result);
    // The test as a form of a field by a constant name against a variable or a constant, a search's
    // node.name = wanted: the field found by its name's key alone, and the bytes compared in line.
    static bool testFieldAsForm(const ComparisonForm& form, Frame frame, bool& result);
    // The comparison's numeric form's test, for values that are not texts.
    [[gnu::noinline]] bool testNumbers(Frame frame, bool& result) const;
    template <bool LeftElement, bool RightElement>
    static bool holdsTexts(const TextComparison& text);
    template <bool LeftElement, bool RightElement>
    void chooseTests();
    // test, and the test as a form, of a variable against a constant text (name = "load", or the
    // constant first), the commonest text comparison of a chain of IFs: the sizes first, the bytes
    // only where they agree, with no second read of the operands.
    [[gnu::noinline]] static bool testConstantText(const TextComparison& text, bool& result);
    static bool testConstantTextAsForm(const ComparisonForm& form, Frame frame, bool& result);
    // The bytes of the variable that testConstantText reads, false where it holds no String.
    bool readVariable(std::string_view& bytes) const;

    bool (*testTexts_)(const TextComparison&, bool&) = nullptr;
    bool (*holdsTexts_)(const TextComparison&) = nullptr;
    const ComparisonForm* numeric_ = nullptr;
    bool equal_ = true;
    // The constant's character, read once where comparesCharacter: a constant never changes.
    bool comparesCharacter_ = false;
    char character_ = 0;
    Operand left_;
    Operand right_;
    // For a variable compared with a constant text: the variable, and the constant's bytes, read
    // once: a constant never changes.
    tree::SlotRef variable_;
    std::string_view constant_;
};

// '=' or '<>' of a call without arguments and a constant text, as a tokenizer's loops and IFs test
// peek() = "*": the callee's character form (see CharacterFunction) gives the call's text, which is
// compared where it lies, the call's node neither evaluated nor its value written. The test gives
// up, having changed nothing, wherever that form does (a callee of another kind, a value it does not
// take, a host's turn that is due), and is not for the debugger: the nodes then perform the call.
class CharacterCallComparison : public ComparisonForm {
public:
    // Null unless op is '=' or '~', call a call without arguments and text a constant String.
    static std::unique_ptr<CharacterCallComparison> compile(char op, const Expression& call, const Expression& text);

    bool test(bool& result) const;
    // False once the callee is known to have no character form: the test would only give up.
    bool mayTest() const;

private:
    CharacterCallComparison() = default;
    static bool testAsForm(const ComparisonForm& form, Frame frame, bool& result);

    const XCall* call_ = nullptr;
    // The constant's bytes, read once: a constant never changes.
    std::string_view text_;
    bool equal_ = true;
};

// A condition tested as numericCondition tests it, with the forms found once: a comparison's form
// (its TextComparison where it has one, unless its operands hold no texts when the test is found;
// else its CharacterCallComparison while the callee may have a character form) and the frame it
// computes in, or the form of a NOT, AND or OR, which that node keeps. A loop
// testing the same condition on every pass finds them before its first test.
struct ConditionTest {
    // False unless node is a comparison, NOT, AND or OR whose comparisons all have forms or
    // TextComparisons, or a variable's or an element's read (see BoolRead), or such a read under
    // NOT, AND or OR.
    bool compile(const Expression& node);
    // As numericCondition; only for a compiled test, and not while debugging.
    bool test(bool& result) const;
    // test for a comparison of a character with a constant character (see character): inline, the
    // form's test taking the values that the inline test does not.
    bool testCharacter(bool& result) const
    {
        return character->testCharacter(result) || comparison->test(*frame, result);
    }

    const ComparisonForm* comparison = nullptr;
    const Frame* frame = nullptr;
    const ConditionForm* condition = nullptr;
    // For a comparison of two locals, the commonest loop condition: their slots, compared straight
    // while both hold Numbers or both Reals (else -1), and the operator.
    int32_t leftSlot = -1;
    int32_t rightSlot = -1;
    char op = 0;
    // For a TextComparison of a character with a constant character, tested as comparison: that
    // comparison, whose character a caller may test inline (testCharacter); else null.
    const TextComparison* character = nullptr;
    // For any TextComparison tested as comparison: that comparison; else null.
    const TextComparison* texts = nullptr;
};

// A condition made of numeric comparisons and TextComparisons under NOT, AND and OR, resolved once
// into the forms of its comparisons, so that a test goes from form to form without looking at the
// nodes again.
class ConditionForm {
public:
    // Null unless condition is a NOT, AND or OR whose comparisons all have forms or
    // TextComparisons.
    static std::unique_ptr<ConditionForm> compile(const Expression& condition);

    // '!', '&' or '|', and the operands (a NOT has only the left one).
    char op() const noexcept { return op_; }
    const ConditionTest& left() const noexcept { return left_; }
    const ConditionTest& right() const noexcept { return right_; }

    // As numericCondition, but for the debugger's check, which the caller makes.
    bool test(bool& result) const
    {
        bool left;
        if (!left_.test(left)) return false;
        if (op_ == '!') {
            result = !left;
            return true;
        }
        // Both operands count, as when the nodes are evaluated.
        bool right;
        if (!right_.test(right)) return false;
        result = op_ == '&' ? left && right : left || right;
        return true;
    }

    // For an AND or OR of two TextComparisons that share their left operand (x = a OR x = b), the
    // test of both at once (see TextChoice), else null.
    const ComparisonForm* textChoice() const noexcept;

private:
    friend class TextChoice;
    // '!', '&' or '|'; a NOT has only the left operand.
    char op_ = 0;
    ConditionTest left_;
    ConditionTest right_;
    // Its own type, not the ComparisonForm it is used as: that base has no virtual destructor.
    std::unique_ptr<TextChoice> textChoice_;
};

// x = a OR x = b (any mix of '=' and '<>', under AND or OR) with TextComparisons whose left operand
// is the same constant or variable, as a character is tested against the separators of a text: x is
// read once and both texts compared with its bytes, in one test. Values that are not texts leave the
// test to the condition's form, which tests each comparison (and their numeric forms).
class TextChoice : public ComparisonForm {
public:
    // Null unless the AND or OR condition, whose form is form, is such a choice.
    static std::unique_ptr<TextChoice> compile(const Expression& condition, const ConditionForm& form);

private:
    TextChoice() = default;
    template <bool FirstElement, bool SecondElement>
    static bool testAsForm(const ComparisonForm& form, Frame frame, bool& result);
    // testAsForm for texts other than three single characters, out of line: the characters' test
    // then needs no registers saved for a call.
    template <bool FirstElement, bool SecondElement>
    [[gnu::noinline]] static bool testLongerTexts(const TextChoice& choice, bool& result);
    // The condition's result for a left operand that has the same bytes as each right one or not.
    bool resultFor(bool sameAsFirst, bool sameAsSecond) const noexcept
    {
        const bool first = first_->resultFor(sameAsFirst);
        const bool second = second_->resultFor(sameAsSecond);
        return both_ ? first && second : first || second;
    }

    const TextComparison* first_ = nullptr;
    const TextComparison* second_ = nullptr;
    bool both_ = false;
    const ConditionForm* condition_ = nullptr;
};

[[gnu::always_inline]] inline bool TextComparison::testCharacter(bool& result) const
{
    const CType* v = left_.value.get();
    const CType* at = left_.position.get();
    if (!v || !at || v->TypeCode() != CType::StringCode || at->TypeCode() != CType::NumberCode) [[unlikely]]
        return false;
    const auto& string = static_cast<const CString&>(*v);
    // A negative position is outside too, as an unsigned one past the end.
    const auto i = static_cast<uint32_t>(static_cast<const CLong*>(at)->value());
    if (i >= static_cast<uint32_t>(string.size())) [[unlikely]]
        return false;
    result = resultFor(static_cast<const char*>(string.data())[i] == character_);
    return true;
}

inline const ComparisonForm* ConditionForm::textChoice() const noexcept
{
    return textChoice_.get();
}

inline bool ConditionTest::test(bool& result) const
{
    if (leftSlot >= 0) {
        const Frame running = *frame;
        const CType* a = running[leftSlot].get();
        const CType* b = running[rightSlot].get();
        if (a && b && a->TypeCode() == b->TypeCode()) [[likely]] {
            if (a->TypeCode() == CType::NumberCode) {
                result = comparisonResult(op, static_cast<const CLong*>(a)->value(), static_cast<const CLong*>(b)->value());
                return true;
            }
            if (a->TypeCode() == CType::RealCode) {
                result = comparisonResult(op, static_cast<const CDouble*>(a)->value(), static_cast<const CDouble*>(b)->value());
                return true;
            }
        }
    }
    return comparison ? comparison->test(*frame, result) : condition->test(result);
}

// Where a NOT, AND or OR node keeps its ConditionForm, made at the first numeric test.
class ConditionFormSlot {
public:
    const ConditionForm* get(const Expression& condition) const
    {
        if (!resolved_) {
            form_ = ConditionForm::compile(condition);
            resolved_ = true;
        }
        return form_.get();
    }

private:
    mutable std::unique_ptr<ConditionForm> form_;
    mutable bool resolved_ = false;
};

}  // namespace movalt::operators

// NOT (and '!') of a Bool.
class XBool1 : public XAr1 {
public:
    explicit XBool1(Expression* operand) : XAr1(NotKind, '!', operand) {}

    void Calculate() override;
    void Calc() override;
    int32_t OpClass() const override { return 1; }
    const movalt::operators::ConditionForm* conditionForm() const { return conditionForm_.get(*this); }

private:
    void setResult(bool result);

    movalt::operators::ConditionFormSlot conditionForm_;
};

// AND ('&') and OR ('|') of two Bools; both operands are always evaluated.
class XBool2 : public XAr2 {
public:
    XBool2(char op, Expression* left, Expression* right) : XAr2(LogicalKind, op, left, right) {}

    void Calculate() override;
    void Calc() override;
    int32_t OpClass() const override { return 0; }
    int32_t OpRank() const override { return op() == '&' ? 3 : 2; }
    const movalt::operators::ConditionForm* conditionForm() const { return conditionForm_.get(*this); }

private:
    movalt::operators::ConditionFormSlot conditionForm_;
};

namespace movalt::operators {

// numericCondition for a NOT, AND or OR node (out of line: the plain comparison stays inline).
bool numericLogic(const Expression& condition, bool& result);

// The value of a condition made of numeric comparisons (under NOT, AND and OR, TextComparisons too)
// had without evaluating any node (see XComparison::numericTest); false for any other condition,
// and whenever a comparison cannot be had so. Both operands of AND and OR count, as when the nodes
// are evaluated.
inline bool numericCondition(const Expression& condition, bool& result)
{
    if (condition.GetKind() == Expression::ComparisonKind)
        return static_cast<const XComparison&>(condition).numericTest(result);
    return numericLogic(condition, result);
}

}  // namespace movalt::operators
