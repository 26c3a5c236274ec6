#include "engine/variables/variable_node.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <type_traits>

#include "engine/functions/call.h"
#include "engine/functions/function.h"
#include "engine/functions/native_function.h"
#include "engine/functions/text_call.h"
#include "engine/operators/arithmetic.h"
#include "engine/operators/arithmetic_rules.h"
#include "engine/operators/bool_read.h"
#include "engine/operators/numeric_form.h"
#include "engine/tree/array_copy_in_place.h"
#include "engine/tree/value_assignment.h"
#include "engine/values/carray.h"
#include "engine/values/cdouble.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "engine/variables/container_refill.h"
#include "engine/variables/element_path.h"
#include "engine/variables/variable_statement.h"
#include "platform/arithmetic.h"

using movalt::tree::assignFromNode;
using movalt::tree::assignScalarInPlace;
using movalt::values::makeValue;
using movalt::values::ValueRef;

namespace {

std::string withTypeName(const char* format, const CType& value)
{
    std::string text(format);
    text.replace(text.find("%s"), 2, value.TypeName());
    return text;
}

}  // namespace

XVariable::XVariable(Var* variable)
    : Expression(VariableKind), variable_(variable), variableSlot_(variable->slot()),
      name_(CType::internName(variable->name().c_str()))
{
    mirror(variableSlot_);
    keepReferenceMark();
}

XVariable::XVariable(XVariable* inner, Expression* index) : Expression(AccessKind), inner_(inner)
{
    keepReferenceMark();
    Add(inner);
    Add(index);
}

namespace {

// Whether evaluating the node can change no variable and no container (it may still fail): reads,
// constants, operators over them and the math built-ins that give a Real of a number alone (Sin,
// Sqrt: a real form), as a vector is filled with samples. An element write whose value is such a
// node may find its container and index before the value is evaluated. Out of line: the trees are
// built once, and inline it changed how the element writes of this file were inlined.
[[gnu::noinline]] bool changesNothing(const Expression& node)
{
    switch (node.GetKind()) {
    case Expression::ImmediateKind: return true;
    case Expression::CallKind:
        if (node.count() != 1 || !movalt::functions::givesRealOfNumber(static_cast<const XCall&>(node).callee()))
            return false;
        break;
    case Expression::VariableKind:
        if (node.count() != 0) return false;
        break;
    case Expression::AccessKind:
        if (node.count() != 2) return false;
        break;
    case Expression::UnaryKind:
    case Expression::BinaryKind:
    case Expression::NotKind:
    case Expression::LogicalKind:
    case Expression::ComparisonKind: break;
    default: return false;
    }
    for (const Expression* child : node.children())
        if (!changesNothing(*child)) return false;
    return true;
}

// Whether two index nodes name the same element in any container: one constant Number or text, or
// a read of one variable.
bool sameIndex(const Expression& a, const Expression& b)
{
    if (a.GetKind() != b.GetKind() || a.count() != 0 || b.count() != 0) return false;
    if (a.GetKind() == Expression::VariableKind)
        return static_cast<const XVariable&>(a).variable() == static_cast<const XVariable&>(b).variable();
    if (a.GetKind() != Expression::ImmediateKind) return false;
    const CType* x = a.valueWithoutEvaluation();
    const CType* y = b.valueWithoutEvaluation();
    if (!x || !y || x->TypeCode() != y->TypeCode()) return false;
    if (x->TypeCode() == CType::NumberCode) return static_cast<const CLong*>(x)->value() == static_cast<const CLong*>(y)->value();
    return x->TypeCode() == CType::StringCode && static_cast<const CString*>(x)->text() == static_cast<const CString*>(y)->text();
}

}  // namespace

struct XVariable::ElementTarget {
    std::unique_ptr<movalt::operators::ContainerForm> container;
    movalt::operators::Selector selector;
    // For the commonest writes, a[i] with a and i locals: their slots, read without the forms; for
    // an element of a grid, g[i][j] with g, i and j locals, j's slot alone (the row is found by
    // ContainerForm::rowInSlots); else -1.
    int32_t containerSlot = -1;
    int32_t positionSlot = -1;
    // For a[k] with a local and k a constant Number (an ElementAt): a's slot, else -1, and k.
    int32_t constantContainerSlot = -1;
    int32_t constantPosition = 0;
    // For a[i] := b[j] with all four locals: the slots of b and j, else -1.
    int32_t sourceContainerSlot = -1;
    int32_t sourcePositionSlot = -1;
    // For a step of the element, a[i].x := a[i].x + c (see stepElement): the operator, and c.
    char stepOp = 0;
    movalt::operators::NumericOperand step;
    // For a step of a field of r or of a[i]: whether stepField takes it (until it first gives up),
    // and r's slot, else -1 (a[i], found by ContainerForm::rowInSlots).
    bool stepsField = false;
    int32_t recordSlot = -1;
};

XVariable::~XVariable() = default;

// Out of line: a pass runs it once per loop's run, and the loops' own statements keep
// keepChangedValue inline.
void XVariable::changedInPlace(CType* current)
{
    flags = 0;
    keepChangedValue(current, *variableSlot_);
}

void XVariable::showElement(double element)
{
    ownValue<CDouble>(CType::RealCode, element);
}

void XVariable::showNumberElement(int32_t element)
{
    ownValue<CLong>(CType::NumberCode, element);
}

const movalt::operators::NumericForm* XVariable::numericForm() const
{
    if (!formResolved_) {
        if (shape_ == Shape::ElementRead && count() == 2) form_ = movalt::operators::NumericForm::compile(*this);
        formResolved_ = true;
    }
    return form_.get();
}

void XVariable::findSlots()
{
    if (!variable_) return;
    variableSlot_ = variable_->slot();
    shadowSlot_ = variable_->shadow();
    remirror(variableSlot_);
}

void XVariable::Link()
{
    const Expression* above = parent();
    blockStatement_ = above && above->GetKind() == BlockKind;
    if (blockStatement_) findOverwrittenSource(*above);
    letsGoOfText_ = blockStatement_ && selfSumRead_ && variable_->selfSums() > 1;
}

namespace {

// Whether variable is a parameter of the function that node lies in, or node lies in none.
bool isParameterAt(const Expression& node, const Var* variable)
{
    const Expression* above = node.parent();
    while (above && above->GetKind() != Expression::FunctionKind) above = above->parent();
    if (!above) return true;
    const auto& function = static_cast<const XFunction&>(*above);
    for (int32_t i = 0; i < function.parameterCount(); ++i)
        if (function.parameter(i) == variable) return true;
    return false;
}

}  // namespace

