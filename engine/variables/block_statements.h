#pragma once

// How a block runs its statements when not debugging (see XBlock::runStatements), inline for the
// loops that run their bodies through it.

#include "engine/operators/conditional_statement.h"
#include "engine/variables/block.h"
#include "engine/variables/variable_statement.h"

[[gnu::always_inline]] inline bool XBlock::runStatement(Expression* statement)
{
    // An assignment or element access (a variable node: not a RETURN, whose kind a plain read of a
    // variable shares) runs its plain path here without a call through its Calculate.
    const int32_t kind = statement->GetKind();
    if (!(kind == AccessKind || (kind == VariableKind && statement->count() == 1)))
        return calculateChild(statement);
    static_cast<XVariable*>(statement)->calculatePlain();
    return childDone(statement->flags);
}

[[gnu::always_inline]] inline void XBlock::runBranch(XConditional& conditional, XBlock& branch, size_t first)
{
    // As a range's loop, which reads the end once.
    for (auto statement = branch.children().begin() + static_cast<std::ptrdiff_t>(first), end = branch.children().end();
         statement != end; ++statement) {
        if (!branch.runStatement(*statement)) [[unlikely]] {
            conditional.flags = branch.flags;
            return;
        }
    }
    branch.endRun();
}

[[gnu::always_inline]] inline bool XBlock::runConditional(XConditional& conditional)
{
    // The branch chosen, when it is a block, runs here as its runWhole would run it.
    if (XBlock* branch = conditional.choosePlain()) {
        branch->flags = 0;
        runBranch(conditional, *branch, 0);
    }
    return childDone(conditional.flags);
}

[[gnu::always_inline]] inline bool XBlock::runStatementsBetween(Statements first, Statements last)
{
    for (auto next = first; next != last; ++next) {
        Expression* statement = *next;
        const bool ran = statement->GetKind() == ConditionalKind
                             ? runConditional(*static_cast<XConditional*>(statement))
                             : runStatement(statement);
        if (!ran) [[unlikely]] {
            if (parent()) parent()->flags |= flags;
            return false;
        }
    }
    return true;
}

[[gnu::always_inline]] inline bool XBlock::runStatementsFrom(size_t first)
{
    return runStatementsBetween(children().begin() + static_cast<std::ptrdiff_t>(first), children().end());
}

[[gnu::always_inline]] inline bool XBlock::runEachStatement()
{
    flags = 0;
    return runStatementsFrom(0);
}

[[gnu::always_inline]] inline bool XBlock::runLeadingStatements(size_t count)
{
    flags = 0;
    // count is below the number of statements: the end needs no bound.
    return runStatementsBetween(children().begin(), children().begin() + static_cast<std::ptrdiff_t>(count));
}

[[gnu::always_inline]] inline bool XBlock::statementDone(int32_t raised)
{
    if (childDone(raised)) [[likely]]
        return true;
    if (parent()) parent()->flags |= flags;
    return false;
}
