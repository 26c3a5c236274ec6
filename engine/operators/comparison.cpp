/*
 * Evaluates comparisons and the conditions built from them with NOT, AND and OR, trying compiled
 * forms before the operands' nodes. XComparison::decide asks the numeric form, then the text form,
 * then the form for a call; a test that returns false has not decided anything, and the children
 * are then evaluated and compared by type in compareOperands. The forms are compiled on demand and
 * kept by the nodes. ConditionTest picks the form for one side of a condition, ConditionForm joins
 * the sides, and TextChoice handles two text comparisons that share their left operand.
 */
#include "engine/operators/comparison.h"

#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/functions/call.h"
#include "engine/functions/character_function.h"
#include "engine/operators/arithmetic_rules.h"
#include "engine/operators/field_text.h"
#include "engine/values/cbool.h"
#include "engine/values/carray.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "engine/values/text_equality.h"
#include "engine/variables/variable_node.h"

using movalt::operators::comparisonResult;
using movalt::values::allBytes;
using movalt::values::sameBytes;
using movalt::values::sameBytesByWords;

namespace {

bool comparableForEquality(int32_t type)
{
    return type == CType::StringCode || type == CType::FVectorCode || type == CType::IVectorCode ||
           type == CType::ArrayCode || type == CType::BoolCode || type == CType::ControllerCode;
}

// A text comparison's result for operands of these bytes, other than two single characters (see
// TextComparison::testAsForm): out of line, and given every operand in a register, so that the
// characters' test saves none for the call and the operands are not read again. The sizes come as
// the Strings hold them, and nothing is taken out of text beforehand (noipa), so that the
// characters' test computes nothing more for it; in the order that leaves the result where
// testAsForm is given it.
[[gnu::noipa]] bool compareLongerTexts(const movalt::operators::TextComparison& text, int32_t aSize, bool& result,
                                       const char* a, int32_t bSize, const char* b)
{
    result = text.resultFor(sameBytesByWords({a, static_cast<size_t>(aSize)}, {b, static_cast<size_t>(bSize)}));
    return true;
}

}  // namespace

XComparison::XComparison(char op, Expression* left, Expression* right) : XAr2(ComparisonKind, op, left, right) {}

XComparison::~XComparison() = default;

const movalt::operators::ComparisonForm* XComparison::resolveForm() const
{
    form_ = movalt::operators::ComparisonForm::compile(op(), *child(0), *child(1), valueSlot().frame());
    // Set even when compile gives null: the null then stands for operands without a numeric form,
    // and need not be looked for again.
    formResolved_ = true;
    return form_.get();
}

const movalt::operators::TextComparison* XComparison::resolveText() const
{
    // The numeric form goes in as the fallback for operands that hold Numbers at the time of a
    // test; the TextComparison points at it, so form_ has to stay in place as long as text_ does.
    text_ = movalt::operators::TextComparison::compile(op(), *child(0), *child(1), comparisonForm());
    textResolved_ = true;
    return text_.get();
}

const movalt::operators::CharacterCallComparison* XComparison::resolveCall() const
{
    call_ = movalt::operators::CharacterCallComparison::compile(op(), *child(0), *child(1));
    callResolved_ = true;
    return call_.get();
}

bool XComparison::textTest(bool& result) const
{
    if (Debug) return false;
    const movalt::operators::TextComparison* text = textComparison();
    return text && text->test(result);
}

void XComparison::Calculate()
{
    if (Debug) [[unlikely]] {
        Expression::Calculate();
        return;
    }
    bool result;
    decide(result);
}

// Returns false when the operands' evaluation or their comparison failed; result must not be read
// then. Otherwise the node's own value holds the same Bool as result.
bool XComparison::decide(bool& result)
{
    // Operands that are constants, variables, elements or arithmetic over them are had without
    // evaluating their nodes (see XAr2::Calculate), and so are the Strings of a TextComparison.
    // A comparison known to have no TextComparison (a call's result, arithmetic) is not asked again;
    // nor is one known to compare no call with a text.
    if (numericTest(result) || ((text_ || !textResolved_) && textTest(result)) ||
        ((call_ || !callResolved_) && characterCallTest(result))) {
        flags = 0;
        setBool(result);
        return true;
    }
    return calculateChildren() && compareOperands(result);
}