void XVariable::findOverwrittenSource(const Expression& block)
{
    if (shape_ != Shape::Assignment) return;
    const XVariable* source = plainRead(*child(0));
    if (!source || source->variable_ == variable_) return;
    const auto& statements = block.children();
    const auto at = std::find(statements.begin(), statements.end(), this);
    if (at == statements.end() || at + 1 == statements.end()) return;
    const auto* next = dynamic_cast<const XVariable*>(*(at + 1));
    if (!next || next->shape_ != Shape::Assignment || next->variable_ != source->variable_) return;
    const XVariable* nextSource = plainRead(*next->child(0));
    if (!nextSource || nextSource->variable_ == source->variable_ || isParameterAt(*this, source->variable_)) return;
    overwrittenSource_ = source;
    nextSource_ = nextSource;
}

Expression* XVariable::Add(Expression* child)
{
    // A child comes whole (an assignment's value is built before it is added).
    Expression::Add(child);
    shape_ = shape();
    appended_ = shape_ == Shape::Assignment ? appendedPart() : nullptr;
    Expression* read = shape_ == Shape::Assignment ? selfSumRead() : nullptr;
    if (read && !selfSumRead_) variable_->countSelfSum();
    selfSumRead_ = read;
    return this;
}

XVariable::Shape XVariable::shape() const
{
    if (!inner_) return count() == 0 ? Shape::Read : Shape::Assignment;
    // (An access node is a read while its index is still to come.)
    if (count() <= 2) return Shape::ElementRead;
    return changesNothing(*child(2)) ? Shape::ElementWrite : Shape::GeneralElementWrite;
}

void XVariable::findSource()
{
    const Expression& source = *child(count() - 1);
    const int32_t kind = source.GetKind();
    if (kind == ImmediateKind || (kind == VariableKind && source.count() == 0)) {
        // A constant that is neither a Number nor a Real (a String, as in s := "") never is one.
        XAr2::Numeric constant;
        const CType* value = source.valueWithoutEvaluation();
        const bool numeric = kind != ImmediateKind || movalt::operators::numericOf(value, constant);
        const bool text = kind == ImmediateKind && value && value->TypeCode() == CType::StringCode;
        source_ = numeric ? Source::Direct : text && shape_ == Shape::Assignment ? Source::ConstantText : Source::Other;
        return;
    }
    sourceForm_ = XAr2::formOf(source);
    source_ = !sourceForm_ ? Source::Other : sourceForm_->readsLocalElement() ? Source::Element : Source::Form;
    if (source_ == Source::Other && shape_ == Shape::Assignment) {
        textCall_ = movalt::functions::TextCall::compile(source);
        if (textCall_)
            source_ = Source::Text;
        else if (movalt::variables::refillingCall(source))
            source_ = Source::Refill;
        else if (XAr2::callsFunction(source) ||
                 (kind == BinaryKind && static_cast<const XAr2&>(source).hasCallOperand()))
            source_ = Source::Call;
    }
    formAssignment_ = source_ == Source::Form && shape_ == Shape::Assignment;
    if (formAssignment_ && findStep()) {
        shape_ = Shape::Step;
        formAssignment_ = false;
    }
}

bool XVariable::findStep()
{
    const Expression& sum = *child(0);
    if (sum.GetKind() != BinaryKind) return false;
    const char op = static_cast<const XAr2&>(sum).op();
    const Expression& left = *sum.child(0);
    const Expression& right = *sum.child(1);
    if ((op != '+' && op != '-') || left.GetKind() != VariableKind || left.count() != 0 ||
        static_cast<const XVariable&>(left).variable_ != variable_)
        return false;
    subtracts_ = op == '-';
    if (right.GetKind() == AccessKind) {
        // s := s + a[i], the sum over a container: the element read inline.
        const movalt::operators::NumericForm* element = static_cast<const XVariable&>(right).numericForm();
        if (element && element->readsLocalElement()) {
            stepElement_ = element;
            stepsByValue_ = true;
            return true;
        }
    }
    if (right.GetKind() != ImmediateKind) {
        // s := s + x, s := s - x * c: x read, or computed by its form.
        stepForm_ = XAr2::formOf(right);
        if (!stepForm_ && (right.GetKind() != VariableKind || right.count() != 0)) return false;
        stepRead_ = &right;
        stepsByValue_ = true;
        return true;
    }
    const CType* constant = right.valueWithoutEvaluation();
    XAr2::Numeric c;
    if (!movalt::operators::numericOf(constant, c)) return false;
    numberStep_ = !c.real;
    // Numbers wrap, so v - c is v + (-c) for every c; a Real's subtraction is the addition of the
    // negated operand.
    if (numberStep_) step_ = op == '+' ? c.number : movalt::platform::subInt32(0, c.number);
    realStep_ = op == '+' ? c.asDouble() : -c.asDouble();
    return true;
}

inline bool XVariable::sourceNumeric(movalt::tree::Frame frame, Expression& source, XAr2::Numeric& result,
                                     const CType*& direct)
{
    if (source_ == Source::Form) [[likely]]
        return sourceForm_->evaluate(frame, result);
    if (source_ == Source::Direct) {
        direct = source.valueWithoutEvaluation();
        return movalt::operators::numericOf(direct, result);
    }
    return source_ == Source::Element && elementSource(frame, result);
}

inline bool XVariable::assignNumeric(movalt::tree::Frame frame)
{
    if (source_ == Source::Unknown) [[unlikely]]
        findSource();
    XAr2::Numeric result;
    const CType* direct = nullptr;
    if (!sourceNumeric(frame, *child(0), result, direct)) return false;
    ValueRef<CType>& slot = *variableSlot_;
    CType* current = slot.get();
    if (!movalt::operators::storeNumericInPlace(current, result)) {
        // An empty local takes the value its shadow kept as the copy it would get, with the copy's
        // flag: a read's, or none.
        if (current || !shadowSlot_) return false;
        ValueRef<CType>& shadow = *shadowSlot_;
        if (!movalt::operators::storeNumericInPlace(shadow.get(), result)) return false;
        slot = std::move(shadow);
        current = slot.get();
        current->SetFlag(direct && !result.real ? direct->GetFlag() : 0);
    }
    flags = 0;
    keepChangedValue(current, slot);
    return true;
}

void XVariable::Calculate()
{
    if (!Debug) [[likely]]
        calculatePlain();
    else if (shape_ == Shape::Read)
        readMirror();
    else
        calculateOther();
}

[[gnu::noinline]] void XVariable::assignWithoutForm()
{
    // A refill is out of the statements' own path, which it would lengthen; nothing else here takes
    // its call.
    if (source_ == Source::Refill) {
        if (!refillInPlace()) assignEvaluated();
        return;
    }
    if (characterRead_ == CharacterRead::Yes && assignCharacter()) return;
    if (assignNumeric(*valueSlot().frame()) || (appended_ && appendInPlace())) return;
    if (shape_ == Shape::Assignment && characterRead_ == CharacterRead::Unknown && assignCharacter()) return;
    assignEvaluated();
    if (shape_ == Shape::Assignment) noteTextSource();
    if (source_ >= Source::ConstantText && source_ <= Source::VariableText) letGoOfAssignedText();
}

