#pragma once

// The runs of a NumericPass, inline for the loops that run their passes through it.

#include "engine/operators/conditional_statement.h"
#include "engine/operators/number_program.h"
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
    } else if (operand.shape == movalt::operators::NumericOperand::Shape::Form) {
        if (!operand.form->evaluate(frame, y)) return false;
    } else if (!operand.readAny(frame, y)) {
        return false;
    }
    return stepNumeric(*current, y, assignment.subtracts);
}

[[gnu::always_inline]] inline bool NumericPass::element(const Assignment& assignment, movalt::tree::Frame frame,
                                                        movalt::operators::Numeric& n)
{
    const CType* container = frame[assignment.container].get();
    const CType* position = frame[assignment.position].get();
    if (container && position && position->TypeCode() == CType::NumberCode &&
        movalt::operators::elementOf(*container, static_cast<const CLong*>(position)->value(), n)) [[likely]]
        return true;
    // Containers that the inline read does not take may still be the form's, read out of line: the
    // loops' own statements keep the form's evaluation inline.
    return assignment.value.readAny(frame, n);
}

// Inline: a pass is mostly its assignments. Each source stores its value as soon as it has it, so
// that no source is told apart twice.
template <bool StoresProgram>
[[gnu::always_inline]] inline bool NumericPass::changeInPlace(const Assignment& assignment, CType* current,
                                                              movalt::tree::Frame frame)
{
    movalt::operators::Numeric n;
    if (assignment.source == Source::Operand) [[likely]] {
        const bool arithmetic = assignment.value.shape == movalt::operators::NumericOperand::Shape::Form;
        if constexpr (StoresProgram) {
            // A program's Number straight into the local's Number, which is all a store of it would
            // change.
            const movalt::operators::NumberProgram* program =
                arithmetic ? assignment.value.form->numberProgram() : nullptr;
            int32_t number;
            if (program && current && current->TypeCode() == CType::NumberCode && program->run(frame, number))
                [[likely]] {
                static_cast<CLong*>(current)->setValue(number);
                return true;
            }
        }
        // Arithmetic on Numbers alone while its values are Numbers, as the statement's own path
        // computes it.
        if (!(arithmetic ? assignment.value.form->evaluate(frame, n) : assignment.value.readAny(frame, n)))
            [[unlikely]]
            return false;
        return movalt::operators::storeNumericInPlace(current, n);
    }
    switch (assignment.source) {
    case Source::Element:
        return element(assignment, frame, n) && movalt::operators::storeNumericInPlace(current, n);
    case Source::ElementStep:
        return current && element(assignment, frame, n) && stepNumeric(*current, n, assignment.subtracts);
    case Source::Step: return step(assignment, current, frame);
    case Source::ConstantStep: return current && stepNumeric(*current, assignment.value.constant, assignment.subtracts);
    default: return false;
    }
}

template <bool StoresProgram>
[[gnu::always_inline]] inline bool NumericPass::assign(const Assignment& assignment, movalt::tree::Frame frame,
                                                       Settled& settled)
{
    CType* current = frame[assignment.target].get();
    if (!changeInPlace<StoresProgram>(assignment, current, frame)) [[unlikely]]
        return false;
    if (!(settled & assignment.bit)) [[unlikely]] {
        assignment.node->changedInPlace(current);
        settled |= assignment.bit;
    }
    return true;
}

[[gnu::always_inline]] inline bool NumericPass::runStep(movalt::tree::Frame frame, Settled& settled) const
{
    return step_ >= 0 && assign(assignments_[static_cast<size_t>(step_)], frame, settled);
}

inline CType* NumericPass::replaceElement(const ElementWrite& fill, CArray& array, int32_t position,
                                          const movalt::operators::Numeric& n, movalt::tree::Frame frame)
{
    // The Number that a constant or a variable holds is copied with its name and flag.
    using Shape = movalt::operators::NumericOperand::Shape;
    const movalt::operators::NumericOperand& value = fill.value;
    const CType* direct = value.shape == Shape::Form       ? nullptr
                          : value.shape == Shape::Constant ? fill.node->child(2)->valueWithoutEvaluation()
                                                           : value.variable(frame);
    movalt::values::ValueRef<CType> copy = movalt::operators::elementReplacement(n, direct);
    CType* element = copy.get();
    if (element) array.replace(position, std::move(copy));
    return element;
}