bool XComparison::characterCallTest(bool& result)
{
    const movalt::operators::CharacterCallComparison* call = characterCallForm();
    if (!call || !call->test(result)) return false;
    markPosition();
    return true;
}

void XComparison::Calc()
{
    bool result;
    compareOperands(result);
}

// Compares the children's evaluated values by their types. The order of the branches matters: two
// Numbers are compared as 32-bit integers before the branch that turns a mixed pair into doubles,
// and nil is refused before anything calls compare() on it.
bool XComparison::compareOperands(bool& result)
{
    markPosition();
    const CType* a = child(0)->value();
    const CType* b = child(1)->value();
    const int32_t ta = a ? a->TypeCode() : CType::NilCode;
    const int32_t tb = b ? b->TypeCode() : CType::NilCode;
    if (ta == CType::NumberCode && tb == CType::NumberCode) {
        result = comparisonResult(op(), static_cast<const CLong*>(a)->value(), static_cast<const CLong*>(b)->value());
    } else if (ta == CType::StringCode && tb == CType::StringCode && (op() == '=' || op() == '~')) {
        // Whether the bytes agree is matched with the operator: "ab" <> "ab" gives true == false,
        // so false.
        result = sameBytes(allBytes(static_cast<const CString&>(*a)), allBytes(static_cast<const CString&>(*b))) ==
                 (op() == '=');
    } else if (ta == CType::NilCode || tb == CType::NilCode) {
        fail("Wrong types (NIL) for binary arithmetic operation!");
        return false;
    } else if ((ta == CType::NumberCode || ta == CType::RealCode) && (tb == CType::NumberCode || tb == CType::RealCode)) {
        using movalt::operators::numericValue;
        // At least one operand is a Real here, so 1 = 1.0 compares 1.0 with 1.0 and holds.
        result = comparisonResult(op(), numericValue(*a, ta), numericValue(*b, tb));
    } else if (op() == '=' && ta == tb && comparableForEquality(ta)) {
        result = a->compare(*b) == 0;
    } else if (op() == '~' && ta == CType::StringCode && tb == CType::StringCode) {
        result = a->compare(*b) != 0;
    } else {
        // Reached by "a" < "b", for instance: texts have equality but no order. A Number against a
        // String is refused as well, even with =.
        fail("Comparaison Error - ");
        return false;
    }
    setBool(result);
    return true;
}

void XBool1::Calculate()
{
    bool result;
    if (movalt::operators::numericCondition(*this, result)) {
        flags = 0;
        setResult(result);
        return;
    }
    calculateAs(*this);
}

void XBool1::Calc()
{
    markPosition();
    const CType* v = child(0)->value();
    if (!v || v->TypeCode() != CType::BoolCode) {
        fail(("Wrong type for boolean operation: " + std::string(v ? v->TypeName() : "Nil")).c_str());
        return;
    }
    setResult(static_cast<const CBool*>(v)->value() == 0);
}

void XBool1::setResult(bool result)
{
    movalt::values::ValueRef<CType>& own = valueRef();
    // The node's own Bool is overwritten only while nothing else holds it; with a second
    // reference, another holder of the earlier result would see it change. A new Bool is made
    // instead.
    if (own && own->TypeCode() == CType::BoolCode && own->references() == 1)
        static_cast<CBool&>(*own).setValue(result ? 1 : 0);
    else
        own = movalt::values::makeValue<CBool>(result ? 1 : 0);
}

void XBool2::Calculate()
{
    bool result;
    if (movalt::operators::numericCondition(*this, result)) {
        flags = 0;
        setBool(result);
        return;
    }
    calculateAs(*this);
}

// Both sides must hold Bools even where the left one would settle it: FALSE AND 3 is an error
// here, as both values are looked at before the operator is.
void XBool2::Calc()
{
    markPosition();
    const CType* a = child(0)->value();
    const CType* b = child(1)->value();
    if (!a || !b || a->TypeCode() != CType::BoolCode || b->TypeCode() != CType::BoolCode) {
        fail("Wrong types for boolean operations!");
        return;
    }
    const bool left = static_cast<const CBool*>(a)->value() != 0;
    const bool right = static_cast<const CBool*>(b)->value() != 0;
    setBool(op() == '&' ? left && right : left || right);
}