const XVariable* XVariable::plainRead(const Expression& node)
{
    if (node.GetKind() != VariableKind || node.count() != 0) return nullptr;
    return dynamic_cast<const XVariable*>(&node);
}

XVariable* XVariable::elementRead(Expression& node)
{
    if (node.GetKind() != AccessKind || node.count() != 2) return nullptr;
    return dynamic_cast<XVariable*>(&node);
}

movalt::tree::SlotRef XVariable::unevaluatedSlot(const Expression& node)
{
    if (node.GetKind() == ImmediateKind) return node.valueSlot();
    const XVariable* read = plainRead(node);
    return read ? read->variableSlot() : movalt::tree::SlotRef{};
}

void XVariable::findCharacterRead()
{
    characterRead_ = character_.find(*child(0)) ? CharacterRead::Yes : CharacterRead::No;
}

bool XVariable::assignCharacter()
{
    if (characterRead_ == CharacterRead::Unknown) findCharacterRead();
    if (characterRead_ != CharacterRead::Yes || Debug) return false;
    const CType* container = character_.string.get();
    const CType* at = character_.position.get();
    if (!container || !at || container->TypeCode() != CType::StringCode || at->TypeCode() != CType::NumberCode)
        [[unlikely]] {
        // Not a character of a String: the numeric form's paths may take the element.
        characterRead_ = CharacterRead::No;
        return false;
    }
    // A target of another kind or size takes the access's String on the general path.
    if (!takeCharacter()) return false;
    // The statement comes straight back (see calculatePlain) rather than through the forms that an
    // element read would have, which give up on a String.
    source_ = Source::Character;
    formAssignment_ = false;
    return true;
}

bool XVariable::takeCharacterIntoEmpty(char character)
{
    ValueRef<CType>& slot = *variableSlot_;
    // The variable's String carries the flag of the String that the element read leaves as its
    // value: its own where it writes the character into that (see ownValue), else a new String's.
    const CType* read = child(0)->value();
    const char flag = read && read->TypeCode() == CType::StringCode && read->references() == 1 ? read->GetFlag() : 0;
    CString* kept = shadowSlot_ ? oneCharacterText(shadowSlot_->get()) : nullptr;
    if (kept && kept->references() == 1) {
        slot.swap(*shadowSlot_);
    } else {
        // What the copy of the element read's new String would be, without that String.
        slot = makeValue<CString>(std::string_view(&character, 1));
        kept = static_cast<CString*>(slot.get());
    }
    kept->SetFlag(flag);
    kept->setCharacter(character);
    flags = 0;
    keepNewValue(kept, slot);
    return true;
}

[[gnu::noinline]] void XVariable::calculateOther()
{
    // An ElementAt and a RecordCopy are tried here, out of the statements' own path, which they
    // would lengthen.
    if (!Debug) {
        if (shape_ == Shape::ElementAt && (storeAt(*valueSlot().frame()) || writeElement())) return;
        if (shape_ == Shape::RecordCopy) {
            if (copyRecord()) return;
            shape_ = Shape::ElementWrite;
            recordCopyDropped_ = true;
            if (storeElement(*valueSlot().frame()) || writeElement()) return;
        }
    }
    calculateAs(*this);
}

void XVariable::assignEvaluated()
{
    if (const Expression* source = evaluateSource()) assignSource(source->value());
}

namespace {

// Whether a value of Source Call may still have a call pass numbers.
bool stillPassesNumbers(const Expression& source)
{
    if (source.GetKind() == Expression::CallKind) return !static_cast<const XCall&>(source).neverPassesNumbers();
    return static_cast<const XAr2&>(source).hasCallOperand();
}

}  // namespace

void XVariable::assignCallsNumber()
{
    // evaluateSource's steps, the value's node evaluated by the path that gives its number. Both
    // paths mark the node's position before anything may look at it, which leaves this node's own
    // mark unseen.
    Expression& source = *child(0);
    flags = 0;
    XAr2::Numeric result;
    const bool computed = source.GetKind() == CallKind ? static_cast<XCall&>(source).calculateNumber(result)
                                                       : static_cast<XAr2&>(source).calculateWithCall(result);
    if (!computed) [[unlikely]] {
        assignEvaluatedCall();
        return;
    }
    if (!childDone(0)) {
        if (Expression* above = parent()) above->flags |= flags;
        return;
    }
    // assignSource's work for a Number or Real into a value of its type.
    markPosition();
    ValueRef<CType>& slot = *variableSlot_;
    CType* current = slot.get();
    if (movalt::operators::storeNumericInPlace(current, result)) {
        keepChangedValue(current, slot);
        return;
    }
    if (source.GetKind() == BinaryKind)
        static_cast<XAr2&>(source).keepNumeric(result);
    else
        static_cast<XCall&>(source).keepNumber(result);
    assignSource(source.value());
}

void XVariable::assignEvaluatedCall()
{
    Expression& source = *child(0);
    // A value whose calls will never pass numbers is assigned as any other from now on.
    if (!stillPassesNumbers(source)) source_ = Source::Other;
    if (!childDone(source.flags)) {
        if (Expression* above = parent()) above->flags |= flags;
        return;
    }
    assignSource(source.value());
}

Expression* XVariable::appendedPart() const
{
    Expression* sum = child(0);
    if (sum->GetKind() != BinaryKind || static_cast<const XAr2*>(sum)->op() != '+') return nullptr;
    Expression* right = sum->child(1);
    const bool plainRight = right->GetKind() == ImmediateKind || (plainRead(*right) && !readsOwnVariable(*right));
    return readsOwnVariable(*sum->child(0)) && plainRight ? right : nullptr;
}

Expression* XVariable::selfSumRead() const
{
    Expression* first = child(0);
    while (first->GetKind() == BinaryKind && static_cast<const XAr2*>(first)->op() == '+') first = first->child(0);
    return first != child(0) && readsOwnVariable(*first) ? first : nullptr;
}

bool XVariable::readsOwnVariable(const Expression& node) const
{
    const XVariable* read = plainRead(node);
    return read && read->variable_ == variable_;
}

bool XVariable::letGoOfAppendedText()
{
    const CType* current = variableSlot_->get();
    if (!XFunction::plainRun() || !current || current->TypeCode() != CType::StringCode) return false;
    valueRef() = nullptr;
    for (const Expression* node : {child(0), selfSumRead_})
        if (node->value() == current) node->valueRef() = nullptr;
    return true;
}

void XVariable::holdAssignedValue(ValueRef<CType>& slot)
{
    if (letsGoOfText_ && letGoOfAppendedText()) return;
    valueRef() = slot;
}

