#pragma once

// The runs of a NumericPass, inline for the loops that run their passes through it.

#include "engine/operators/conditional_statement.h"
#include "engine/values/cbool.h"
#include "engine/variables/block_statements.h"
#include "engine/variables/numeric_pass.h"
#include "engine/variables/variable_statement.h"

[[gnu::always_inline]] inline bool NumericPass::step(const Assignment& assignment, CType* current,
                                                     movalt::tree::Frame frame)
{
    if (!current) return false;
    const movalt::operators::NumericOperand& operand = assignment.value;
    movalt::operators::Numeric y;
    if (operand.shape == movalt::operators::NumericOperand::Shape::Local) {
        if (!movalt::operators::numericOf(frame[operand.index].get(), y)) return false;
    } else if (!operand.readAny(frame, y)) {
        return false;
    }
    return stepNumeric(*current, y, assignment.subtracts);
}

// Inline: a pass is mostly its assignments.
[[gnu::always_inline]] inline bool NumericPass::assign(const Assignment& assignment, movalt::tree::Frame frame,
                                                       Settled& settled)
{
    CType* current = frame[assignment.target].get();
    movalt::operators::Numeric n;
    switch (assignment.source) {
    case Source::Element: {
        const CType* container = frame[assignment.container].get();
        const CType* position = frame[assignment.position].get();
        if (!container || !position || position->TypeCode() != CType::NumberCode ||
            !movalt::operators::elementOf(*container, static_cast<const CLong*>(position)->value(), n)) [[unlikely]] {
            // Containers that the inline read does not take may still be the form's, read out of
            // line: the loops' own statements keep the form's evaluation inline.
            if (!assignment.value.readAny(frame, n)) return false;
        }
        if (!movalt::operators::storeNumericInPlace(current, n)) [[unlikely]]
            return false;
        break;
    }
    case Source::Step:
        if (!step(assignment, current, frame)) [[unlikely]]
            return false;
        break;
    case Source::ConstantStep:
        if (!current || !stepNumeric(*current, assignment.value.constant, assignment.subtracts)) [[unlikely]]
            return false;
        break;
    case Source::Operand:
        // Arithmetic on Numbers alone while its values are Numbers, as the statement's own path
        // computes it.
        if (!(assignment.value.shape == movalt::operators::NumericOperand::Shape::Form
                  ? assignment.value.form->evaluate(frame, n)
                  : assignment.value.readAny(frame, n))) [[unlikely]]
            return false;
        if (!movalt::operators::storeNumericInPlace(current, n)) [[unlikely]]
            return false;
        break;
    }
    if (!(settled & assignment.bit)) [[unlikely]] {
        assignment.node->changedInPlace(current);
        settled |= assignment.bit;
    }
    return true;
}

// Inline: a planned grid's pass is mostly its write.
[[gnu::always_inline]] inline bool NumericPass::write(const ElementWrite& write, movalt::tree::Frame frame,
                                                      const Expression*& marked)
{
    // The row and the element are found before the value, which can change neither, so that a
    // write handing the pass over (a row of Nils being filled) does not compute it.
    CType* row = write.into->row(frame);
    int32_t column;
    if (!row || !write.into->column(frame, column)) [[unlikely]]
        return false;
    CType* element = nullptr;
    if (row->TypeCode() == CType::ArrayCode) [[likely]] {
        element = static_cast<CArray*>(row)->at(column);
        if (!element || (element->TypeCode() != CType::RealCode && element->TypeCode() != CType::NumberCode))
            [[unlikely]]
            return false;
    } else if (row->TypeCode() != CType::FVectorCode ||
               static_cast<uint32_t>(column) >= static_cast<uint32_t>(static_cast<CFVector*>(row)->count())) {
        return false;
    }
    movalt::operators::Numeric n;
    if (!(write.value.shape == movalt::operators::NumericOperand::Shape::Form
              ? write.value.form->evaluate(frame, n)
              : write.value.readAny(frame, n))) [[unlikely]]
        return false;
    if (element) [[likely]] {
        if (!movalt::operators::storeNumericInPlace(element, n)) [[unlikely]]
            return false;
        // The node's own value names the element written, as the write's own path leaves it.
        movalt::values::ValueRef<CType>& own = frame[write.own];
        if (own.get() != element) own = element;
    } else {
        double& shown = static_cast<CFVector*>(row)->elements()[column];
        shown = n.asDouble();
        write.node->showElement(shown);
    }
    write.node->flags = 0;
    // Its own path marks its position.
    marked = write.node;
    return true;
}