namespace {

// The form that a NOT, AND or OR node keeps; null for any other node.
const movalt::operators::ConditionForm* conditionFormOf(const Expression& condition)
{
    switch (condition.GetKind()) {
    case Expression::NotKind: return static_cast<const XBool1&>(condition).conditionForm();
    case Expression::LogicalKind: return static_cast<const XBool2&>(condition).conditionForm();
    default: return nullptr;
    }
}

}  // namespace

// The return value tells whether the condition could be decided, and result whether it holds. A
// false return leaves the work to the node's evaluation.
bool movalt::operators::numericLogic(const Expression& condition, bool& result)
{
    if (Expression::Debug) return false;
    const ConditionForm* form = conditionFormOf(condition);
    return form && form->test(result);
}

// Builds the form bottom up: a nested NOT, AND or OR is reached through ConditionTest::compile,
// which asks that node for its own form. One operand without a test makes the whole form null,
// since a half-tested condition could not be finished here.
std::unique_ptr<movalt::operators::ConditionForm> movalt::operators::ConditionForm::compile(const Expression& condition)
{
    auto form = std::make_unique<ConditionForm>();
    switch (condition.GetKind()) {
    case Expression::NotKind: form->op_ = '!'; break;
    case Expression::LogicalKind: form->op_ = static_cast<const XBool2&>(condition).op(); break;
    default: return nullptr;
    }
    if (!form->left_.compile(*condition.child(0))) return nullptr;
    if (form->op_ != '!' && !form->right_.compile(*condition.child(1))) return nullptr;
    // Comes last because TextChoice::compile looks at which forms left_ and right_ settled on, and
    // keeps a pointer to this form.
    if (form->op_ != '!') form->textChoice_ = TextChoice::compile(condition, *form);
    return form;
}

std::unique_ptr<movalt::operators::TextChoice> movalt::operators::TextChoice::compile(const Expression& condition,
                                                                                      const ConditionForm& form)
{
    // Each comparison must be tested as texts by the condition's form too.
    const auto textOf = [](const Expression& node, const ConditionTest& test) -> const TextComparison* {
        if (node.GetKind() != Expression::ComparisonKind) return nullptr;
        const TextComparison* text = static_cast<const XComparison&>(node).textComparison();
        return text && test.comparison == text ? text : nullptr;
    };
    const TextComparison* first = textOf(*condition.child(0), form.left_);
    const TextComparison* second = textOf(*condition.child(1), form.right_);
    // c = "," OR c = ";" qualifies, while c = "," OR d = ";" does not, as one read of the left
    // text must serve both comparisons.
    if (!first || !second || !first->sharesLeftOperand(*second)) return nullptr;
    std::unique_ptr<TextChoice> choice(new TextChoice);
    // The template arguments say whether the right text of each comparison is read as an element,
    // by container and position; the left one, shared, is read by readBoth as a plain slot.
    if (first->comparesElement())
        choice->test_ = second->comparesElement() ? &testAsForm<true, true> : &testAsForm<true, false>;
    else
        choice->test_ = second->comparesElement() ? &testAsForm<false, true> : &testAsForm<false, false>;
    choice->first_ = first;
    choice->second_ = second;
    choice->both_ = form.op_ == '&';
    choice->condition_ = &form;
    return choice;
}

template <bool FirstElement, bool SecondElement>
bool movalt::operators::TextChoice::testAsForm(const ComparisonForm& form, Frame, bool& result)
{
    const auto& choice = static_cast<const TextChoice&>(form);
    std::string_view shared;
    std::string_view first;
    std::string_view second;
    if (!TextComparison::readBoth<FirstElement, SecondElement>(*choice.first_, *choice.second_, shared, first,
                                                               second)) [[unlikely]]
        return choice.condition_->test(result);
    // A character tested against two separators, as a text is taken apart character by character.
    if (shared.size() != 1 || first.size() != 1 || second.size() != 1) [[unlikely]]
        return testLongerTexts<FirstElement, SecondElement>(choice, result);
    // For c = "," OR c = ";" with c holding ";" the two answers are false and true, and resultFor
    // joins them.
    result = choice.resultFor(shared[0] == first[0], shared[0] == second[0]);
    return true;
}