bool XVariable::appendInPlace()
{
    Expression* part = appended_;
    ValueRef<CType>& slot = *variableSlot_;
    CType* current = slot.get();
    // Only while nothing but this statement's nodes and the variable hold the String (and, for a
    // local, an assignment of its function that ran before, which nothing reads again). A global
    // may also be held by an outer expression that read it before calling what runs this
    // statement: only the holders named here let it change in place.
    if (!current || current->TypeCode() != CType::StringCode || current->references() > 3) return false;
    if (!variable_->shadow() && !heldOnlyHere(current)) return false;
    auto& text = static_cast<CString&>(*current);
    if (!text.isText() || text.text().size() != static_cast<size_t>(text.size())) return false;
    flags = 0;
    markPosition();
    if (!calculateChild(part)) {
        if (parent()) parent()->flags |= flags;
        return true;
    }
    const CType* tail = part->value();
    if (!tail || tail->TypeCode() != CType::StringCode) return false;
    text.appendText(static_cast<const CString*>(tail)->text());
    ValueRef<CType>& own = valueRef();
    if (own.get() != current) holdAssignedValue(slot);
    return true;
}

bool XVariable::heldOnlyHere(const CType* current) const
{
    const Expression& sum = *child(0);
    const auto holds = [current](const Expression& node) { return node.value() == current ? 1 : 0; };
    return current->references() == 1 + holds(*this) + holds(sum) + holds(*sum.child(0));
}

bool XVariable::refillInPlace()
{
    ValueRef<CType>& slot = *variableSlot_;
    if (!movalt::variables::refill(static_cast<const XCall&>(*child(0)), slot)) return false;
    flags = 0;
    markPosition();
    // The container refilled at a function's head is mostly what it returns: left empty, this
    // node's value leaves it held by the local alone for the RETURN (see keepNewValue).
    keepNewValue(slot.get(), slot);
    return true;
}

bool XVariable::assignText()
{
    ValueRef<CType>& slot = *variableSlot_;
    CType* current = slot.get();
    if (!current || current->TypeCode() != CType::StringCode || current->GetFlag() ||
        movalt::debugger::needsAttention())
        return false;
    auto& target = static_cast<CString&>(*current);
    ValueRef<CType>& own = valueRef();
    if (current->references() != 1 + (own.get() == current) || !target.isText()) return false;
    movalt::functions::TextRoom room;
    std::string_view text;
    if (!textCall_->text(room, text)) return false;
    target.setWholeText(text);
    flags = 0;
    markPosition();
    nameOwnValue(current);
    if (own.get() != current) own = slot;
    return true;
}

[[gnu::always_inline]] inline const CType* XVariable::textSource()
{
    Expression& source = *child(0);
    if (source_ == Source::ConstantText) return source.valueWithoutEvaluation();
    auto& read = static_cast<XVariable&>(source);
    const CType* text = source_ == Source::ElementText ? read.elementInPlace() : read.variableSlot().get();
    if (text && text->TypeCode() == CType::StringCode) [[likely]]
        return text;
    // Numbers, say: the value's form or read takes them again.
    if (source_ == Source::ElementText) {
        source_ = Source::Form;
        formAssignment_ = true;
    } else {
        source_ = Source::Direct;
    }
    return nullptr;
}

[[gnu::always_inline]] inline void XVariable::finishTextInPlace(ValueRef<CType>& slot, CType* current)
{
    flags = 0;
    markPosition();
    nameOwnValue(current);
    // As letGoOfAssignedText, without holding the String first.
    ValueRef<CType>& own = valueRef();
    if (blockStatement_ && XFunction::plainRun()) {
        own = nullptr;
        if (source_ == Source::VariableText) letGoOfReadText();
    } else if (own.get() != current) {
        own = slot;
    }
}

[[gnu::noinline]] bool XVariable::assignTextInPlace()
{
    ValueRef<CType>& slot = *variableSlot_;
    CType* current = slot.get();
    if (!current) return source_ == Source::ConstantText && assignConstantIntoEmpty();
    if (current->TypeCode() != CType::StringCode || movalt::debugger::needsAttention()) return false;
    const CType* text = textSource();
    if (!text || current->GetFlag() != text->GetFlag()) return false;
    // Where this node's value is the only other holder, the copy the general path makes would leave
    // both holding that copy; the String itself becomes what the copy would be.
    if (current->references() != 1 + (valueRef().get() == current)) {
        constexpr uint8_t mostMisses = 4;
        if (source_ == Source::ConstantText && ++textMisses_ == mostMisses) source_ = Source::Other;
        return false;
    }
    textMisses_ = 0;
    static_cast<CString&>(*current) = static_cast<const CString&>(*text);
    finishTextInPlace(slot, current);
    return true;
}

bool XVariable::assignConstantIntoEmpty()
{
    if (!shadowSlot_ || movalt::debugger::needsAttention()) return false;
    ValueRef<CType>& slot = *variableSlot_;
    movalt::tree::assignIntoEmpty(slot, *shadowSlot_, *child(0)->valueWithoutEvaluation());
    finishTextInPlace(slot, slot.get());
    return true;
}

void XVariable::letGoOfReadText()
{
    ValueRef<CType>& read = child(0)->valueRef();
    if (read) read = nullptr;
}

void XVariable::assignTextEvaluated()
{
    assignEvaluated();
    letGoOfAssignedText();
}

void XVariable::letGoOfAssignedText()
{
    if (!blockStatement_ || flags || !XFunction::plainRun()) return;
    valueRef() = nullptr;
    if (source_ == Source::VariableText) letGoOfReadText();
}

void XVariable::noteTextSource()
{
    Expression& source = *child(0);
    const CType* v = source.value();
    if (!v || v->TypeCode() != CType::StringCode) return;
    auto& read = static_cast<XVariable&>(source);
    // An Array's element, not a character of a text (a new String, which assignCharacter takes).
    if (source_ == Source::Form && source.GetKind() == AccessKind && source.count() == 2 && read.elementInPlace() == v) {
        source_ = Source::ElementText;
        formAssignment_ = false;
    } else if (source_ == Source::Direct && plainRead(source) && read.variableSlot().get() == v) {
        source_ = Source::VariableText;
    }
}

void XVariable::Calc()
{
    markPosition();
    if (inner_)
        access();
    else if (count() == 1)
        assign(child(0)->value());
    else
        readMirror();
}

namespace {

// Longer vectors are left to their own assignment, whose loop costs less per element.
constexpr int32_t smallVector = 16;

// v := w with v and w two small FVectors of one count (a point's coordinates, say): the elements
// copied straight, as the vector's own assignment copies them (it keeps its block, name and flag).
// False, with nothing changed, otherwise.
bool copyVectorElements(CType* target, const CType& v)
{
    if (target == &v || target->TypeCode() != CType::FVectorCode) return false;
    auto& into = static_cast<CFVector&>(*target);
    const auto& from = static_cast<const CFVector&>(v);
    if (into.count() != from.count() || from.count() > smallVector || !into.elements() || !from.elements())
        return false;
    std::copy_n(from.elements(), from.count(), into.elements());
    return true;
}

}  // namespace

