#include "engine/variables/numeric_pass.h"

#include "engine/operators/conditional_statement.h"
#include "engine/variables/block_statements.h"
#include "engine/variables/variable_statement.h"
#include "platform/arithmetic.h"

using movalt::operators::Numeric;
using movalt::operators::NumericOperand;
using movalt::tree::Frame;

NumericPass::NumericPass() = default;
NumericPass::~NumericPass() = default;

std::unique_ptr<NumericPass> NumericPass::compile(const XBlock& body)
{
    const Frame* owner = body.valueSlot().frame();
    auto pass = std::make_unique<NumericPass>();
    for (const Expression* statement : body.children()) {
        const bool added = statement->GetKind() == Expression::ConditionalKind ? pass->addChoice(*statement, owner)
                                                                               : pass->addAssignment(*statement, owner);
        if (!added) return nullptr;
    }
    return pass;
}

bool NumericPass::addAssignment(const Expression& node, const Frame* owner)
{
    // A plain variable node with one child assigns to its variable.
    if (node.GetKind() != Expression::VariableKind || node.count() != 1) return false;
    auto& variable = static_cast<XVariable&>(const_cast<Expression&>(node));
    if (variable.variableSlot().frame() != owner) return false;
    Assignment assignment;
    assignment.node = &variable;
    assignment.target = variable.variableSlot().index();
    const Expression& value = *node.child(0);
    const XVariable* stepped = nullptr;
    if (value.GetKind() == Expression::BinaryKind) {
        const char op = static_cast<const XAr2&>(value).op();
        stepped = op == '+' || op == '-' ? XVariable::plainRead(*value.child(0)) : nullptr;
        assignment.subtracts = op == '-';
    }
    if (stepped && stepped->variableSlot().frame() == owner && stepped->variableSlot().index() == assignment.target) {
        assignment.source = Source::Step;
        if (!assignment.value.compile(*value.child(1), owner)) return false;
    } else {
        if (!assignment.value.compile(value, owner)) return false;
        if (assignment.value.readsLocalElement()) {
            assignment.source = Source::Element;
            assignment.container = assignment.value.form->elementContainerSlot();
            assignment.position = assignment.value.form->elementPositionSlot();
        }
    }
    const auto index = static_cast<uint32_t>(assignments_.size());
    assignments_.push_back(std::move(assignment));
    Statement statement;
    statement.assignment = index;
    statements_.push_back(statement);
    return true;
}

bool NumericPass::addBranch(const Expression* part, const Frame* owner)
{
    if (!part) return true;
    if (part->GetKind() != Expression::BlockKind || static_cast<const XBlock*>(part)->holdsOnlyConditional())
        return false;
    for (const Expression* statement : part->children()) {
        if (!addAssignment(*statement, owner)) return false;
        // A branch's assignments are no statements of the body.
        statements_.pop_back();
    }
    return true;
}

bool NumericPass::addChoice(const Expression& node, const Frame* owner)
{
    auto& conditional = static_cast<XConditional&>(const_cast<Expression&>(node));
    Choice choice;
    choice.node = &conditional;
    if (!choice.test.compile(*node.child(0))) return false;
    choice.thenFirst = static_cast<uint32_t>(assignments_.size());
    if (!addBranch(conditional.thenPart(), owner)) return false;
    choice.elseFirst = static_cast<uint32_t>(assignments_.size());
    if (!addBranch(conditional.elsePart(), owner)) return false;
    choice.elseEnd = static_cast<uint32_t>(assignments_.size());
    Statement statement;
    statement.choice = static_cast<int32_t>(choices_.size());
    choices_.push_back(std::move(choice));
    statements_.push_back(statement);
    return true;
}