template <bool FirstElement, bool SecondElement>
bool movalt::operators::TextChoice::testLongerTexts(const TextChoice& choice, bool& result)
{
    // The operands are read again: reading changes nothing, and testAsForm keeps nothing across a call.
    std::string_view shared;
    std::string_view first;
    std::string_view second;
    // The outcome is not checked, because testAsForm has just read the same operands with success
    // and nothing has run since.
    TextComparison::readBoth<FirstElement, SecondElement>(*choice.first_, *choice.second_, shared, first, second);
    result = choice.resultFor(sameBytes(shared, first), sameBytes(shared, second));
    return true;
}

// Chooses what will test one side of a condition: a nested condition's form, a Bool read, or one
// of a comparison's three forms. False means that the side has none of them, and the surrounding
// form is then not built.
bool movalt::operators::ConditionTest::compile(const Expression& node)
{
    if (node.GetKind() != Expression::ComparisonKind) {
        character = nullptr;
        texts = nullptr;
        condition = conditionFormOf(node);
        if (!condition) {
            // The kind alone is not taken as proof of the node's class, hence the dynamic_cast;
            // boolTest is null for a read that is neither a plain variable nor an element.
            const XVariable* read = node.GetKind() == Expression::VariableKind || node.GetKind() == Expression::AccessKind
                                        ? dynamic_cast<const XVariable*>(&node)
                                        : nullptr;
            comparison = read ? read->boolTest() : nullptr;
            frame = node.valueSlot().frame();
            return comparison != nullptr;
        }
        // A choice between texts is tested as one comparison.
        comparison = condition->textChoice();
        // comparison may be null here, when the condition is no choice between texts. condition
        // alone is then enough to test it, so the answer is true either way.
        frame = node.valueSlot().frame();
        return true;
    }
    const auto& comparisonNode = static_cast<const XComparison&>(node);
    const ComparisonForm* numeric = comparisonNode.comparisonForm();
    const TextComparison* text = comparisonNode.textComparison();
    // Operands that could hold Numbers or Strings are tested as what they hold now: a loop's values
    // keep their kind, and the texts' test would only add a step to the numbers'.
    bool same;
    // For a = b with Numbers in both, the text form gives up and the numeric one is taken; with
    // two texts the text form is. same only receives the answer, which is not needed yet.
    comparison = text && (!numeric || text->test(same)) ? text : numeric;
    frame = comparisonNode.valueSlot().frame();
    texts = text && comparison == text ? text : nullptr;
    character = texts && text->comparesCharacter() ? text : nullptr;
    if (!comparison) {
        // A call compared with a text is tried last, and mayTest must agree already now, for
        // nothing else could test this node.
        const CharacterCallComparison* call = comparisonNode.characterCallForm();
        if (!call || !call->mayTest()) return false;
        comparison = call;
        return true;
    }
    using Shape = NumericOperand::Shape;
    // Locals compared as texts are not read as numbers first.
    if (comparison == numeric && numeric->left().shape == Shape::Local && numeric->right().shape == Shape::Local) {
        leftSlot = numeric->left().index;
        rightSlot = numeric->right().index;
        op = numeric->op();
    }
    return true;
}

std::unique_ptr<movalt::operators::CharacterCallComparison> movalt::operators::CharacterCallComparison::compile(
    char op, const Expression& call, const Expression& text)
{
    // Accepts a childless call on the left and a constant String on the right, with = or <>. The
    // kind is checked before value(), which is relied on to be there for a constant.
    if ((op != '=' && op != '~') || call.GetKind() != Expression::CallKind || call.count() != 0 ||
        text.GetKind() != Expression::ImmediateKind || text.value()->TypeCode() != CType::StringCode)
        return nullptr;
    std::unique_ptr<CharacterCallComparison> form(new CharacterCallComparison);
    form->test_ = &testAsForm;
    form->call_ = &static_cast<const XCall&>(call);
    form->text_ = allBytes(static_cast<const CString&>(*text.value()));
    form->equal_ = op == '=';
    return form;
}

bool movalt::operators::CharacterCallComparison::test(bool& result) const
{
    std::string_view bytes;
    if (!functions::CharacterFunction::text(*call_, bytes)) return false;
    result = sameBytes(bytes, text_) == equal_;
    return true;
}

bool movalt::operators::CharacterCallComparison::testAsForm(const ComparisonForm& form, Frame, bool& result)
{
    return static_cast<const CharacterCallComparison&>(form).test(result);
}