void XVariable::assign(CType* v)
{
    ValueRef<CType>& current = *variableSlot_;
    // The commonest values into an empty local of a recursive activation (a call's result, mostly),
    // before the tests of the other cases: a Number, Real or Bool into the value its shadow keeps,
    // and a String that a call made and holds alone taken over, as assignFromNode takes it.
    if (!current && v) {
        if (shadowSlot_ && movalt::tree::assignScalarIntoEmpty(current, *shadowSlot_, *v)) {
            keepChangedValue(current.get(), current);
            return;
        }
        if (takeCallsString(current, *v)) return;
    }
    // Numbers, Reals, Bools and Strings, the commonest values, pass the first test at once.
    if (v && v->TypeCode() >= CType::ArrayCode && (current || v->TypeCode() == CType::ControllerCode) &&
        assignContainer(current, *v)) {
        // Done as assignContainer says.
    } else if (!current && v && shadowSlot_ && !v->alwaysShared() && !movesOver(*v)) {
        // A local of a recursive activation, still empty: a String too (a constant text, a read)
        // into the one its shadow kept, without a new String.
        movalt::tree::assignIntoEmpty(current, *shadowSlot_, *v);
    } else {
        assignFromNode(current, *child(count() - 1));
        if (!current) current = makeValue<CNil>();
    }
    nameOwnValue(current.get());
    // holdAssignedValue's work in line: texts assigned in a loop pay for its call.
    ValueRef<CType>& own = valueRef();
    if (own.get() != current.get() && !(letsGoOfText_ && letGoOfAppendedText())) own = current;
}

bool XVariable::movesOver(const CType& v) const
{
    return v.TypeCode() == CType::StringCode && v.references() == 1 && child(count() - 1)->givesTemporary();
}

bool XVariable::assignContainer(ValueRef<CType>& current, CType& v)
{
    switch (v.TypeCode()) {
    case CType::ControllerCode:
        // An automation object is shared, not copied: the variable holds the same object.
        current = ValueRef<CType>(&v);
        return true;
    case CType::ArrayCode:
        return takeCallsElements(current, static_cast<CArray&>(v)) ||
               (!Debug && ((overwrittenSource_ && takeOverwrittenElements(*current, static_cast<CArray&>(v))) ||
                           movalt::tree::copyArrayInPlace(*current, v)));
    case CType::FVectorCode: return copyVectorElements(current.get(), v);
    default: return false;
    }
}

bool XVariable::takeOverwrittenElements(CType& current, CArray& v)
{
    // Only y's own Array, in a slot of the running frame (not a global's, which outlives the run),
    // and a z whose Array the next statement puts into it element by element.
    if (current.TypeCode() != CType::ArrayCode ||
        overwrittenSource_->variableSlot().frame() != valueSlot().frame() || overwrittenSource_->variableSlot().get() != &v)
        return false;
    const CType* next = nextSource_->variableSlot().get();
    if (!next || next == &v || next->TypeCode() != CType::ArrayCode || static_cast<const CArray*>(next)->count() != v.count())
        return false;
    return movalt::tree::moveIntoArray(static_cast<CArray&>(current), v);
}

bool XVariable::takeCallsElements(ValueRef<CType>& current, CArray& v)
{
    CType* target = current.get();
    if (Debug || v.references() != 1 || target->TypeCode() != CType::ArrayCode ||
        static_cast<const CArray*>(target)->count() != v.count() || child(count() - 1)->GetKind() != CallKind)
        return false;
    for (int32_t i = 0; i < v.count(); ++i)
        if (!movalt::tree::sameAsCopy(v.at(i))) return false;
    static_cast<CArray&>(*target).takeElementsOf(v);
    return true;
}

inline bool XVariable::indexWithoutEvaluation(Expression& node, ElementIndex& index)
{
    const CType* value = node.valueWithoutEvaluation();
    // A field name or a position that an Array holds (a[i][names[j]]) is read where it lies.
    if (!value && node.GetKind() == AccessKind && node.count() == 2) value = static_cast<XVariable&>(node).elementInPlace();
    if (value) {
        if (value->TypeCode() == CType::NumberCode) {
            index = {static_cast<const CLong*>(value)->value(), nullptr};
            return true;
        }
        if (value->TypeCode() != CType::StringCode) return false;
        index = {0, static_cast<const CString*>(value)};
        return true;
    }
    XAr2::Numeric position;
    if (!XAr2::numericOperand(node, position) || position.real) return false;
    index = {position.number, nullptr};
    return true;
}

inline int32_t XVariable::positionWithoutReport(const CArray& container, const ElementIndex& index)
{
    if (!index.name) [[likely]]
        return index.position >= 0 && index.position < container.count() ? index.position : -1;
    // A constant name is looked up once per table of names (see FieldKey), a variable's again only
    // when it changes (see FieldByName).
    if (child(1)->GetKind() != ImmediateKind) {
        const int32_t position = keyField_.position(container, *index.name);
        return position < container.count() ? position : -1;
    }
    if (!knownField_) knownField_ = std::make_unique<FieldKey>(index.name->text());
    const int32_t position = knownField_->position(container);
    return position < container.count() ? position : -1;
}

inline CArray* XVariable::containerAlongPath(int32_t& position)
{
    return path_ || !pathTried_ ? ElementPath::follow(path_, pathTried_, *this, position) : nullptr;
}

CType* XVariable::elementInPlace()
{
    CType* container;
    if (inner_->shape_ == Shape::Read) [[likely]] {
        container = inner_->variableSlot_.get();
    } else {
        int32_t position;
        if (CArray* array = containerAlongPath(position)) return array->at(position);
        container = inner_->valueInPlace();
    }
    ElementIndex index;
    if (!container || container->TypeCode() != CType::ArrayCode || !indexWithoutEvaluation(*child(1), index))
        return nullptr;
    auto& array = static_cast<CArray&>(*container);
    const int32_t position = positionWithoutReport(array, index);
    return position >= 0 ? array.at(position) : nullptr;
}

[[gnu::always_inline]] inline int32_t XVariable::positionInPlace(CType*& container)
{
    if (inner_->shape_ == Shape::Read) [[likely]] {
        container = inner_->variableSlot_.get();
    } else {
        int32_t position;
        if (CArray* array = containerAlongPath(position)) {
            container = array;
            return position;
        }
        container = inner_->valueInPlace();
    }
    ElementIndex index;
    if (!container || !indexWithoutEvaluation(*child(1), index)) return -1;
    if (container->TypeCode() == CType::ArrayCode) return positionWithoutReport(static_cast<CArray&>(*container), index);
    if (container->TypeCode() != CType::FVectorCode || index.name) return -1;
    return index.position >= 0 && index.position < static_cast<CFVector&>(*container).count() ? index.position : -1;
}

