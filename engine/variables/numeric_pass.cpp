#include "engine/variables/numeric_pass.h"

#include <algorithm>

#include "engine/functions/function.h"
#include "engine/functions/native_call.h"
#include "engine/functions/value_size.h"
#include "engine/operators/control_flow.h"
#include "engine/values/cbool.h"
#include "engine/variables/block.h"
#include "engine/variables/variable_node.h"

using movalt::operators::ConditionTest;
using movalt::operators::Numeric;
using movalt::operators::NumericOperand;
using movalt::tree::Frame;

NumericPass::NumericPass() = default;
NumericPass::~NumericPass() = default;

std::unique_ptr<NumericPass> NumericPass::compile(const XBlock& body, bool counted, const Expression* step)
{
    const Frame* owner = body.valueSlot().frame();
    auto pass = std::make_unique<NumericPass>();
    for (const Expression* statement : body.children()) {
        const int32_t kind = statement->GetKind();
        if (kind == Expression::ConditionalKind) {
            Statement choice;
            if (!pass->addChoice(*statement, owner, choice.choice)) return nullptr;
            pass->statements_.push_back(choice);
            continue;
        }
        const bool added = kind == Expression::AccessKind ? pass->addWrite(*statement, owner, counted, false)
                                                          : pass->addAssignment(*statement, owner);
        if (!added) return nullptr;
    }
    // Fills beside IFs or a grid's writes are left to the statements' own paths.
    if (pass->fills() && (pass->chooses() || pass->writes())) return nullptr;
    // A WHILE's body of assignments alone runs its statements at least as fast on their own paths.
    if (!counted && pass->assignsAlone()) return nullptr;
    // The step is no statement of the body.
    if (step && pass->addAssignment(*step, owner)) {
        pass->statements_.pop_back();
        pass->step_ = static_cast<int32_t>(pass->assignments_.size()) - 1;
    }
    return pass;
}

bool NumericPass::addAssignment(const Expression& node, const Frame* owner, bool inBranch)
{
    Assignment assignment;
    // A statement left to its own path names the result's slot, which assign reads before it gives
    // the statement up.
    if (inBranch && runsOnOwnPath(node)) {
        assignment.source = Source::OwnPath;
        return addStatement(std::move(assignment));
    }
    // A plain variable node with one child assigns to its variable.
    if (node.GetKind() != Expression::VariableKind || node.count() != 1) return false;
    auto& variable = static_cast<XVariable&>(const_cast<Expression&>(node));
    if (variable.variableSlot().frame() != owner) return false;
    if (!takeBit(assignment.bit)) return false;
    assignment.node = &variable;
    assignment.target = variable.variableSlot().index();
    if (const CBool* truth = inBranch ? assignedBool(node) : nullptr) {
        assignment.source = Source::Bool;
        assignment.truth = truth->value() != 0;
        return addStatement(std::move(assignment));
    }
    const Expression& value = *node.child(0);
    const XVariable* stepped = nullptr;
    if (value.GetKind() == Expression::BinaryKind) {
        const char op = static_cast<const XAr2&>(value).op();
        stepped = op == '+' || op == '-' ? XVariable::plainRead(*value.child(0)) : nullptr;
        assignment.subtracts = op == '-';
    }
    if (stepped && stepped->variableSlot().frame() == owner && stepped->variableSlot().index() == assignment.target) {
        if (!assignment.value.compile(*value.child(1), owner)) return false;
        const bool constant = assignment.value.shape == NumericOperand::Shape::Constant;
        assignment.source = constant                                 ? Source::ConstantStep
                            : assignment.value.readsLocalElement() ? Source::ElementStep
                                                                     : Source::Step;
    } else {
        if (!assignment.value.compile(value, owner)) return false;
        if (assignment.value.readsLocalElement()) assignment.source = Source::Element;
    }
    if (assignment.value.readsLocalElement()) {
        assignment.container = assignment.value.form->elementContainerSlot();
        assignment.position = assignment.value.form->elementPositionSlot();
    }
    return addStatement(std::move(assignment));
}

bool NumericPass::addStatement(Assignment assignment)
{
    const auto index = static_cast<uint32_t>(assignments_.size());
    assignments_.push_back(std::move(assignment));
    Statement statement;
    statement.assignment = index;
    statements_.push_back(statement);
    return true;
}

// A position that a pass sets later than the statements' own paths must be a whole one: a node
// with a line but without a file would leave part of the position before it. (A node without a line
// sets none.)
static bool marksWholePosition(const Expression& node)
{
    return node.GetLine() != 0 && node.file() != nullptr;
}

bool NumericPass::takeBit(Settled& bit)
{
    if (bits_ >= 64) return false;
    bit = Settled{1} << bits_++;
    return true;
}