bool movalt::operators::CharacterCallComparison::mayTest() const
{
    return functions::CharacterFunction::mayGiveText(*call_);
}

std::unique_ptr<movalt::operators::TextComparison> movalt::operators::TextComparison::compile(
    char op, const Expression& left, const Expression& right, const ComparisonForm* numeric)
{
    // Texts have no order, so < and the like get no text form.
    if (op != '=' && op != '~') return nullptr;
    std::unique_ptr<TextComparison> form(new TextComparison);
    if (!form->left_.compile(left) || !form->right_.compile(right)) return nullptr;
    // A position marks an operand as an element: s[i], a[i] and also a[i].name, whose position is
    // the slot of the name.
    const bool leftElement = static_cast<bool>(form->left_.position);
    const bool rightElement = static_cast<bool>(form->right_.position);
    if (leftElement)
        rightElement ? form->chooseTests<true, true>() : form->chooseTests<true, false>();
    else
        rightElement ? form->chooseTests<false, true>() : form->chooseTests<false, false>();
    form->equal_ = op == '=';
    form->numeric_ = numeric;
    const bool constantLeft = left.GetKind() == Expression::ImmediateKind;
    // One side is a constant and the other a plain variable: the constant's bytes are taken once,
    // and a test reads just the variable. This replaces two of the pointers that chooseTests set,
    // so it has to follow that call; holdsTexts_ stays.
    if (!leftElement && !rightElement && constantLeft != (right.GetKind() == Expression::ImmediateKind)) {
        form->variable_ = constantLeft ? form->right_.value : form->left_.value;
        const Operand& constant = constantLeft ? form->left_ : form->right_;
        form->constant_ = allBytes(static_cast<const CString&>(*constant.value.get()));
        form->testTexts_ = &testConstantText;
        form->test_ = &testConstantTextAsForm;
    }
    if (leftElement && !rightElement && form->left_.field) form->test_ = &testFieldAsForm;
    // The inline character tests and the scans read the position's variable as it is.
    if (leftElement && form->left_.offset == 0 && !form->left_.row && right.GetKind() == Expression::ImmediateKind) {
        // The cast holds because Operand::compile lets a constant through only if it is a String.
        // s[i] = "," keeps the comma as character_, whereas s[i] = "ab" leaves comparesCharacter_
        // false.
        const auto& constant = static_cast<const CString&>(*form->right_.value.get());
        form->comparesCharacter_ = constant.size() == 1;
        if (form->comparesCharacter_) form->character_ = static_cast<const char*>(constant.data())[0];
    }
    return form;
}

// Which operands are elements is known once they are compiled, so the choice between slot and
// element is made here and not at each test.
template <bool LeftElement, bool RightElement>
void movalt::operators::TextComparison::chooseTests()
{
    testTexts_ = &testTexts<LeftElement, RightElement>;
    holdsTexts_ = &holdsTexts<LeftElement, RightElement>;
    test_ = &testAsForm<LeftElement, RightElement>;
}

// Finds where the operand's text will be read from without evaluating the node. For a variable,
// true says just that its slot was found: it may hold any type, and read checks what it holds at
// each test.
bool movalt::operators::TextComparison::Operand::compile(const Expression& node)
{
    if (node.GetKind() != Expression::AccessKind) {
        value = XVariable::unevaluatedSlot(node);
        // A constant of another kind is never a String.
        if (node.GetKind() == Expression::ImmediateKind)
            return value && value.get() && value.get()->TypeCode() == CType::StringCode;
        return static_cast<bool>(value);
    }
    if (node.count() != 2) return false;
    if (node.child(0)->GetKind() == Expression::AccessKind) return compileRowField(node);
    value = XVariable::unevaluatedSlot(*node.child(0));
    const Expression& index = *node.child(1);
    position = XVariable::unevaluatedSlot(index);
    if (!position && index.GetKind() == Expression::BinaryKind) {
        // s[i - 1], s[i + 1]: a neighbour's character, as texts are compared with themselves.
        const char op = static_cast<const XAr2&>(index).op();
        const Expression& step = *index.child(1);
        const CType* constant = step.GetKind() == Expression::ImmediateKind ? step.valueWithoutEvaluation() : nullptr;
        // The variable must come first and the number second: s[i + 1] is taken, s[1 + i] is not.
        if ((op != '+' && op != '-') || !XVariable::plainRead(*index.child(0)) || !constant ||
            constant->TypeCode() != CType::NumberCode)
            return false;
        const int32_t number = static_cast<const CLong*>(constant)->value();
        // The smallest int32_t has no positive counterpart, and negating it for '-' would
        // overflow.
        if (number == std::numeric_limits<int32_t>::min()) return false;
        position = XVariable::unevaluatedSlot(*index.child(0));
        // s[i - 1] gets offset -1 and s[i + 2] gets 2, which read adds to the variable's Number.
        offset = op == '+' ? number : -number;
        return value && position;
    }
    // A position that is a constant name, a record's field (node.name), is looked up once per table
    // of field names.
    const CType* name = node.child(1)->GetKind() == Expression::ImmediateKind ? position.get() : nullptr;
    if (name && name->TypeCode() == CType::StringCode)
        field = std::make_unique<FieldKey>(static_cast<const CString&>(*name).text());
    return value && position;
}