[[gnu::noinline]] bool XVariable::readElement()
{
    CType* container;
    const int32_t position = positionInPlace(container);
    if (position < 0) return false;
    if (container->TypeCode() == CType::FVectorCode) {
        flags = 0;
        ownValue<CDouble>(CType::RealCode, static_cast<CFVector&>(*container).elements()[position]);
        return true;
    }
    CType* element = static_cast<CArray&>(*container).at(position);
    // A null element reads as a new Nil: the general path makes it.
    if (!element) return false;
    flags = 0;
    ValueRef<CType>& own = valueRef();
    if (own.get() != element) own = element;
    return true;
}

bool XVariable::reads(const Expression& node) const
{
    if (node.GetKind() != GetKind()) return false;
    const auto& other = static_cast<const XVariable&>(node);
    if (!inner_) return other.count() == 0 && other.variable_ == variable_;
    return other.count() == 2 && inner_->reads(*other.inner_) && sameIndex(*child(1), *other.child(1));
}

void XVariable::findElementStore()
{
    findSource();
    const movalt::tree::Frame* owner = valueSlot().frame();
    auto target = std::make_unique<ElementTarget>();
    target->container = movalt::operators::ContainerForm::compile(*inner_, owner);
    if (source_ == Source::Other || !target->container || !target->selector.compile(*child(1), owner)) {
        source_ = Source::Other;
        return;
    }
    const movalt::operators::NumericOperand* variable = target->container->variable();
    const movalt::operators::NumericOperand& position = target->selector.position();
    using Shape = movalt::operators::NumericOperand::Shape;
    if (variable && variable->shape == Shape::Local && !target->selector.byField() &&
        position.shape == Shape::Constant && !position.constant.real) {
        target->constantContainerSlot = variable->index;
        target->constantPosition = position.constant.number;
        shape_ = XVariable::Shape::ElementAt;
    } else if (variable && variable->shape == Shape::Local && !target->selector.byField() &&
               position.shape == Shape::Local) {
        target->containerSlot = variable->index;
        target->positionSlot = position.index;
        if (source_ == Source::Element) {
            target->sourceContainerSlot = sourceForm_->elementContainerSlot();
            target->sourcePositionSlot = sourceForm_->elementPositionSlot();
            shape_ = XVariable::Shape::ElementCopy;
        }
    } else if (target->container->isRowOfLocals() && !target->selector.byField() && position.shape == Shape::Local) {
        target->positionSlot = position.index;
    }
    // a[i].x := a[i].x + c (a count, a sum kept in a record's field, a scale): the element is found
    // once.
    const Expression& value = *child(2);
    if (shape_ == XVariable::Shape::ElementWrite && source_ == Source::Form && value.GetKind() == BinaryKind) {
        const char op = static_cast<const XAr2&>(value).op();
        if ((op == '+' || op == '-' || op == '*' || op == '/') && reads(*value.child(0)) &&
            target->step.compile(*value.child(1), owner)) {
            target->stepOp = op;
            source_ = Source::Step;
            // r.n := r.n + 1, a[i].x := a[i].x + a[i].v * dt, a[i][k] := a[i][k] * 2 with k holding a
            // field's name: the record straight from the slots.
            if ((target->selector.byField() || position.shape == Shape::Local) &&
                (variable ? variable->shape == Shape::Local : target->container->isRowOfLocals())) {
                target->stepsField = true;
                target->recordSlot = variable ? variable->index : -1;
            }
        }
    }
    target_ = std::move(target);
}

[[gnu::always_inline]] inline bool XVariable::stepField(movalt::tree::Frame frame)
{
    const ElementTarget& target = *target_;
    CType* record;
    if (target.recordSlot >= 0)
        record = frame[target.recordSlot].get();
    else if (!target.container->rowInSlots(frame, record))
        return false;
    if (!record || record->TypeCode() != CType::ArrayCode) return false;
    auto& fields = static_cast<CArray&>(*record);
    const movalt::operators::Selector& selector = target.selector;
    CType* element = fields.at(selector.byField() ? selector.field().position(fields) : selector.positionIn(fields, frame));
    XAr2::Numeric current;
    XAr2::Numeric c = target.step.constant;
    if (!movalt::operators::numericOf(element, current) ||
        (target.step.shape != movalt::operators::NumericOperand::Shape::Constant && !target.step.readAny(frame, c)))
        return false;
    // A Number field that a Real would replace is left to stepElement, which makes the new Real.
    if (!movalt::operators::storeNumericInPlace(element, movalt::operators::arithmeticResult(target.stepOp, current, c)))
        return false;
    flags = 0;
    markPosition();
    ValueRef<CType>& own = valueRef();
    if (own.get() != element) own = element;
    return true;
}

[[gnu::noinline]] bool XVariable::stepElement(movalt::tree::Frame frame)
{
    if (target_->stepsField) {
        if (stepField(frame)) return true;
        target_->stepsField = false;
    }
    const ElementTarget& target = *target_;
    // The container and the position as storeElement finds them.
    CType* container;
    int32_t position;
    const movalt::operators::Selector& selector = target.selector;
    if (target.containerSlot >= 0) {
        container = frame[target.containerSlot].get();
        const CType* index = frame[target.positionSlot].get();
        if (!container || !index || index->TypeCode() != CType::NumberCode) return false;
        position = static_cast<const CLong*>(index)->value();
    } else {
        container = target.container->get(frame);
        if (!container) return false;
        if (container->TypeCode() == CType::ArrayCode) {
            const auto& array = static_cast<const CArray&>(*container);
            position = selector.byField() ? selector.field().position(array) : selector.positionIn(array, frame);
        } else {
            XAr2::Numeric any;
            if (selector.byField() || !selector.position().readAny(frame, any) || any.real) return false;
            position = any.number;
        }
    }
    // The element as the value's form reads it, then c.
    XAr2::Numeric current;
    XAr2::Numeric c;
    if (!movalt::operators::elementOf(*container, position, current) || !target.step.readAny(frame, c)) return false;
    const XAr2::Numeric result = movalt::operators::arithmeticResult(target.stepOp, current, c);
    if (container->TypeCode() == CType::ArrayCode)
        return storeInArray(static_cast<CArray&>(*container), position, result, nullptr);
    return storeInVector(*container, static_cast<uint32_t>(position), result);
}

[[gnu::noinline]] bool XVariable::copyElement(movalt::tree::Frame frame)
{
    const ElementTarget& target = *target_;
    const CType* from = frame[target.sourceContainerSlot].get();
    const CType* at = frame[target.sourcePositionSlot].get();
    CType* into = frame[target.containerSlot].get();
    const CType* to = frame[target.positionSlot].get();
    if (from && at && into && to && at->TypeCode() == CType::NumberCode && to->TypeCode() == CType::NumberCode &&
        from->TypeCode() == CType::ArrayCode && into->TypeCode() == CType::ArrayCode) [[likely]] {
        const CType* source = static_cast<const CArray*>(from)->at(static_cast<const CLong*>(at)->value());
        CType* element = static_cast<CArray*>(into)->at(static_cast<const CLong*>(to)->value());
        if (source && element) [[likely]] {
            XAr2::Numeric value;
            if (movalt::operators::numericOf(source, value) &&
                movalt::operators::storeNumericInPlace(element, value)) [[likely]] {
                flags = 0;
                markPosition();
                ValueRef<CType>& own = valueRef();
                if (own.get() != element) own = element;
                return true;
            }
            // The Nils of an Array being filled are replaced by storeElement, after which the
            // elements take copies here.
            if (element->TypeCode() == CType::NilCode) return false;
        }
    }
    // Kinds that this copy does not take: storeElement's forms read them, now and from now on.
    shape_ = Shape::ElementWrite;
    return false;
}