bool NumericPass::addBranch(const Expression* part, const Frame* owner, Branch& branch)
{
    branch.first = static_cast<uint32_t>(assignments_.size());
    branch.end = branch.first;
    if (!part) return true;
    if (part->GetKind() != Expression::BlockKind || !(part->GetLine() == 0 || marksWholePosition(*part))) return false;
    branch.block = static_cast<XBlock*>(const_cast<Expression*>(part));
    if (part->GetLine() != 0) branch.marks = part;
    if (branch.block->holdsOnlyConditional()) return addChoice(*part->child(0), owner, branch.chain);
    const std::vector<Expression*>& statements = part->children();
    if (std::any_of(statements.begin(), statements.end(), [](const Expression* statement) {
            return statement->GetKind() == Expression::ConditionalKind ||
                   statement->GetKind() == Expression::AccessKind || runsOnOwnPath(*statement) ||
                   assignedBool(*statement);
        }))
        return addNested(*part, owner, branch);
    for (const Expression* statement : statements) {
        if (!addAssignment(*statement, owner)) return false;
        // A branch's assignments are no statements of the body.
        statements_.pop_back();
    }
    branch.end = static_cast<uint32_t>(assignments_.size());
    return true;
}

bool NumericPass::addNested(const Expression& part, const Frame* owner, Branch& branch)
{
    // Gathered apart: the IFs' own nested branches are added to branchStatements_ meanwhile.
    std::vector<Statement> statements;
    for (const Expression* node : part.children()) {
        Statement statement;
        if (node->GetKind() == Expression::ConditionalKind) {
            if (!addChoice(*node, owner, statement.choice)) return false;
        } else {
            const bool added = node->GetKind() == Expression::AccessKind ? addWrite(*node, owner, false, true)
                                                                         : addAssignment(*node, owner, true);
            if (!added) return false;
            // A branch's assignments are no statements of the body.
            statement = statements_.back();
            statements_.pop_back();
        }
        statements.push_back(statement);
    }
    branch.nested = true;
    branch.first = static_cast<uint32_t>(branchStatements_.size());
    branchStatements_.insert(branchStatements_.end(), statements.begin(), statements.end());
    branch.end = static_cast<uint32_t>(branchStatements_.size());
    return true;
}

bool NumericPass::runsOnOwnPath(const Expression& node)
{
    const int32_t kind = node.GetKind();
    return kind != Expression::ConditionalKind && kind != Expression::AccessKind &&
           !(kind == Expression::VariableKind && node.count() == 1);
}

const CBool* NumericPass::assignedBool(const Expression& node)
{
    if (node.GetKind() != Expression::VariableKind || node.count() != 1) return nullptr;
    const Expression& value = *node.child(0);
    const CType* constant = value.GetKind() == Expression::ImmediateKind ? value.valueWithoutEvaluation() : nullptr;
    return constant && constant->TypeCode() == CType::BoolCode ? static_cast<const CBool*>(constant) : nullptr;
}

// Whether test is the compiled test of node, a comparison of numbers or of a character with a
// constant character: texts compared otherwise are values that the pass's numeric assignments
// would hand over at every pass. An '=' or '<>' whose operands could hold texts but held none when
// the test was found (IF i = m, two locals) is tested as numbers: a text met later hands the pass
// over at that IF, whose own path then compares the texts.
static bool comparesNumbersOrCharacter(ConditionTest& test, const Expression& node)
{
    return node.GetKind() == Expression::ComparisonKind && test.compile(node) &&
           (test.character || test.comparison != static_cast<const XComparison&>(node).textComparison());
}

// Whether test is the compiled test of node, a variable read as a condition (see BoolRead), or such
// a read under NOT.
static bool readsBool(ConditionTest& test, const Expression& node)
{
    const Expression& read = node.GetKind() == Expression::NotKind ? *node.child(0) : node;
    return XVariable::plainRead(read) && test.compile(node);
}

bool NumericPass::compileTest(Choice& choice, const Expression& condition)
{
    // The form of an AND or OR is left to the node's own first test, which makes it for the values
    // that test meets: the pass tests the two comparisons (or Bools) by tests of its own.
    if (condition.GetKind() == Expression::LogicalKind) {
        ConditionTest left;
        ConditionTest right;
        const auto operand = [](ConditionTest& test, const Expression& node) {
            return comparesNumbersOrCharacter(test, node) || readsBool(test, node);
        };
        if (!operand(left, *condition.child(0)) || !operand(right, *condition.child(1))) return false;
        choice.pairTest.compile(static_cast<const XBool2&>(condition).op(), left, right);
        choice.kind = Test::Pair;
        return true;
    }
    if (readsBool(choice.test, condition)) return true;
    if (!comparesNumbersOrCharacter(choice.test, condition)) return false;
    choice.kind = choice.test.character                     ? Test::Character
                  : !choice.constantTest.compile(choice.test) ? Test::Condition
                  : choice.constantTest.comparesLocal()       ? Test::Local
                                                              : Test::Expression;
    return true;
}