// Inline: a planned grid's pass, or a fill's, is mostly its write.
template <bool Fill, bool Integers>
[[gnu::always_inline]] inline bool NumericPass::write(const ElementWrite& write, movalt::tree::Frame frame,
                                                      const Expression*& marked)
{
    // The row and the element are found before the value, which can change neither, so that a
    // write handing the pass over (a row of Nils being filled) does not compute it. A fill finds
    // its position alone: the elements that do not take the value give way to it.
    using Shape = movalt::operators::NumericOperand::Shape;
    CType* row = Fill ? write.into->flatContainer(frame) : write.into->row(frame);
    int32_t column;
    if (!row || !write.into->column(frame, column)) [[unlikely]]
        return false;
    CType* element = nullptr;
    CArray* array = nullptr;
    if (row->TypeCode() == CType::ArrayCode) [[likely]] {
        array = static_cast<CArray*>(row);
        element = array->at(column);
        if constexpr (Fill) {
            if (static_cast<uint32_t>(column) >= static_cast<uint32_t>(array->count())) [[unlikely]]
                return false;
        } else if (!element ||
                   (element->TypeCode() != CType::RealCode && element->TypeCode() != CType::NumberCode)) [[unlikely]] {
            return false;
        }
    } else if (row->TypeCode() != CType::FVectorCode ||
               static_cast<uint32_t>(column) >= static_cast<uint32_t>(static_cast<CFVector*>(row)->count())) {
        if (!Integers || row->TypeCode() != CType::IVectorCode ||
            static_cast<uint32_t>(column) >= static_cast<uint32_t>(static_cast<CIVector*>(row)->count()))
            return false;
    }
    // A fill's commonest value, a local's, is read inline.
    const movalt::operators::NumericOperand& value = write.value;
    movalt::operators::Numeric n;
    if (!(value.shape == Shape::Form               ? value.form->evaluate(frame, n)
          : Fill && value.shape == Shape::Local ? movalt::operators::numericOf(frame[value.index].get(), n)
                                                   : value.readAny(frame, n))) [[unlikely]]
        return false;
    if (Fill ? array != nullptr : element != nullptr) [[likely]] {
        if (!movalt::operators::storeNumericInPlace(element, n)) [[unlikely]] {
            if constexpr (!Fill) return false;
            element = replaceElement(write, *array, column, n, frame);
            if (!element) return false;
        }
        // The node's own value names the element written, as the write's own path leaves it.
        movalt::values::ValueRef<CType>& own = frame[write.own];
        if (own.get() != element) own = element;
    } else if (Integers && row->TypeCode() == CType::IVectorCode) {
        int32_t& shown = static_cast<CIVector*>(row)->elements()[column];
        shown = movalt::platform::truncToInt32(n.asDouble());
        write.node->showNumberElement(shown);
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

[[gnu::always_inline]] inline bool NumericPass::decide(const Choice& choice, bool result, movalt::tree::Frame frame,
                                                       Settled& settled, const Expression*& marked)
{
    XConditional& conditional = *choice.node;
    if ((settled & choice.bit) && !movalt::debugger::needsAttention()) [[likely]] {
        // What the conditional's own choice does once its flags and value are settled.
        marked = &conditional;
        static_cast<CBool*>(frame[choice.own].get())->setValue(result ? 1 : 0);
        return true;
    }
    marked = nullptr;
    // The block it returns is the chosen branch's, which the pass runs.
    conditional.chooseDecided(result);
    if (conditional.flags) [[unlikely]]
        return false;
    settled |= choice.bit;
    return true;
}

template <bool Nested>
[[gnu::always_inline]] inline bool NumericPass::runInBranch(const Choice& choice, const Branch& branch,
                                                            uint32_t assignment, size_t at, movalt::tree::Frame frame,
                                                            Settled& settled, const Expression*& marked) const
{
    if (!assign(assignments_[assignment], frame, settled)) [[unlikely]] {
        if constexpr (Nested) return handOverAssignment(choice, branch, assignment, at, frame, settled, marked);
        return handOverAt(choice, branch, at, settled, marked);
    }
    if (movalt::debugger::needsAttention()) [[unlikely]]
        return handOverAfter(choice, branch, at, settled, marked);
    return true;
}

[[gnu::always_inline]] inline bool NumericPass::handOverAt(const Choice& choice, const Branch& branch, size_t at,
                                                           Settled& settled, const Expression*& marked)
{
    setPosition(marked);
    settled = 0;
    XBlock::finishBranch(*choice.node, *branch.block, at);
    return false;
}

[[gnu::always_inline]] inline bool NumericPass::handOverAfter(const Choice& choice, const Branch& branch, size_t at,
                                                              Settled& settled, const Expression*& marked)
{
    setPosition(marked);
    settled = 0;
    XBlock::finishBranchAfter(*choice.node, *branch.block, at, 0);
    return false;
}

[[gnu::always_inline]] inline bool NumericPass::enterBranch(const Branch& branch, Settled settled)
{
    // The assignments set no block's bit, and a pass handed over returns before it is read again.
    const bool settledBefore = settled & branch.bit;
    if (!settledBefore) branch.block->flags = 0;
    return settledBefore;
}

[[gnu::always_inline]] inline void NumericPass::leaveBranch(const Branch& branch, bool settledBefore,
                                                            Settled& settled, const Expression*& marked)
{
    if (settledBefore) [[likely]] {
        if (branch.marks) marked = branch.marks;
    } else {
        branch.block->endRun();
        settled |= branch.bit;
    }
}

[[gnu::always_inline]] inline bool NumericPass::runBranch(const Choice& choice, const Branch& branch,
                                                          movalt::tree::Frame frame, Settled& settled,
                                                          const Expression*& marked) const
{
    const bool settledBefore = enterBranch(branch, settled);
    // The commonest branch, one assignment, without a loop's counting, which kept the loop's
    // registers on the stack.
    if (branch.end - branch.first == 1) {
        if (!runInBranch(choice, branch, branch.first, 0, frame, settled, marked)) return false;
    } else {
        for (uint32_t i = branch.first; i < branch.end; ++i)
            if (!runInBranch(choice, branch, i, i - branch.first, frame, settled, marked)) return false;
    }
    leaveBranch(branch, settledBefore, settled, marked);
    return true;
}

[[gnu::always_inline]] inline bool NumericPass::runChosen(const Choice& choice, const Branch& branch,
                                                          movalt::tree::Frame frame, Settled& settled,
                                                          const Expression*& marked) const
{
    if (!branch.block) return true;
    return branch.chain >= 0 ? runChain(*choice.node, branch, frame, settled, marked)
                             : runStatements(choice, branch, frame, settled, marked);
}

[[gnu::always_inline]] inline bool NumericPass::runStatements(const Choice& choice, const Branch& branch,
                                                              movalt::tree::Frame frame, Settled& settled,
                                                              const Expression*& marked) const
{
    return branch.nested ? runNested(choice, branch, frame, settled, marked)
                         : runBranch(choice, branch, frame, settled, marked);
}

inline bool NumericPass::runChain(XConditional& leader, const Branch& first, movalt::tree::Frame frame,
                                  Settled& settled, const Expression*& marked) const
{
    // The chain's blocks that lead down (each holding only the next conditional), their bits, and the
    // outermost of them with a position of its own, which the chain's own end leaves last.
    const Branch* leading = &first;
    Settled chainBits = 0;
    bool blocksSettled = true;
    const Expression* outermost = nullptr;
    const Choice* choice;
    for (;;) {
        XBlock& block = *leading->block;
        if (!(settled & leading->bit)) {
            block.flags = 0;
            blocksSettled = false;
        }
        chainBits |= leading->bit;
        if (!outermost) outermost = leading->marks;
        choice = &choices_[static_cast<size_t>(leading->chain)];
        bool result;
        // A condition that its test does not take is left to the chain's own walk from there.
        if (!test(*choice, result)) [[unlikely]] {
            setPosition(marked);
            settled = 0;
            XBlock::runElseIf(leader, block);
            return false;
        }
        if (!decide(*choice, result, frame, settled, marked)) [[unlikely]] {
            settled = 0;
            XBlock::endChain(leader, *choice->node);
            return false;
        }
        const Branch& branch = result ? choice->thenBranch : choice->elseBranch;
        if (!branch.block) break;
        if (branch.chain < 0) {
            if (!runStatements(*choice, branch, frame, settled, marked)) [[unlikely]] {
                XBlock::endChain(leader, *choice->node);
                return false;
            }
            break;
        }
        leading = &branch;
    }
    // The blocks that led down end from the innermost out: settled, they leave the outermost's position.
    if (blocksSettled && !movalt::debugger::needsAttention()) [[likely]] {
        if (outermost) marked = outermost;
        return true;
    }
    setPosition(marked);
    XBlock::endChain(leader, *choice->node);
    if (leader.flags) [[unlikely]] {
        settled = 0;
        return false;
    }
    settled |= chainBits;
    return true;
}

// Inline: the passes of such loops are their assignments and the loop's step alone.
[[gnu::always_inline]] inline bool NumericPass::runAssignments(XBlock& body, movalt::tree::Frame frame,
                                                               Settled& settled) const
{
    body.flags = 0;
    const Assignment* const first = assignments_.data();
    const Assignment* const end = first + assignments_.size();
    for (const Assignment* assignment = first; assignment != end; ++assignment) {
        if (!assign<true>(*assignment, frame, settled)) [[unlikely]] {
            settled = 0;
            return body.resumeAt(static_cast<size_t>(assignment - first));
        }
        if (movalt::debugger::needsAttention()) [[unlikely]] {
            settled = 0;
            return body.resumeAfter(static_cast<size_t>(assignment - first), 0);
        }
    }
    return true;
}

// Inline: the passes of such loops are their fills, their assignments and the loop's step alone.
[[gnu::always_inline]] inline bool NumericPass::runFills(XBlock& body, movalt::tree::Frame frame, Settled& settled,
                                                         const Expression*& marked) const
{
    body.flags = 0;
    const Statement* const first = statements_.data();
    const Statement* const end = first + statements_.size();
    for (const Statement* statement = first; statement != end; ++statement) {
        const bool filling = statement->choice == fillStatement;
        if (!(filling ? write<true>(fills_[statement->assignment], frame, marked)
                      : assign(assignments_[statement->assignment], frame, settled))) [[unlikely]] {
            setPosition(marked);
            settled = 0;
            // A fill handed over drops the plan, as a grid's write does.
            if (filling) dropped_ = true;
            return body.resumeAt(static_cast<size_t>(statement - first));
        }
        if (movalt::debugger::needsAttention()) [[unlikely]] {
            setPosition(marked);
            settled = 0;
            return body.resumeAfter(static_cast<size_t>(statement - first), 0);
        }
    }
    return true;
}

template <bool Writes, bool Chooses>
[[gnu::always_inline]] inline bool NumericPass::run(XBlock& body, movalt::tree::Frame frame, Settled& settled,
                                                    const Expression*& marked) const
{
    body.flags = 0;
    const size_t count = statements_.size();
    for (size_t done = 0; done < count; ++done) {
        const Statement& statement = statements_[done];
        if (!Chooses || statement.choice < 0) {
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
            if (!decide(choice, result, frame, settled, marked)) [[unlikely]] {
                settled = 0;
                return body.resumeAfter(done, conditional.flags);
            }
            if (!runChosen(choice, result ? choice.thenBranch : choice.elseBranch, frame, settled, marked))
                [[unlikely]]
                return resumeAfterChoice(body, done, conditional.flags);
        }
        if (movalt::debugger::needsAttention()) [[unlikely]] {
            setPosition(marked);
            settled = 0;
            return body.resumeAfter(done, 0);
        }
    }
    return true;
}