[[gnu::always_inline]] inline bool XVariable::storeInArray(CArray& array, int32_t position,
                                                          const XAr2::Numeric& result, const CType* direct)
{
    CType* element = array.at(position);
    if (!movalt::operators::storeNumericInPlace(element, result)) {
        if (static_cast<uint32_t>(position) >= static_cast<uint32_t>(array.count())) return false;
        // Any other element (Nil included) gives way to a copy of the value, as on the general
        // path, where it has one.
        if (!result.real && !direct) return false;
        ValueRef<CType> copy = movalt::operators::elementReplacement(result, direct);
        element = copy.get();
        array.replace(position, std::move(copy));
    }
    flags = 0;
    markPosition();
    ValueRef<CType>& own = valueRef();
    if (own.get() != element) own = element;
    return true;
}

[[gnu::always_inline]] inline bool XVariable::storeInVector(CType& container, uint32_t position,
                                                           const XAr2::Numeric& result)
{
    if (container.TypeCode() == CType::FVectorCode) {
        auto& vector = static_cast<CFVector&>(container);
        if (position >= static_cast<uint32_t>(vector.count())) return false;
        double& element = vector.elements()[position];
        element = result.asDouble();
        flags = 0;
        markPosition();
        ownValue<CDouble>(CType::RealCode, element);
        return true;
    }
    if (container.TypeCode() != CType::IVectorCode) return false;
    auto& vector = static_cast<CIVector&>(container);
    if (position >= static_cast<uint32_t>(vector.count())) return false;
    int32_t& element = vector.elements()[position];
    element = movalt::platform::truncToInt32(result.asDouble());
    flags = 0;
    markPosition();
    ownValue<CLong>(CType::NumberCode, element);
    return true;
}

bool XVariable::storeElement(movalt::tree::Frame frame)
{
    if (source_ <= Source::Step) [[unlikely]] {
        if (source_ == Source::Unknown) findElementStore();
        if (source_ == Source::Step) {
            if (stepElement(frame)) return true;
            // Values that the step does not take: the value's form computes them from now on.
            source_ = Source::Form;
        }
    }
    XAr2::Numeric result;
    const CType* direct = nullptr;
    if (!sourceNumeric(frame, *child(2), result, direct)) return false;
    const ElementTarget& target = *target_;
    // The container's (or the grid's and the row's) and the index's slots hold what their forms would
    // read; rowInSlots leaves the container null where they hold other values.
    CType* container = nullptr;
    if (target.containerSlot >= 0) [[likely]]
        container = frame[target.containerSlot].get();
    else if (target.positionSlot >= 0)
        target.container->rowInSlots(frame, container);
    if (container) [[likely]] {
        const CType* index = frame[target.positionSlot].get();
        if (index && index->TypeCode() == CType::NumberCode) [[likely]] {
            const int32_t position = static_cast<const CLong*>(index)->value();
            if (container->TypeCode() == CType::ArrayCode) [[likely]]
                return storeInArray(static_cast<CArray&>(*container), position, result, direct);
            return storeInVector(*container, static_cast<uint32_t>(position), result);
        }
    }
    container = target.container->get(frame);
    if (!container) return false;
    const movalt::operators::Selector& selector = target.selector;
    if (container->TypeCode() == CType::ArrayCode) {
        auto& array = static_cast<CArray&>(*container);
        // A constant field name (a[i].x := ...) is looked up without the selector's other cases.
        const int32_t position = selector.byField() ? selector.field().position(array) : selector.positionIn(array, frame);
        return storeInArray(array, position, result, direct);
    }
    if (selector.byField()) return false;
    // A vector's position: a local's Number without a call, as the common index of a row (g[i][j]).
    const movalt::operators::NumericOperand& index = selector.position();
    using Shape = movalt::operators::NumericOperand::Shape;
    int32_t position;
    if (index.shape == Shape::Local) {
        if (!index.readNumber<Shape::Local>(frame, position)) return false;
    } else {
        XAr2::Numeric any;
        if (!index.readAny(frame, any) || any.real) return false;
        position = any.number;
    }
    return storeInVector(*container, static_cast<uint32_t>(position), result);
}

bool XVariable::storeAt(movalt::tree::Frame frame)
{
    XAr2::Numeric result;
    const CType* direct = nullptr;
    if (!sourceNumeric(frame, *child(2), result, direct)) return false;
    const ElementTarget& target = *target_;
    CType* container = frame[target.constantContainerSlot].get();
    if (!container) return false;
    if (container->TypeCode() == CType::ArrayCode)
        return storeInArray(static_cast<CArray&>(*container), target.constantPosition, result, direct);
    return storeInVector(*container, static_cast<uint32_t>(target.constantPosition), result);
}

[[gnu::noinline]] bool XVariable::writeElement()
{
    // The container and the index are found before the value is evaluated, as the general path has
    // them; the value can change neither, so they still hold once it is there.
    CType* container;
    const int32_t position = positionInPlace(container);
    if (position < 0) return false;
    const Expression* source = evaluateValue(child(2));
    if (!source) return true;
    const CType* w = source->value();
    if (!w) return false;
    markPosition();
    if (container->TypeCode() == CType::ArrayCode) {
        auto& array = static_cast<CArray&>(*container);
        const CType* element = w->TypeCode() == CType::ArrayCode ? array.at(position) : nullptr;
        if (element && element->TypeCode() == CType::ArrayCode) [[unlikely]]
            copiedArray(array, position, *w);
        else
            accessArrayElement(array, position, w);
    } else {
        accessFVector(*container, position, w);
    }
    return true;
}

[[gnu::noinline]] void XVariable::copiedArray(CArray& array, int32_t position, const CType& w)
{
    const CType* before = array.at(position);
    accessArrayElement(array, position, &w);
    // A record copied in place from another element will be again, most likely: the shorter path.
    const Expression& source = *child(2);
    if (before == array.at(position) && (shape_ == Shape::ElementWrite || shape_ == Shape::ElementCopy) && target_ &&
        source.GetKind() == AccessKind && source.count() == 2 && !recordCopyDropped_)
        shape_ = Shape::RecordCopy;
}