bool NumericPass::addChoice(const Expression& node, const Frame* owner, int32_t& index)
{
    auto& conditional = static_cast<XConditional&>(const_cast<Expression&>(node));
    Choice choice;
    // The bits of the conditional and of its two blocks, in a row.
    if (!takeBit(choice.bit) || !takeBit(choice.thenBranch.bit) || !takeBit(choice.elseBranch.bit) ||
        !marksWholePosition(node) ||
        node.valueSlot().frame() != owner)
        return false;
    if (!compileTest(choice, *node.child(0))) return false;
    choice.node = &conditional;
    choice.own = node.valueSlot().index();
    if (!addBranch(conditional.thenPart(), owner, choice.thenBranch) ||
        !addBranch(conditional.elsePart(), owner, choice.elseBranch))
        return false;
    index = static_cast<int32_t>(choices_.size());
    choices_.push_back(std::move(choice));
    return true;
}

bool NumericPass::addWrite(const Expression& node, const Frame* owner, bool counted, bool inBranch)
{
    // The write marks its position later than its own path would.
    if (node.count() != 3 || !marksWholePosition(node) || node.valueSlot().frame() != owner) return false;
    ElementWrite write;
    write.node = &static_cast<XVariable&>(const_cast<Expression&>(node));
    // A grid's cell, else an element of a local's container (a fill, or a flat write in a branch). A
    // fill that steps the element itself (a[i] := a[i] + c) keeps to its own path, which reads the
    // element once; in a branch, the plan around it is worth more.
    const Expression& value = *node.child(2);
    write.into = ChainedElement::compile(node, owner);
    write.flat = !write.into;
    const bool fill = write.flat && !inBranch;
    if (fill && (!counted || (value.GetKind() == Expression::BinaryKind && write.node->reads(*value.child(0)))))
        return false;
    if (write.flat) write.into = ChainedElement::compileFlat(node, owner);
    if (!write.into || !write.value.compile(value, owner)) return false;
    write.own = node.valueSlot().index();
    std::vector<ElementWrite>& writes = fill ? fills_ : writes_;
    Statement statement;
    statement.choice = fill ? fillStatement : writeStatement;
    statement.assignment = static_cast<uint32_t>(writes.size());
    statements_.push_back(statement);
    writes.push_back(std::move(write));
    return true;
}

template <class Keeps>
bool NumericPass::keptElement(const XVariable& access, const Frame* frame, Keeps keeps) const
{
    const auto kept = [&](const XVariable* read) {
        return read && read->variableSlot().frame() == frame && keeps(read->variableSlot().index());
    };
    const XVariable* container = XVariable::plainRead(*access.child(0));
    const Expression& index = *access.child(1);
    if (!kept(container) || (index.GetKind() != Expression::ImmediateKind && !kept(XVariable::plainRead(index))))
        return false;
    const auto writesInto = [&](const ElementWrite& write) {
        const Expression* root = write.node->child(0);
        while (root->GetKind() == Expression::AccessKind) root = root->child(0);
        const XVariable* read = XVariable::plainRead(*root);
        return !read || read->variableSlot() == container->variableSlot();
    };
    return std::none_of(writes_.begin(), writes_.end(), writesInto) &&
           std::none_of(fills_.begin(), fills_.end(), writesInto);
}

bool NumericPass::keepsEnd(const movalt::operators::NumericForm* form, const Expression& loop,
                           const Var& counter) const
{
    const Expression* above = loop.parent();
    while (above && above->GetKind() != Expression::FunctionKind) above = above->parent();
    if (!form || !above) return false;
    const auto& function = static_cast<const XFunction&>(*above);
    const auto assigned = [&](int32_t slot) {
        return slot == counter.slot().index() ||
               std::any_of(assignments_.begin(), assignments_.end(),
                           [slot](const Assignment& assignment) { return assignment.target == slot; });
    };
    const auto keptLocal = [&](int32_t slot) {
        for (int32_t i = 0; i < function.parameterCount(); ++i)
            if (function.parameter(i)->slot().index() == slot) return false;
        return !assigned(slot);
    };
    // A size changes only where the variable is given another value: the planned steps change
    // Numbers, Reals and Bools in place, and elements, never a container's count. Only a variable of
    // the loop's frame can be assigned by them.
    const auto keptSize = [&](const XNativeCall& call) {
        const auto& native = static_cast<const XUserFunction&>(*call.callee());
        if (native.numberForm() != &movalt::functions::valueSizeNumber) return false;
        if (XNativeCall::ofRead(call)) {
            const movalt::tree::SlotRef& slot = call.readArgument().variableSlot();
            return slot.frame() != loop.valueSlot().frame() || !assigned(slot.index());
        }
        return XNativeCall::ofElement(call) && keptElement(call.elementArgument(), loop.valueSlot().frame(), keptLocal);
    };
    return form->readsKeptLocals(keptLocal, keptSize);
}