bool movalt::operators::TextComparison::Operand::compileRowField(const Expression& node)
{
    const Expression& row = *node.child(0);
    const Expression& name = *node.child(1);
    if (row.count() != 2 || name.GetKind() != Expression::ImmediateKind) return false;
    value = XVariable::unevaluatedSlot(*row.child(0));
    this->row = XVariable::unevaluatedSlot(*row.child(1));
    // The name's slot serves as position, so that the operand counts as an element. Holding a
    // String and not a Number, it sends read to readField and from there to readRowField.
    position = name.valueSlot();
    const CType* constant = position.get();
    if (!value || !this->row || !constant || constant->TypeCode() != CType::StringCode) return false;
    rowField = std::make_unique<FieldKey>(static_cast<const CString&>(*constant).text());
    return true;
}

bool movalt::operators::TextComparison::Operand::readField(const CType& container, std::string_view& bytes) const
{
    // Without field the operand may still be a record's field in a row, so readRowField is asked;
    // with field but no Array the answer is false.
    if (!field || container.TypeCode() != CType::ArrayCode) return !field && readRowField(container, bytes);
    return fieldText(static_cast<const CArray&>(container), *field, bytes);
}

bool movalt::operators::TextComparison::Operand::readRowField(const CType& container, std::string_view& bytes) const
{
    // The record at a[i]: i a Number inside a, as the element's read finds it. (Without rowField
    // the operand has no row to read.)
    if (!rowField || container.TypeCode() != CType::ArrayCode) return false;
    const CType* at = row.get();
    if (!at || at->TypeCode() != CType::NumberCode) return false;
    const CType* record = static_cast<const CArray&>(container).at(static_cast<const CLong*>(at)->value());
    return record && record->TypeCode() == CType::ArrayCode &&
           fieldText(static_cast<const CArray&>(*record), *rowField, bytes);
}

// bytes becomes a view of the String where it lies, good only until that String changes or goes.
// False means that the operand holds no text at the moment, and bytes is then not to be used.
template <bool Element>
[[gnu::always_inline]] inline bool movalt::operators::TextComparison::Operand::read(std::string_view& bytes) const
{
    const CType* v = value.get();
    if (!v) return false;
    if constexpr (!Element) {
        if (v->TypeCode() != CType::StringCode) return false;
        bytes = allBytes(static_cast<const CString&>(*v));
        return true;
    } else {
        const CType* at = position.get();
        if (!at) return false;
        // A position with an offset has no field: a name there finds nothing, and the node reports it.
        if (at->TypeCode() != CType::NumberCode) [[unlikely]]
            return readField(*v, bytes);
        // A sum past the Numbers' range wraps to a position outside any text or Array.
        const auto i = static_cast<int32_t>(static_cast<uint32_t>(static_cast<const CLong*>(at)->value()) +
                                            static_cast<uint32_t>(offset));
        if (v->TypeCode() == CType::StringCode) {
            // The access gives a new String of the one character, a terminator's NUL included.
            const auto& string = static_cast<const CString&>(*v);
            if (i < 0 || i >= string.size()) return false;
            bytes = {static_cast<const char*>(string.data()) + i, 1};
            return true;
        }
        if (v->TypeCode() != CType::ArrayCode) return false;
        const CType* element = static_cast<const CArray*>(v)->at(i);
        if (!element || element->TypeCode() != CType::StringCode) return false;
        bytes = allBytes(static_cast<const CString&>(*element));
        return true;
    }
}