[[gnu::always_inline]] inline CType* XVariable::recordTarget(movalt::tree::Frame frame)
{
    CType* container = target_->container->get(frame);
    if (!container || container->TypeCode() != CType::ArrayCode) return nullptr;
    const auto& array = static_cast<const CArray&>(*container);
    const movalt::operators::Selector& selector = target_->selector;
    return array.at(selector.byField() ? selector.field().position(array) : selector.positionIn(array, frame));
}

[[gnu::always_inline]] inline const CType* XVariable::recordSource(movalt::tree::Frame frame)
{
    if (sourceForm_ && sourceForm_->readsLocalElement()) {
        if (const CType* element = sourceForm_->localArrayElement(frame)) [[likely]]
            return element;
    }
    return static_cast<XVariable&>(*child(2)).elementInPlace();
}

bool XVariable::copyRecord()
{
    const movalt::tree::Frame frame = *valueSlot().frame();
    CType* into = recordTarget(frame);
    const CType* from = recordSource(frame);
    // The value node's evaluation would only read the element: nothing can fail between here and
    // the copy.
    if (!from || !into || !movalt::tree::copyArrayInPlace(*into, *from)) return false;
    flags = 0;
    markPosition();
    ValueRef<CType>& own = valueRef();
    if (own.get() != into) own = into;
    return true;
}

void XVariable::access()
{
    const CType* index = child(1)->value();
    const CType* w = count() > 2 ? child(2)->value() : nullptr;
    CType* container = child(0)->value();
    // The commonest access, an Array at a position inside it, before the checks of the other cases.
    if (index && container && index->TypeCode() == CType::NumberCode && container->TypeCode() == CType::ArrayCode) {
        auto& array = static_cast<CArray&>(*container);
        const int32_t position = static_cast<const CLong*>(index)->value();
        if (static_cast<uint32_t>(position) < static_cast<uint32_t>(array.count())) {
            accessArrayElement(array, position, w);
            return;
        }
    }
    if (!index || (index->TypeCode() != CType::NumberCode && index->TypeCode() != CType::StringCode)) {
        fail(index ? withTypeName("Wrong type in array access: %s", *index).c_str()
                   : "Wrong type in array access: Nil");
        return;
    }
    if (!container) {
        fail("Nil is not array!");
        return;
    }
    const bool byName = index->TypeCode() == CType::StringCode;
    const int32_t position = byName ? 0 : static_cast<const CLong*>(index)->value();
    switch (container->TypeCode()) {
    case CType::ArrayCode: accessArray(*container, *index, w); return;
    case CType::StringCode:
        if (byName) return fail("Wrong type in String access");
        return accessString(*container, position, w);
    case CType::FVectorCode:
        if (byName) return fail("Wrong type in Float Vector access");
        return accessFVector(*container, position, w);
    case CType::IVectorCode:
        if (byName) return fail("Wrong type in Int Vector access");
        return accessIVector(*container, position, w);
    default: fail(withTypeName("%s is not array!", *container).c_str());
    }
}

void XVariable::accessArray(CType& container, const CType& index, const CType* w)
{
    auto& array = static_cast<CArray&>(container);
    int32_t position;
    if (index.TypeCode() == CType::StringCode) {
        const auto& name = static_cast<const CString&>(index);
        position = positionWithoutReport(array, {0, &name});
        // The lookup reports the missing field (or the missing names); the position error follows.
        if (position < 0) position = array.index(name.text());
    } else {
        position = static_cast<const CLong&>(index).value();
    }
    if (position < 0 || position >= array.count()) {
        fail(withTypeName("%s : out of array!", container).c_str());
        return;
    }
    accessArrayElement(array, position, w);
}

void XVariable::accessArrayElement(CArray& array, int32_t position, const CType* w)
{
    CType* element = array.at(position);
    // A record or a row into an element of its kind takes the values in the objects it has.
    if (w && !assignScalarInPlace(element, w) && (Debug || !element || !movalt::tree::copyArrayInPlace(*element, *w))) {
        ValueRef<CType> replacement;
        if (w->TypeCode() == CType::NumberCode) {
            // A Number where the element is of another type (a new Array's Nil): its copy, as
            // assignFromNode gives it, without the general assignment's cases.
            replacement = static_cast<const CLong*>(w)->copy();
        } else {
            // w is the value node's: a new Array, vector or String that nothing else holds (a call's
            // result) moves into the slot rather than being copied, as into a variable.
            replacement = element;
            assignFromNode(replacement, *child(2));
        }
        element = replacement.get();
        array.replace(position, std::move(replacement));
    }
    ValueRef<CType>& own = valueRef();
    if (!element) {
        own = makeValue<CNil>();
        return;
    }
    if (own.get() != element) own = element;
}

template <class Value, class Content>
void XVariable::ownValue(int32_t code, Content content)
{
    ValueRef<CType>& own = valueRef();
    if (own && own->TypeCode() == code && own->references() == 1) {
        if constexpr (std::is_same_v<Value, CString>)
            static_cast<CString&>(*own).setText(content);
        else
            static_cast<Value&>(*own).setValue(content);
    } else {
        own = makeValue<Value>(content);
    }
}

void XVariable::accessString(CType& container, int32_t index, const CType* w)
{
    auto& string = static_cast<CString&>(container);
    if (index < 0 || index >= string.size()) {
        fail(withTypeName("%s : out of String !", container).c_str());
        return;
    }
    if (w) {
        const char c = w->TypeCode() == CType::StringCode
                           ? (static_cast<const CString*>(w)->size() > 0 ? static_cast<const CString*>(w)->text()[0] : '\0')
                           : static_cast<char>(movalt::platform::truncToInt32(w->AsDouble()));
        if (c != '\0') string[index] = c;
    }
    const char character = string.at(index);
    ownValue<CString>(CType::StringCode, std::string_view(&character, 1));
}

void XVariable::accessFVector(CType& container, int32_t index, const CType* w)
{
    auto& vector = static_cast<CFVector&>(container);
    if (index < 0 || index >= vector.count()) {
        fail(withTypeName("%s : out of FVector !", container).c_str());
        return;
    }
    double& element = vector.elements()[index];
    if (w) {
        const int32_t type = w->TypeCode();
        element = type == CType::NumberCode || type == CType::RealCode ? movalt::operators::numericValue(*w, type)
                                                                       : w->AsDouble();
    }
    ownValue<CDouble>(CType::RealCode, element);
}

void XVariable::accessIVector(CType& container, int32_t index, const CType* w)
{
    auto& vector = static_cast<CIVector&>(container);
    if (index < 0 || index >= vector.count()) {
        fail(withTypeName("%s : out of IVector !", container).c_str());
        return;
    }
    int32_t& element = vector.elements()[index];
    if (w) element = movalt::platform::truncToInt32(w->AsDouble());
    ownValue<CLong>(CType::NumberCode, element);
}

void XVariable::print(std::ostream& os) const
{
    os << "VAR ";
    if (inner_)
        inner_->print(os);
    else
        os << variable_->name();
}
