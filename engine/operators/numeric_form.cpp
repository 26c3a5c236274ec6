#include "engine/operators/numeric_form.h"

#include <string_view>

#include "engine/operators/arithmetic_rules.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "engine/values/cstring.h"
#include "engine/variables/variable_node.h"
#include "platform/arithmetic.h"

namespace movalt::operators {

using Shape = NumericOperand::Shape;

// Where an element access finds a container that is itself an element: in an Array that a variable
// holds or another container form gives, by index or by field name (g[i] in g[i][j], a[i] in a[i].x).
class ContainerForm {
public:
    // Null unless node is such an access.
    static std::unique_ptr<ContainerForm> compile(const Expression& node);

    // The container, null when it cannot be had without evaluating the nodes.
    const CType* get() const;

private:
    tree::SlotRef outerSlot_;
    std::unique_ptr<ContainerForm> outer_;
    NumericOperand index_;
    std::unique_ptr<FieldKey> field_;
};

namespace {

// The variable a node reads (a plain variable node without children), or null.
const XVariable* plainRead(const Expression& node)
{
    if (node.GetKind() != Expression::VariableKind || node.count() != 0) return nullptr;
    return dynamic_cast<const XVariable*>(&node);
}

// The text of a constant String index (a field name), or null.
const CString* constantKey(const Expression& node)
{
    if (node.GetKind() != Expression::ImmediateKind) return nullptr;
    const CType* v = node.value();
    return v && v->TypeCode() == CType::StringCode ? static_cast<const CString*>(v) : nullptr;
}

bool readAny(const NumericOperand& operand, Numeric& n)
{
    switch (operand.shape) {
    case Shape::Constant: return operand.read<Shape::Constant>(n);
    case Shape::Slot: return operand.read<Shape::Slot>(n);
    default: return operand.read<Shape::Form>(n);
    }
}

// Whether position names an element of the vector (whose block is there to read).
template <class Vector>
bool holds(const Vector& vector, int32_t position)
{
    return static_cast<uint32_t>(position) < static_cast<uint32_t>(vector.count()) && vector.elements();
}

// The Number or Real at position in an Array, FVector or IVector, as an access reads it; false for
// anything else (another value there, a position outside, another container).
[[gnu::always_inline]] inline bool elementOf(const CType& container, int32_t position, Numeric& result)
{
    switch (container.TypeCode()) {
    case CType::ArrayCode: return numericOf(static_cast<const CArray&>(container).at(position), result);
    case CType::FVectorCode: {
        const auto& vector = static_cast<const CFVector&>(container);
        if (!holds(vector, position)) return false;
        result.real = true;
        result.value = vector.elements()[position];
        return true;
    }
    case CType::IVectorCode: {
        const auto& vector = static_cast<const CIVector&>(container);
        if (!holds(vector, position)) return false;
        result.real = false;
        result.number = vector.elements()[position];
        return true;
    }
    default: return false;
    }
}

}  // namespace

bool NumericOperand::compile(const Expression& node)
{
    if (node.GetKind() == Expression::ImmediateKind) {
        shape = Shape::Constant;
        return numericOf(node.value(), constant);
    }
    if (const XVariable* variable = plainRead(node)) {
        shape = Shape::Slot;
        slot = variable->variableSlot();
        return true;
    }
    shape = Shape::Form;
    form = NumericForm::compile(node);
    return form != nullptr;
}

NumericForm::NumericForm() = default;
NumericForm::~NumericForm() = default;

std::unique_ptr<NumericForm> NumericForm::compile(const Expression& node)
{
    auto form = std::make_unique<NumericForm>();
    bool compiled = false;
    switch (node.GetKind()) {
    case Expression::BinaryKind:
        compiled = form->compileBinary(static_cast<const XAr2&>(node).op(), *node.child(0), *node.child(1));
        break;
    case Expression::UnaryKind:
        if (static_cast<const XAr1&>(node).op() == '-' && form->left_.compile(*node.child(0))) {
            switch (form->left_.shape) {
            case Shape::Constant:
                form->evaluate_ = &negation<Shape::Constant>;
                form->evaluateNumber_ = &negationNumber<Shape::Constant>;
                break;
            case Shape::Slot:
                form->evaluate_ = &negation<Shape::Slot>;
                form->evaluateNumber_ = &negationNumber<Shape::Slot>;
                break;
            case Shape::Form:
                form->evaluate_ = &negation<Shape::Form>;
                form->evaluateNumber_ = &negationNumber<Shape::Form>;
                break;
            }
            if (!form->left_.hasNumberPath()) form->evaluateNumber_ = nullptr;
            compiled = true;
        }
        break;
    case Expression::AccessKind:
        compiled = node.count() == 2 && form->compileElement(node);
        break;
    default: break;
    }
    if (!compiled) return nullptr;
    return form;
}

// The functions for each pair of operand shapes, chosen once when a form is made.
template <char Op>
void NumericForm::chooseBinary(NumericForm& form)
{
    constexpr Shape C = Shape::Constant, S = Shape::Slot, F = Shape::Form;
    static constexpr Evaluate any[3][3] = {
        {&binary<Op, C, C>, &binary<Op, C, S>, &binary<Op, C, F>},
        {&binary<Op, S, C>, &binary<Op, S, S>, &binary<Op, S, F>},
        {&binary<Op, F, C>, &binary<Op, F, S>, &binary<Op, F, F>},
    };
    static constexpr EvaluateNumber numbers[3][3] = {
        {&binaryNumber<Op, C, C>, &binaryNumber<Op, C, S>, &binaryNumber<Op, C, F>},
        {&binaryNumber<Op, S, C>, &binaryNumber<Op, S, S>, &binaryNumber<Op, S, F>},
        {&binaryNumber<Op, F, C>, &binaryNumber<Op, F, S>, &binaryNumber<Op, F, F>},
    };
    const int left = static_cast<int>(form.left_.shape);
    const int right = static_cast<int>(form.right_.shape);
    form.evaluate_ = any[left][right];
    if (form.left_.hasNumberPath() && form.right_.hasNumberPath()) form.evaluateNumber_ = numbers[left][right];
}

bool NumericForm::compileBinary(char op, const Expression& left, const Expression& right)
{
    if (!left_.compile(left) || !right_.compile(right)) return false;
    switch (op) {
    case '+': chooseBinary<'+'>(*this); return true;
    case '-': chooseBinary<'-'>(*this); return true;
    case '*': chooseBinary<'*'>(*this); return true;
    case '/': chooseBinary<'/'>(*this); return true;
    default: return false;
    }
}

bool NumericForm::compileElement(const Expression& access)
{
    const Expression& inner = *access.child(0);
    if (const XVariable* variable = plainRead(inner)) {
        containerSlot_ = variable->variableSlot();
    } else {
        container_ = ContainerForm::compile(inner);
        if (!container_) return false;
    }
    if (const CString* key = constantKey(*access.child(1))) {
        field_ = std::make_unique<FieldKey>(key->text());
        evaluate_ = containerSlot_ ? &field<true> : &field<false>;
        evaluateNumber_ = containerSlot_ ? &fieldNumber<true> : &fieldNumber<false>;
        return true;
    }
    if (!right_.compile(*access.child(1))) return false;
    if (containerSlot_)
        chooseElement<true>();
    else
        chooseElement<false>();
    // An index is always a Number: with none to be had this way, only the general path remains.
    if (!right_.hasNumberPath()) evaluateNumber_ = nullptr;
    return true;
}

template <bool FromSlot>
void NumericForm::chooseElement()
{
    switch (right_.shape) {
    case Shape::Constant:
        evaluate_ = &element<Shape::Constant, FromSlot>;
        evaluateNumber_ = &elementNumber<Shape::Constant, FromSlot>;
        break;
    case Shape::Slot:
        evaluate_ = &element<Shape::Slot, FromSlot>;
        evaluateNumber_ = &elementNumber<Shape::Slot, FromSlot>;
        break;
    case Shape::Form:
        evaluate_ = &element<Shape::Form, FromSlot>;
        evaluateNumber_ = &elementNumber<Shape::Form, FromSlot>;
        break;
    }
}

template <bool FromSlot>
const CType* NumericForm::container() const
{
    if constexpr (FromSlot)
        return containerSlot_.get();
    else
        return container_->get();
}

template <char Op, Shape L, Shape R>
bool NumericForm::binary(const NumericForm& form, Numeric& result)
{
    Numeric a, b;
    if (!form.left_.read<L>(a) || !form.right_.read<R>(b)) return false;
    result.real = a.real || b.real;
    if (result.real)
        result.value = realResult(Op, a.asDouble(), b.asDouble());
    else
        result.number = integerResult(Op, a.number, b.number);
    return true;
}

template <char Op, Shape L, Shape R>
bool NumericForm::binaryNumber(const NumericForm& form, int32_t& result)
{
    int32_t a, b;
    if (!form.left_.readNumber<L>(a) || !form.right_.readNumber<R>(b)) return false;
    result = integerResult(Op, a, b);
    return true;
}

template <Shape S>
bool NumericForm::negationNumber(const NumericForm& form, int32_t& result)
{
    if (!form.left_.readNumber<S>(result)) return false;
    result = platform::negInt32(result);
    return true;
}

template <Shape S>
bool NumericForm::negation(const NumericForm& form, Numeric& result)
{
    if (!form.left_.read<S>(result)) return false;
    if (result.real)
        result.value = -result.value;
    else
        result.number = platform::negInt32(result.number);
    return true;
}

template <Shape S, bool FromSlot>
bool NumericForm::element(const NumericForm& form, Numeric& result)
{
    const CType* container = form.container<FromSlot>();
    Numeric index;
    // A Real index is an error of the access, which the nodes report.
    if (!container || !form.right_.read<S>(index) || index.real) return false;
    return elementOf(*container, index.number, result);
}

template <Shape S, bool FromSlot>
bool NumericForm::elementNumber(const NumericForm& form, int32_t& result)
{
    const CType* container = form.container<FromSlot>();
    int32_t index;
    if (!container || !form.right_.readNumber<S>(index)) return false;
    if (container->TypeCode() == CType::IVectorCode) {
        const auto& vector = static_cast<const CIVector&>(*container);
        if (!holds(vector, index)) return false;
        result = vector.elements()[index];
        return true;
    }
    if (container->TypeCode() != CType::ArrayCode) return false;
    const CType* element = static_cast<const CArray&>(*container).at(index);
    if (!element || element->TypeCode() != CType::NumberCode) return false;
    result = static_cast<const CLong*>(element)->value();
    return true;
}

template <bool FromSlot>
bool NumericForm::fieldNumber(const NumericForm& form, int32_t& result)
{
    const CType* container = form.container<FromSlot>();
    if (!container || container->TypeCode() != CType::ArrayCode) return false;
    const auto& record = static_cast<const CArray&>(*container);
    const CType* element = record.at(form.field_->position(record));
    if (!element || element->TypeCode() != CType::NumberCode) return false;
    result = static_cast<const CLong*>(element)->value();
    return true;
}

template <bool FromSlot>
bool NumericForm::field(const NumericForm& form, Numeric& result)
{
    const CType* container = form.container<FromSlot>();
    if (!container || container->TypeCode() != CType::ArrayCode) return false;
    const auto& record = static_cast<const CArray&>(*container);
    return numericOf(record.at(form.field_->position(record)), result);
}

std::unique_ptr<ContainerForm> ContainerForm::compile(const Expression& node)
{
    if (node.GetKind() != Expression::AccessKind || node.count() != 2) return nullptr;
    auto form = std::make_unique<ContainerForm>();
    if (const XVariable* variable = plainRead(*node.child(0))) {
        form->outerSlot_ = variable->variableSlot();
    } else {
        form->outer_ = compile(*node.child(0));
        if (!form->outer_) return nullptr;
    }
    if (const CString* key = constantKey(*node.child(1)))
        form->field_ = std::make_unique<FieldKey>(key->text());
    else if (!form->index_.compile(*node.child(1)))
        return nullptr;
    return form;
}

const CType* ContainerForm::get() const
{
    const CType* outer = outerSlot_ ? outerSlot_.get() : outer_->get();
    if (!outer || outer->TypeCode() != CType::ArrayCode) return nullptr;
    const auto& array = static_cast<const CArray&>(*outer);
    if (field_) return array.at(field_->position(array));
    Numeric index;
    if (!readAny(index_, index) || index.real) return nullptr;
    return array.at(index.number);
}

std::unique_ptr<ComparisonForm> ComparisonForm::compile(char op, const Expression& left, const Expression& right)
{
    auto form = std::make_unique<ComparisonForm>();
    if (!form->left_.compile(left) || !form->right_.compile(right)) return nullptr;
    switch (op) {
    case '<': choose<'<'>(*form); break;
    case '>': choose<'>'>(*form); break;
    case '=': choose<'='>(*form); break;
    case '~': choose<'~'>(*form); break;
    case '}': choose<'}'>(*form); break;
    case '{': choose<'{'>(*form); break;
    default: return nullptr;
    }
    return form;
}

template <char Op>
void ComparisonForm::choose(ComparisonForm& form)
{
    constexpr Shape C = Shape::Constant, S = Shape::Slot, F = Shape::Form;
    static constexpr Test any[3][3] = {
        {&compare<Op, C, C>, &compare<Op, C, S>, &compare<Op, C, F>},
        {&compare<Op, S, C>, &compare<Op, S, S>, &compare<Op, S, F>},
        {&compare<Op, F, C>, &compare<Op, F, S>, &compare<Op, F, F>},
    };
    static constexpr Test numbers[3][3] = {
        {&compareNumbers<Op, C, C>, &compareNumbers<Op, C, S>, &compareNumbers<Op, C, F>},
        {&compareNumbers<Op, S, C>, &compareNumbers<Op, S, S>, &compareNumbers<Op, S, F>},
        {&compareNumbers<Op, F, C>, &compareNumbers<Op, F, S>, &compareNumbers<Op, F, F>},
    };
    const int left = static_cast<int>(form.left_.shape);
    const int right = static_cast<int>(form.right_.shape);
    form.test_ = any[left][right];
    if (form.left_.hasNumberPath() && form.right_.hasNumberPath()) form.testNumbers_ = numbers[left][right];
}

template <char Op, Shape L, Shape R>
bool ComparisonForm::compare(const ComparisonForm& form, bool& result)
{
    Numeric a, b;
    if (!form.left_.read<L>(a) || !form.right_.read<R>(b)) return false;
    if (!a.real && !b.real)
        result = comparisonResult(Op, a.number, b.number);
    else
        result = comparisonResult(Op, a.asDouble(), b.asDouble());
    return true;
}

template <char Op, Shape L, Shape R>
bool ComparisonForm::compareNumbers(const ComparisonForm& form, bool& result)
{
    int32_t a, b;
    if (!form.left_.readNumber<L>(a) || !form.right_.readNumber<R>(b)) return false;
    result = comparisonResult(Op, a, b);
    return true;
}

}  // namespace movalt::operators
