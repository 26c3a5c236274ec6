#include "engine/operators/numeric_form.h"

#include "engine/functions/native_call.h"
#include "engine/operators/arithmetic_rules.h"
#include "engine/operators/number_program.h"
#include "engine/operators/typed_program.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/cstring.h"
#include "engine/variables/chained_element.h"
#include "engine/variables/variable_node.h"
#include "platform/arithmetic.h"

namespace movalt::operators {

using Shape = NumericOperand::Shape;

namespace {

// The text of a constant String index (a field name), or null.
const CString* constantKey(const Expression& node)
{
    if (node.GetKind() != Expression::ImmediateKind) return nullptr;
    const CType* v = node.value();
    return v && v->TypeCode() == CType::StringCode ? static_cast<const CString*>(v) : nullptr;
}

// a Op b, for binary and binaryElements.
template <char Op>
[[gnu::always_inline]] inline void combine(const Numeric& a, const Numeric& b, Numeric& result)
{
    // Both operands are read before result is written: it may be either of them.
    if (a.real || b.real) {
        const double value = realResult(Op == 'q' ? '/' : Op, a.asDouble(), b.asDouble());
        result.real = true;
        result.value = value;
    } else {
        const int32_t number = numberResult<Op>(a.number, b.number);
        result.real = false;
        result.number = number;
    }
}

// a Op b, for compare and compareElements.
template <char Op>
[[gnu::always_inline]] inline bool compareValues(const Numeric& a, const Numeric& b)
{
    if (!a.real && !b.real) return comparisonResult(Op, a.number, b.number);
    return comparisonResult(Op, a.asDouble(), b.asDouble());
}

// The Number at position in an Array or IVector; false for anything else.
[[gnu::always_inline]] inline bool numberElementOf(const CType& container, int32_t position, int32_t& result)
{
    if (container.TypeCode() == CType::IVectorCode) {
        const auto& vector = static_cast<const CIVector&>(container);
        if (!holds(vector, position)) return false;
        result = vector.elements()[position];
        return true;
    }
    if (container.TypeCode() != CType::ArrayCode) return false;
    const CType* element = static_cast<const CArray&>(container).at(position);
    if (!element || element->TypeCode() != CType::NumberCode) return false;
    result = static_cast<const CLong*>(element)->value();
    return true;
}

}  // namespace

bool NumericOperand::compile(const Expression& node, const Frame* owner)
{
    if (node.GetKind() == Expression::ImmediateKind) {
        shape = Shape::Constant;
        return numericOf(node.value(), constant);
    }
    if (const XVariable* variable = XVariable::plainRead(node)) {
        const tree::SlotRef& slot = variable->variableSlot();
        if (slot.frame() == owner) {
            shape = Shape::Local;
            index = slot.index();
        } else {
            // A global's value lives in the variable, which never moves.
            shape = Shape::Global;
            global = &*slot;
        }
        return true;
    }
    shape = Shape::Form;
    form = NumericForm::compile(node, owner);
    // A native's call given one variable's value, as SizeOf(text) in pos >= SizeOf(text) or in
    // SizeOf(text) - 1, or given arithmetic, as Sqrt(x * x + y * y) in s + Sqrt(x * x + y * y).
    if (!form) form = NumericForm::compileNativeCall(node);
    if (!form) form = NumericForm::compileNativeCallOfArithmetic(node, owner);
    return form != nullptr;
}

bool NumericOperand::readAny(Frame frame, Numeric& n) const
{
    switch (shape) {
    case Shape::Constant: return read<Shape::Constant>(frame, n);
    case Shape::Local: return read<Shape::Local>(frame, n);
    case Shape::Global: return read<Shape::Global>(frame, n);
    default: return read<Shape::Form>(frame, n);
    }
}

bool Selector::compile(const Expression& index, const Frame* owner)
{
    if (const CString* name = constantKey(index)) {
        field_ = std::make_unique<FieldKey>(name->text());
        return true;
    }
    return position_.compile(index, owner);
}

int32_t Selector::anyPositionIn(const CArray& array, Frame frame) const
{
    if (field_) return field_->position(array);
    Numeric position;
    if (position_.readAny(frame, position)) return position.real ? -1 : position.number;
    return keyPosition(array, frame);
}

[[gnu::always_inline]] inline int32_t Selector::keyPosition(const CArray& record, Frame frame) const
{
    const CType* key;
    if (position_.shape == Shape::Local || position_.shape == Shape::Global)
        key = position_.variable(frame);
    else if (position_.shape == Shape::Form && position_.form->readsLocalElement())
        // A name that an Array of names holds, as a[i][names[j]] reads it.
        key = position_.form->localArrayElement(frame);
    else
        return -1;
    if (!key || key->TypeCode() != CType::StringCode) return -1;
    return key_.position(record, static_cast<const CString&>(*key));
}

NumericForm::NumericForm() = default;
NumericForm::~NumericForm() = default;

std::unique_ptr<NumericForm> NumericForm::compile(const Expression& node)
{
    return compile(node, node.valueSlot().frame());
}

std::unique_ptr<NumericForm> NumericForm::compile(const Expression& node, const Frame* owner)
{
    auto form = std::make_unique<NumericForm>();
    bool compiled = false;
    switch (node.GetKind()) {
    case Expression::BinaryKind:
        compiled = form->compileBinary(static_cast<const XAr2&>(node).op(), *node.child(0), *node.child(1), owner);
        break;
    case Expression::UnaryKind:
        if (static_cast<const XAr1&>(node).op() == '-' && form->left_.compile(*node.child(0), owner)) {
            form->op_ = 'n';
            form->chooseNegation();
            compiled = true;
        }
        break;
    case Expression::AccessKind: compiled = node.count() == 2 && form->compileElement(node, owner); break;
    default: break;
    }
    if (!compiled) return nullptr;
    if (form->evaluateNumber_ && (form->program_ = NumberProgram::compile(*form)))
        form->evaluateNumber_ = &runProgram;
    if (TypedProgram::laysOut(*form)) {
        form->formEvaluate_ = form->evaluate_;
        form->evaluate_ = &firstTypedRun;
    }
    return form;
}

std::unique_ptr<NumericForm> NumericForm::compileNativeCall(const Expression& node)
{
    auto form = std::make_unique<NumericForm>();
    if (const XNativeCall* call = XNativeCall::ofRead(node)) {
        form->call_ = call;
        form->evaluate_ = &nativeCall<false>;
        form->evaluateNumber_ = call->givesNumbers() ? &nativeNumber<false> : &nativeCallNumber<false>;
    } else if (const XNativeCall* call = XNativeCall::ofElement(node)) {
        form->call_ = call;
        form->evaluate_ = &nativeCall<true>;
        form->evaluateNumber_ = call->givesNumbers() ? &nativeNumber<true> : &nativeCallNumber<true>;
    } else {
        return nullptr;
    }
    return form;
}

template <bool Element>
bool NumericForm::nativeNumber(const NumericForm& form, Frame, int32_t& result)
{
    return Element ? form.call_->directNumberOfElement(result) : form.call_->directNumberOfRead(result);
}

std::unique_ptr<NumericForm> NumericForm::compileNativeCallOfArithmetic(const Expression& node, const Frame* owner)
{
    const XNativeCall* call = XNativeCall::ofArithmetic(node);
    if (!call) return nullptr;
    auto form = std::make_unique<NumericForm>();
    if (!form->left_.compile(*node.child(0), owner)) return nullptr;
    form->call_ = call;
    form->evaluate_ = call->givesReals() ? &realCallOfArithmetic : &nativeCallOfArithmetic;
    return form;
}

bool NumericForm::numericOfCall(const NumericForm& form, const CType* v, Numeric& result)
{
    if (!v) return false;
    if (numericOf(v, result)) return true;
    form.callGaveOther_ = true;
    return false;
}

template <bool Element>
bool NumericForm::nativeCall(const NumericForm& form, Frame, Numeric& result)
{
    return !form.callGaveOther_ &&
           numericOfCall(form, Element ? form.call_->directValueOfElement() : form.call_->directValueOfRead(), result);
}

bool NumericForm::nativeCallOfArithmetic(const NumericForm& form, Frame frame, Numeric& result)
{
    Numeric argument;
    if (form.callGaveOther_ || !form.left_.form->evaluate(frame, argument)) return false;
    return numericOfCall(form, form.call_->directValueOfArithmetic(argument), result);
}

bool NumericForm::realCallOfArithmetic(const NumericForm& form, Frame frame, Numeric& result)
{
    Numeric argument;
    return form.left_.form->evaluate(frame, argument) && form.call_->realOfArithmetic(argument, result);
}

template <bool Element>
bool NumericForm::nativeCallNumber(const NumericForm& form, Frame frame, int32_t& result)
{
    Numeric n;
    if (!nativeCall<Element>(form, frame, n) || n.real) return false;
    result = n.number;
    return true;
}

bool NumericForm::firstTypedRun(const NumericForm& form, Frame frame, Numeric& result)
{
    form.typed_ = TypedProgram::compile(form, frame);
    form.evaluate_ = form.typed_ ? &runTyped : form.formEvaluate_;
    return form.evaluate_(form, frame, result);
}

bool NumericForm::runTyped(const NumericForm& form, Frame frame, Numeric& result)
{
    if (form.typed_->run(frame, result)) [[likely]]
        return true;
    if (form.typedRemakes_ < TypedProgram::mostRemakes) {
        ++form.typedRemakes_;
        return firstTypedRun(form, frame, result);
    }
    form.evaluate_ = form.formEvaluate_;
    return form.formEvaluate_(form, frame, result);
}

bool NumericForm::runProgram(const NumericForm& form, Frame frame, int32_t& result)
{
    return form.program_->run(frame, result);
}

void NumericForm::chooseNegation()
{
    switch (left_.shape) {
    case Shape::Constant:
        evaluate_ = &negation<Shape::Constant>;
        evaluateNumber_ = &negationNumber<Shape::Constant>;
        break;
    case Shape::Local:
        evaluate_ = &negation<Shape::Local>;
        evaluateNumber_ = &negationNumber<Shape::Local>;
        break;
    case Shape::Global:
        evaluate_ = &negation<Shape::Global>;
        evaluateNumber_ = &negationNumber<Shape::Global>;
        break;
    case Shape::Form:
        evaluate_ = &negation<Shape::Form>;
        evaluateNumber_ = &negationNumber<Shape::Form>;
        break;
    }
    if (!left_.hasNumberPath()) evaluateNumber_ = nullptr;
}

// The functions for each pair of operand shapes, chosen once when a form is made.
template <char Op>
void NumericForm::chooseBinary(NumericForm& form)
{
    constexpr Shape C = Shape::Constant, L = Shape::Local, G = Shape::Global, F = Shape::Form;
    static constexpr Evaluate any[4][4] = {
        {&binary<Op, C, C>, &binary<Op, C, L>, &binary<Op, C, G>, &binary<Op, C, F>},
        {&binary<Op, L, C>, &binary<Op, L, L>, &binary<Op, L, G>, &binary<Op, L, F>},
        {&binary<Op, G, C>, &binary<Op, G, L>, &binary<Op, G, G>, &binary<Op, G, F>},
        {&binary<Op, F, C>, &binary<Op, F, L>, &binary<Op, F, G>, &binary<Op, F, F>},
    };
    static constexpr EvaluateNumber numbers[4][4] = {
        {&binaryNumber<Op, C, C>, &binaryNumber<Op, C, L>, &binaryNumber<Op, C, G>, &binaryNumber<Op, C, F>},
        {&binaryNumber<Op, L, C>, &binaryNumber<Op, L, L>, &binaryNumber<Op, L, G>, &binaryNumber<Op, L, F>},
        {&binaryNumber<Op, G, C>, &binaryNumber<Op, G, L>, &binaryNumber<Op, G, G>, &binaryNumber<Op, G, F>},
        {&binaryNumber<Op, F, C>, &binaryNumber<Op, F, L>, &binaryNumber<Op, F, G>, &binaryNumber<Op, F, F>},
    };
    const int left = static_cast<int>(form.left_.shape);
    const int right = static_cast<int>(form.right_.shape);
    form.evaluate_ = any[left][right];
    if ((form.left_.readsLocalElement() || form.right_.readsLocalElement()) && form.left_.readsInline() &&
        form.right_.readsInline()) {
        form.formEvaluate_ = form.evaluate_;
        form.evaluate_ = &binaryElements<Op>;
    }
    if (form.left_.hasNumberPath() && form.right_.hasNumberPath()) form.evaluateNumber_ = numbers[left][right];
}

bool NumericForm::compileBinary(char op, const Expression& left, const Expression& right, const Frame* owner)
{
    if (!left_.compile(left, owner) || !right_.compile(right, owner)) return false;
    switch (op) {
    case '+': chooseBinary<'+'>(*this); break;
    case '-': chooseBinary<'-'>(*this); break;
    case '*': chooseBinary<'*'>(*this); break;
    case '/':
        if (right_.shape == Shape::Constant && !right_.constant.real && right_.constant.number != 0 &&
            right_.constant.number != -1) {
            chooseBinary<'q'>(*this);
            op = 'q';
        } else {
            chooseBinary<'/'>(*this);
        }
        break;
    default: return false;
    }
    op_ = op;
    return true;
}

bool NumericForm::compileElement(const Expression& access, const Frame* owner)
{
    container_ = ContainerForm::compile(*access.child(0), owner);
    if (!container_ || !selector_.compile(*access.child(1), owner)) return false;
    const NumericOperand* variable = container_->variable();
    switch (variable ? variable->shape : Shape::Form) {
    case Shape::Local:
        containerVariable_.shape = Shape::Local;
        containerVariable_.index = variable->index;
        chooseElement<Shape::Local>();
        if (!selector_.byField() && selector_.position().shape == Shape::Local) {
            elementContainer_ = variable->index;
            elementPosition_ = selector_.position().index;
        }
        break;
    case Shape::Global:
        containerVariable_.shape = Shape::Global;
        containerVariable_.global = variable->global;
        chooseElement<Shape::Global>();
        break;
    default: chooseElement<Shape::Form>(); break;
    }
    readsLocalField_ = selector_.byField() && (variable ? variable->shape == Shape::Local : container_->isRowOfLocals());
    // An index is always a Number: with none to be had this way, only the general path remains.
    if (!selector_.position().hasNumberPath()) evaluateNumber_ = nullptr;
    if ((chained_ = ChainedElement::compile(access, owner))) {
        chainedFallback_ = evaluate_;
        evaluate_ = &chainedElement;
    }
    return true;
}

bool NumericForm::chainedElement(const NumericForm& form, Frame frame, Numeric& result)
{
    if (form.chained_->read(frame, result)) [[likely]]
        return true;
    // A name for a position, or values of other kinds: the element's own computation takes them, now
    // and from now on.
    form.evaluate_ = form.chainedFallback_;
    return form.chainedFallback_(form, frame, result);
}

template <Shape C>
void NumericForm::chooseElement()
{
    if (selector_.byField()) {
        // A field of a[i], a and i locals, the commonest read of a record in an Array, is read from
        // the slots first (see localField).
        const bool ofRow = C == Shape::Form && container_->isRowOfLocals();
        evaluate_ = ofRow ? &rowField : &field<C>;
        evaluateNumber_ = ofRow ? &rowFieldNumber : &fieldNumber<C>;
        return;
    }
    switch (selector_.position().shape) {
    case Shape::Constant:
        evaluate_ = &element<Shape::Constant, C>;
        evaluateNumber_ = &elementNumber<Shape::Constant, C>;
        break;
    case Shape::Local:
        evaluate_ = &element<Shape::Local, C>;
        evaluateNumber_ = &elementNumber<Shape::Local, C>;
        break;
    case Shape::Global:
        evaluate_ = &element<Shape::Global, C>;
        evaluateNumber_ = &elementNumber<Shape::Global, C>;
        break;
    case Shape::Form:
        evaluate_ = &element<Shape::Form, C>;
        evaluateNumber_ = &elementNumber<Shape::Form, C>;
        break;
    }
}

template <Shape C>
[[gnu::always_inline]] inline const CType* NumericForm::container(Frame frame) const
{
    if constexpr (C == Shape::Local)
        return frame[containerVariable_.index].get();
    else if constexpr (C == Shape::Global)
        return containerVariable_.global->get();
    else
        return container_->get(frame);
}

template <char Op, Shape L, Shape R>
bool NumericForm::binary(const NumericForm& form, Frame frame, Numeric& result)
{
    Numeric a, b;
    if (!form.left_.read<L>(frame, a) || !form.right_.read<R>(frame, b)) return false;
    combine<Op>(a, b, result);
    return true;
}

template <char Op>
bool NumericForm::binaryElements(const NumericForm& form, Frame frame, Numeric& result)
{
    Numeric a{}, b{};
    if (!form.left_.readInline(frame, a) || !form.right_.readInline(frame, b)) [[unlikely]] {
        // A container or an element of another kind: the forms read the operands, now and from now on.
        form.evaluate_ = form.formEvaluate_;
        return form.formEvaluate_(form, frame, result);
    }
    combine<Op>(a, b, result);
    return true;
}

template <char Op, Shape L, Shape R>
bool NumericForm::binaryNumber(const NumericForm& form, Frame frame, int32_t& result)
{
    int32_t a, b;
    if (!form.left_.readNumber<L>(frame, a) || !form.right_.readNumber<R>(frame, b)) return false;
    result = numberResult<Op>(a, b);
    return true;
}

template <Shape S>
bool NumericForm::negationNumber(const NumericForm& form, Frame frame, int32_t& result)
{
    if (!form.left_.readNumber<S>(frame, result)) return false;
    result = platform::negInt32(result);
    return true;
}

template <Shape S>
bool NumericForm::negation(const NumericForm& form, Frame frame, Numeric& result)
{
    if (!form.left_.read<S>(frame, result)) return false;
    if (result.real)
        result.value = -result.value;
    else
        result.number = platform::negInt32(result.number);
    return true;
}

template <Shape S, Shape C>
bool NumericForm::element(const NumericForm& form, Frame frame, Numeric& result)
{
    const CType* container = form.container<C>(frame);
    if (!container) return false;
    Numeric index;
    // A Real index is an error of the access, which the nodes report.
    if (form.selector_.position().read<S>(frame, index))
        return !index.real && elementOf(*container, index.number, result);
    // A variable that holds no Number may hold the name of a record's field.
    if (container->TypeCode() != CType::ArrayCode) return false;
    const auto& record = static_cast<const CArray&>(*container);
    return numericOf(record.at(form.selector_.keyPosition(record, frame)), result);
}

template <Shape S, Shape C>
bool NumericForm::elementNumber(const NumericForm& form, Frame frame, int32_t& result)
{
    const CType* container = form.container<C>(frame);
    int32_t index;
    if (!container || !form.selector_.position().readNumber<S>(frame, index)) return false;
    return numberElementOf(*container, index, result);
}

template <Shape C>
bool NumericForm::fieldNumber(const NumericForm& form, Frame frame, int32_t& result)
{
    const CType* container = form.container<C>(frame);
    if (!container || container->TypeCode() != CType::ArrayCode) return false;
    const auto& record = static_cast<const CArray&>(*container);
    const CType* element = record.at(form.selector_.field().position(record));
    if (!element || element->TypeCode() != CType::NumberCode) return false;
    result = static_cast<const CLong*>(element)->value();
    return true;
}

template <Shape C>
bool NumericForm::field(const NumericForm& form, Frame frame, Numeric& result)
{
    const CType* container = form.container<C>(frame);
    if (!container || container->TypeCode() != CType::ArrayCode) return false;
    const auto& record = static_cast<const CArray&>(*container);
    return numericOf(record.at(form.selector_.field().position(record)), result);
}

bool NumericForm::rowField(const NumericForm& form, Frame frame, Numeric& result)
{
    return form.localField(frame, result) || field<Shape::Form>(form, frame, result);
}

bool NumericForm::rowFieldNumber(const NumericForm& form, Frame frame, int32_t& result)
{
    Numeric field;
    if (!form.localField(frame, field)) return fieldNumber<Shape::Form>(form, frame, result);
    if (field.real) return false;
    result = field.number;
    return true;
}

std::unique_ptr<ContainerForm> ContainerForm::compile(const Expression& node, const Frame* owner)
{
    auto form = std::make_unique<ContainerForm>();
    if (XVariable::plainRead(node)) return form->variable_.compile(node, owner) ? std::move(form) : nullptr;
    if (node.GetKind() != Expression::AccessKind || node.count() != 2) return nullptr;
    form->outer_ = compile(*node.child(0), owner);
    if (!form->outer_ || !form->selector_.compile(*node.child(1), owner)) return nullptr;
    const NumericOperand* rows = form->outer_->variable();
    const NumericOperand& index = form->selector_.position();
    if (rows && rows->shape == Shape::Local && !form->selector_.byField() && index.shape == Shape::Local) {
        form->rowsSlot_ = rows->index;
        form->indexSlot_ = index.index;
    }
    return form;
}

std::unique_ptr<ComparisonForm> ComparisonForm::compile(char op, const Expression& left, const Expression& right,
                                                        const Frame* owner)
{
    auto form = std::make_unique<ComparisonForm>();
    if (!form->left_.compile(left, owner) || !form->right_.compile(right, owner)) return nullptr;
    switch (op) {
    case '<': choose<'<'>(*form); break;
    case '>': choose<'>'>(*form); break;
    case '=': choose<'='>(*form); break;
    case '~': choose<'~'>(*form); break;
    case '}': choose<'}'>(*form); break;
    case '{': choose<'{'>(*form); break;
    default: return nullptr;
    }
    form->op_ = op;
    return form;
}

template <char Op>
void ComparisonForm::choose(ComparisonForm& form)
{
    constexpr Shape C = Shape::Constant, L = Shape::Local, G = Shape::Global, F = Shape::Form;
    static constexpr Test any[4][4] = {
        {&compare<Op, C, C>, &compare<Op, C, L>, &compare<Op, C, G>, &compare<Op, C, F>},
        {&compare<Op, L, C>, &compare<Op, L, L>, &compare<Op, L, G>, &compare<Op, L, F>},
        {&compare<Op, G, C>, &compare<Op, G, L>, &compare<Op, G, G>, &compare<Op, G, F>},
        {&compare<Op, F, C>, &compare<Op, F, L>, &compare<Op, F, G>, &compare<Op, F, F>},
    };
    static constexpr Test numbers[4][4] = {
        {&compareNumbers<Op, C, C>, &compareNumbers<Op, C, L>, &compareNumbers<Op, C, G>, &compareNumbers<Op, C, F>},
        {&compareNumbers<Op, L, C>, &compareNumbers<Op, L, L>, &compareNumbers<Op, L, G>, &compareNumbers<Op, L, F>},
        {&compareNumbers<Op, G, C>, &compareNumbers<Op, G, L>, &compareNumbers<Op, G, G>, &compareNumbers<Op, G, F>},
        {&compareNumbers<Op, F, C>, &compareNumbers<Op, F, L>, &compareNumbers<Op, F, G>, &compareNumbers<Op, F, F>},
    };
    const int left = static_cast<int>(form.left_.shape);
    const int right = static_cast<int>(form.right_.shape);
    form.test_ = any[left][right];
    if ((form.left_.readsLocalField() || form.right_.readsLocalField()) &&
        (form.left_.shape != Shape::Form || form.left_.readsLocalField()) &&
        (form.right_.shape != Shape::Form || form.right_.readsLocalField())) {
        form.formTest_ = form.test_;
        form.test_ = compareFields<Op>;
        return;
    }
    if ((form.left_.readsLocalElement() || form.right_.readsLocalElement()) && form.left_.readsInline() &&
        form.right_.readsInline()) {
        // Numbers and Reals alike are compared after the inline reads.
        form.formTest_ = form.test_;
        form.test_ = form.left_.readsLocalElement() && form.right_.readsLocalElement() ? &compareArrayElements<Op>
                                                                                         : compareElements<Op>;
        return;
    }
    if (form.left_.hasNumberPath() && form.right_.hasNumberPath()) form.testNumbers_ = numbers[left][right];
}

template <char Op, bool (NumericOperand::*Read)(Frame, XAr2::Numeric&) const>
bool ComparisonForm::compareReadInline(const ComparisonForm& form, Frame frame, bool& result)
{
    Numeric a{}, b{};
    if (!(form.left_.*Read)(frame, a) || !(form.right_.*Read)(frame, b)) [[unlikely]] {
        // A container, a record or a value of another kind: the forms read the operands, now and from
        // now on, so that a comparison that meets such values pays for the inline reads only once.
        form.test_ = form.formTest_;
        return form.formTest_(form, frame, result);
    }
    result = compareValues<Op>(a, b);
    return true;
}

template <char Op>
bool ComparisonForm::compareArrayElements(const ComparisonForm& form, Frame frame, bool& result)
{
    const CType* a = form.left_.form->localArrayElement(frame);
    const CType* b = form.right_.form->localArrayElement(frame);
    if (a && b) [[likely]] {
        const int32_t type = a->TypeCode();
        if (type == CType::RealCode && b->TypeCode() == CType::RealCode) {
            result = comparisonResult(Op, static_cast<const CDouble*>(a)->value(), static_cast<const CDouble*>(b)->value());
            return true;
        }
        if (type == CType::NumberCode && b->TypeCode() == CType::NumberCode) {
            result = comparisonResult(Op, static_cast<const CLong*>(a)->value(), static_cast<const CLong*>(b)->value());
            return true;
        }
    }
    // Vectors, or kinds that differ: the inline reads take them, now and from now on.
    form.test_ = compareElements<Op>;
    return compareElements<Op>(form, frame, result);
}

template <char Op, Shape L, Shape R>
bool ComparisonForm::compare(const ComparisonForm& form, Frame frame, bool& result)
{
    Numeric a, b;
    if (!form.left_.read<L>(frame, a) || !form.right_.read<R>(frame, b)) return false;
    result = compareValues<Op>(a, b);
    return true;
}

template <char Op, Shape L, Shape R>
bool ComparisonForm::compareNumbers(const ComparisonForm& form, Frame frame, bool& result)
{
    int32_t a, b;
    if (!form.left_.readNumber<L>(frame, a) || !form.right_.readNumber<R>(frame, b)) return false;
    result = comparisonResult(Op, a, b);
    return true;
}

}  // namespace movalt::operators