[[gnu::always_inline]] inline bool NumericPass::step(const Assignment& assignment, CType* current, Frame frame)
{
    if (!current) return false;
    const NumericOperand& operand = assignment.value;
    Numeric y;
    if (operand.shape == NumericOperand::Shape::Local) {
        if (!movalt::operators::numericOf(frame[operand.index].get(), y)) return false;
    } else if (!operand.readAny(frame, y)) {
        return false;
    }
    // The sum's type is v's: a Real, or a Number changed by a Number.
    if (current->TypeCode() == CType::RealCode) {
        auto& real = static_cast<CDouble&>(*current);
        real.setValue(assignment.subtracts ? real.value() - y.asDouble() : real.value() + y.asDouble());
        return true;
    }
    if (current->TypeCode() != CType::NumberCode || y.real) return false;
    auto& number = static_cast<CLong&>(*current);
    number.setValue(assignment.subtracts ? movalt::platform::subInt32(number.value(), y.number)
                                         : movalt::platform::addInt32(number.value(), y.number));
    return true;
}

// Inline: a pass is mostly its assignments.
[[gnu::always_inline]] inline bool NumericPass::assign(const Assignment& assignment, Frame frame)
{
    CType* current = frame[assignment.target].get();
    Numeric n;
    switch (assignment.source) {
    case Source::Element: {
        const CType* container = frame[assignment.container].get();
        const CType* position = frame[assignment.position].get();
        if (!container || !position || position->TypeCode() != CType::NumberCode ||
            !movalt::operators::elementOf(*container, static_cast<const CLong*>(position)->value(), n)) [[unlikely]] {
            // Containers that the inline read does not take may still be the form's.
            if (!assignment.value.form->evaluate(frame, n)) return false;
        }
        break;
    }
    case Source::Step:
        if (!step(assignment, current, frame)) [[unlikely]]
            return false;
        assignment.node->changedInPlace(current);
        return true;
    case Source::Operand:
        if (!assignment.value.readAny(frame, n)) [[unlikely]]
            return false;
        break;
    }
    if (!movalt::operators::storeNumericInPlace(current, n)) [[unlikely]]
        return false;
    assignment.node->changedInPlace(current);
    return true;
}

bool NumericPass::runBranch(XBlock& body, size_t done, const Choice& choice, XBlock& branch, bool thenBranch,
                            Frame frame, bool& ran) const
{
    branch.flags = 0;
    const uint32_t first = thenBranch ? choice.thenFirst : choice.elseFirst;
    const uint32_t end = thenBranch ? choice.elseFirst : choice.elseEnd;
    for (uint32_t i = first; i < end; ++i) {
        if (!assign(assignments_[i], frame)) [[unlikely]] {
            ran = body.resumeInBranch(done, *choice.node, branch, i - first);
            return false;
        }
        if (movalt::debugger::needsAttention()) [[unlikely]] {
            ran = body.resumeAfterInBranch(done, *choice.node, branch, i - first);
            return false;
        }
    }
    branch.endRun();
    return true;
}

bool NumericPass::run(XBlock& body, Frame frame) const
{
    body.flags = 0;
    for (size_t done = 0; done < statements_.size(); ++done) {
        const Statement& statement = statements_[done];
        if (statement.choice < 0) {
            if (!assign(assignments_[statement.assignment], frame)) [[unlikely]]
                return body.resumeAt(done);
        } else {
            const Choice& choice = choices_[static_cast<size_t>(statement.choice)];
            bool result;
            // A condition that its test does not take is left to the conditional, which tests it again.
            if (!choice.test.test(result)) [[unlikely]]
                return body.resumeAt(done);
            XConditional& conditional = *choice.node;
            if (XBlock* branch = conditional.chooseDecided(result)) {
                bool ran;
                if (!runBranch(body, done, choice, *branch, result, frame, ran)) [[unlikely]]
                    return ran;
            } else if (conditional.flags) [[unlikely]] {
                return body.resumeAfter(done, conditional.flags);
            }
        }
        if (movalt::debugger::needsAttention()) [[unlikely]]
            return body.resumeAfter(done, 0);
    }
    return true;
}