template <bool LeftElement, bool RightElement>
bool movalt::operators::TextComparison::testTexts(const TextComparison& text, bool& result)
{
    std::string_view a;
    std::string_view b;
    if (!text.left_.read<LeftElement>(a) || !text.right_.read<RightElement>(b)) return false;
    result = sameBytes(a, b) == text.equal_;
    return true;
}

template <bool LeftElement, bool RightElement>
bool movalt::operators::TextComparison::holdsTexts(const TextComparison& text)
{
    std::string_view a;
    std::string_view b;
    return text.left_.read<LeftElement>(a) && text.right_.read<RightElement>(b);
}

// Entry for callers that hold a ComparisonForm. Variables may change type between tests, so
// operands that are not both texts go to the numeric form, if there is one.
template <bool LeftElement, bool RightElement>
bool movalt::operators::TextComparison::testAsForm(const ComparisonForm& form, Frame frame, bool& result)
{
    const auto& text = static_cast<const TextComparison&>(form);
    std::string_view a;
    std::string_view b;
    if (!text.left_.read<LeftElement>(a) || !text.right_.read<RightElement>(b)) [[unlikely]]
        return text.testNumbers(frame, result);
    // A character tested against a separator, as a text is taken apart character by character.
    if (a.size() != 1 || b.size() != 1) [[unlikely]]
        return compareLongerTexts(text, static_cast<int32_t>(a.size()), result, a.data(),
                                  static_cast<int32_t>(b.size()), b.data());
    // For s[i] <> "," on a comma the bytes are equal, and resultFor turns that into false.
    result = text.resultFor(a[0] == b[0]);
    return true;
}

[[gnu::always_inline]] inline bool movalt::operators::TextComparison::readVariable(std::string_view& bytes) const
{
    const CType* v = variable_.get();
    if (!v || v->TypeCode() != CType::StringCode) [[unlikely]]
        return false;
    bytes = allBytes(static_cast<const CString&>(*v));
    return true;
}

bool movalt::operators::TextComparison::testConstantText(const TextComparison& text, bool& result)
{
    std::string_view bytes;
    if (!text.readVariable(bytes)) return false;
    result = text.resultFor(sameBytesByWords(bytes, text.constant_));
    return true;
}

bool movalt::operators::TextComparison::testConstantTextAsForm(const ComparisonForm& form, Frame frame, bool& result)
{
    const auto& text = static_cast<const TextComparison&>(form);
    std::string_view bytes;
    if (!text.readVariable(bytes)) [[unlikely]]
        return text.testNumbers(frame, result);
    // A character against a separator, as a text is taken apart, without the loop over the bytes.
    if (text.constant_.size() == 1) {
        // The size comes first, so an empty text is not indexed; it counts as different, which
        // makes <> hold.
        result = text.resultFor(bytes.size() == 1 && bytes[0] == text.constant_[0]);
        return true;
    }
    result = text.resultFor(sameBytesByWords(bytes, text.constant_));
    return true;
}

bool movalt::operators::TextComparison::rightByte(char& byte, const CType* other) const
{
    std::string_view bytes;
    // other is compared by identity, not by content: a right text held in that very String is
    // refused, since the scanned loop's passes overwrite it.
    if (right_.value.get() == other || !right_.read<false>(bytes) || bytes.size() != 1) return false;
    byte = bytes[0];
    return true;
}

// False without a numeric form: the comparison then stays undecided and result is not written.
bool movalt::operators::TextComparison::testNumbers(Frame frame, bool& result) const
{
    return numeric_ && numeric_->test(frame, result);
}

template <bool FirstElement, bool SecondElement>
bool movalt::operators::TextComparison::readBoth(const TextComparison& first, const TextComparison& second,
                                                 std::string_view& shared, std::string_view& firstBytes,
                                                 std::string_view& secondBytes)
{
    // The left text is read from first only, because TextChoice::compile has checked that second
    // has the same one. The && stops at the first operand without text, so on false some views may
    // be unset.
    return first.left_.read<false>(shared) && first.right_.read<FirstElement>(firstBytes) &&
           second.right_.read<SecondElement>(secondBytes);
}