[[gnu::always_inline]] inline bool NumericPass::test(const Choice& choice, bool& result)
{
    return choice.kind == Test::Condition    ? choice.test.test(result)
           : choice.kind == Test::Local      ? choice.constantTest.test(result)
           : choice.kind == Test::Expression ? choice.constantTest.testForm(result)
           : choice.kind == Test::Character  ? choice.test.testCharacter(result)
                                             : choice.pairTest.test(result);
}

[[gnu::always_inline]] inline void NumericPass::setPosition(const Expression*& marked)
{
    if (!marked) return;
    marked->markPosition();
    marked = nullptr;
}

[[gnu::always_inline]] inline bool NumericPass::runInBranch(XBlock& body, size_t done, const Choice& choice,
                                                            const Branch& branch, uint32_t i, movalt::tree::Frame frame,
                                                            Settled& settled, const Expression*& marked,
                                                            bool& ran) const
{
    if (!assign(assignments_[i], frame, settled)) [[unlikely]] {
        setPosition(marked);
        settled = 0;
        ran = body.resumeInBranch(done, *choice.node, *branch.block, i - branch.first);
        return false;
    }
    if (movalt::debugger::needsAttention()) [[unlikely]] {
        setPosition(marked);
        settled = 0;
        ran = body.resumeAfterInBranch(done, *choice.node, *branch.block, i - branch.first);
        return false;
    }
    return true;
}

[[gnu::always_inline]] inline bool NumericPass::runBranch(XBlock& body, size_t done, const Choice& choice,
                                                          const Branch& branch, movalt::tree::Frame frame,
                                                          Settled& settled, const Expression*& marked,
                                                          bool& ran) const
{
    if (!branch.block) return true;
    // The assignments set no block's bit, and a pass handed over returns before it is read again.
    const bool settledBefore = settled & branch.bit;
    if (!settledBefore) branch.block->flags = 0;
    // The commonest branch, one assignment, without a loop's counting, which keeps the loop's
    // registers on the stack.
    if (branch.end - branch.first == 1) {
        if (!runInBranch(body, done, choice, branch, branch.first, frame, settled, marked, ran)) return false;
    } else {
        for (uint32_t i = branch.first; i < branch.end; ++i)
            if (!runInBranch(body, done, choice, branch, i, frame, settled, marked, ran)) return false;
    }
    if (settledBefore) [[likely]] {
        marked = branch.marks;
    } else {
        branch.block->endRun();
        settled |= branch.bit;
    }
    return true;
}

template <bool Writes>
[[gnu::always_inline]] inline bool NumericPass::run(XBlock& body, movalt::tree::Frame frame, Settled& settled,
                                                    const Expression*& marked) const
{
    body.flags = 0;
    const size_t count = statements_.size();
    for (size_t done = 0; done < count; ++done) {
        const Statement& statement = statements_[done];
        if (statement.choice < 0) {
            const bool writing = Writes && statement.choice == writeStatement;
            if (!(writing ? write(writes_[statement.assignment], frame, marked)
                          : assign(assignments_[statement.assignment], frame, settled))) [[unlikely]] {
                setPosition(marked);
                settled = 0;
                if (writing) dropped_ = true;
                return body.resumeAt(done);
            }
        } else {
            const Choice& choice = choices_[static_cast<size_t>(statement.choice)];
            bool result;
            // A condition that its test does not take is left to the conditional, which tests it again.
            if (!test(choice, result)) [[unlikely]] {
                setPosition(marked);
                settled = 0;
                return body.resumeAt(done);
            }
            XConditional& conditional = *choice.node;
            if ((settled & choice.bit) && !movalt::debugger::needsAttention()) [[likely]] {
                // What the conditional's own choice does once its flags and value are settled.
                marked = &conditional;
                static_cast<CBool*>(frame[choice.own].get())->setValue(result ? 1 : 0);
            } else {
                marked = nullptr;
                // The block it returns is the branch's, if any.
                conditional.chooseDecided(result);
                if (conditional.flags) [[unlikely]] {
                    settled = 0;
                    return body.resumeAfter(done, conditional.flags);
                }
                settled |= choice.bit;
            }
            // A branch of its own for each result: a branch chosen by a conditional move would make
            // all of its work wait for the test's values, where the processor's prediction runs ahead.
            bool ran;
            if (result ? !runBranch(body, done, choice, choice.thenBranch, frame, settled, marked, ran)
                       : !runBranch(body, done, choice, choice.elseBranch, frame, settled, marked, ran)) [[unlikely]]
                return ran;
        }
        if (movalt::debugger::needsAttention()) [[unlikely]] {
            setPosition(marked);
            settled = 0;
            return body.resumeAfter(done, 0);
        }
    }
    return true;
}
