// The branches of a NumericPass that hold IFs or element writes among their assignments, out of
// line: an IF in such a branch may hold another (each run through runChosen), and the loops whose
// branches hold none keep their passes' code as it was. Also the steps that the passes take seldom,
// beside the branches' statements.

#include <utility>

#include "engine/variables/numeric_pass_run.h"

bool NumericPass::resumeAfterChoice(XBlock& body, size_t done, int32_t raised) const
{
    const bool atStatement = std::exchange(handedOverStatement_, false);
    return body.resumeAfter(done, raised) && !atStatement;
}

bool NumericPass::handOverAssignment(const Choice& choice, const Branch& branch, uint32_t assignment, size_t at,
                                     movalt::tree::Frame frame, Settled& settled, const Expression*& marked) const
{
    const Assignment& step = assignments_[assignment];
    if (step.source == Source::Bool) {
        CType* current = frame[step.target].get();
        if (current && current->TypeCode() == CType::BoolCode) {
            static_cast<CBool*>(current)->setValue(step.truth ? 1 : 0);
            if (!(settled & step.bit)) {
                step.node->changedInPlace(current);
                settled |= step.bit;
            }
            if (movalt::debugger::needsAttention()) [[unlikely]]
                return handOverAfter(choice, branch, at, settled, marked);
            return true;
        }
    }
    if (step.source == Source::OwnPath) handedOverStatement_ = true;
    return handOverAt(choice, branch, at, settled, marked);
}

bool NumericPass::runNested(const Choice& choice, const Branch& branch, movalt::tree::Frame frame,
                            Settled& settled, const Expression*& marked) const
{
    const bool settledBefore = enterBranch(branch, settled);
    for (uint32_t i = branch.first; i < branch.end; ++i) {
        const Statement& statement = branchStatements_[i];
        const size_t at = i - branch.first;
        if (statement.choice == writeStatement) {
            const ElementWrite& write = writes_[statement.assignment];
            if (!(write.flat ? NumericPass::write<true, true>(write, frame, marked)
                             : NumericPass::write<false, true>(write, frame, marked)))
                [[unlikely]] {
                dropped_ = true;
                return handOverAt(choice, branch, at, settled, marked);
            }
            if (movalt::debugger::needsAttention()) [[unlikely]]
                return handOverAfter(choice, branch, at, settled, marked);
            continue;
        }
        if (statement.choice < 0) {
            if (!runInBranch<true>(choice, branch, statement.assignment, at, frame, settled, marked)) return false;
            continue;
        }
        const Choice& inner = choices_[static_cast<size_t>(statement.choice)];
        bool result;
        // A condition that its test does not take is left to the conditional, which tests it again.
        if (!test(inner, result)) [[unlikely]]
            return handOverAt(choice, branch, at, settled, marked);
        // An inner IF that stops its own run has finished it as its own path does (see runChosen).
        if (!decide(inner, result, frame, settled, marked) ||
            !runChosen(inner, result ? inner.thenBranch : inner.elseBranch, frame, settled, marked)) [[unlikely]] {
            settled = 0;
            XBlock::finishBranchAfter(*choice.node, *branch.block, at, inner.node->flags);
            return false;
        }
        if (movalt::debugger::needsAttention()) [[unlikely]]
            return handOverAfter(choice, branch, at, settled, marked);
    }
    leaveBranch(branch, settledBefore, settled, marked);
    return true;
}
