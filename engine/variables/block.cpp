#include "engine/variables/block.h"

#include <ostream>

#include "engine/functions/function.h"
#include "engine/variables/block_statements.h"

void XBlock::Calculate()
{
    if (Debug) [[unlikely]] {
        Expression::Calculate();
        return;
    }
    // Each statement marks its own position before it can fail, so the block marks none between
    // them; its own is the position left when it ends, as on the general path.
    runWhole();
}

bool XBlock::runStatements()
{
    return runEachStatement();
}

[[gnu::always_inline]] inline void XBlock::unwindChain(XConditional& conditional, XConditional& last)
{
    XConditional* current = &last;
    while (current != &conditional) {
        // current is the only statement of a branch of outer, and has ended with its flags.
        auto* block = static_cast<XBlock*>(current->parent());
        auto* outer = static_cast<XConditional*>(block->parent());
        if (block->childDone(current->flags)) [[likely]] {
            block->markPosition();
            if (!block->value()) [[unlikely]]
                block->Expression::Calc();
        } else {
            outer->flags = block->flags;
        }
        current = outer;
    }
}

void XBlock::runElseIf(XConditional& conditional, XBlock& branch)
{
    branch.flags = 0;
    auto* current = static_cast<XConditional*>(branch.child(0));
    // The chain's first conditional is chosen apart from the others, by code of its own: conditionals
    // that take turns at the same tests and jumps make the processor mispredict where they go.
    XBlock* chosen = current->chooseInChain();
    while (chosen) {
        if (!current->chainsTo(*chosen)) {
            // The last branch's statements run here, without a call to reach them.
            if (chosen->runEachStatement())
                chosen->endRun();
            else
                current->flags = chosen->flags;
            break;
        }
        chosen->flags = 0;
        current = static_cast<XConditional*>(chosen->child(0));
        chosen = current->chooseInChain();
    }
    unwindChain(conditional, *current);
}

void XBlock::endChain(XConditional& conditional, XConditional& last)
{
    unwindChain(conditional, last);
}

bool XBlock::resumeAt(size_t next)
{
    return runStatementsFrom(next);
}

bool XBlock::resumeAfter(size_t done, int32_t raised)
{
    return statementDone(raised) && runStatementsFrom(done + 1);
}

void XBlock::finishBranch(XConditional& conditional, XBlock& branch, size_t next)
{
    runBranch(conditional, branch, next);
}

void XBlock::finishBranchAfter(XConditional& conditional, XBlock& branch, size_t done, int32_t raised)
{
    if (branch.childDone(raised))
        runBranch(conditional, branch, done + 1);
    else
        conditional.flags = branch.flags;
}

Expression* XBlock::LocateError(int32_t mask)
{
    for (LexFunc* symbol : functions_)
        if (Expression* found = symbol->function()->LocateError(mask)) return found;
    return Expression::LocateError(mask);
}

void XBlock::print(std::ostream& os) const
{
    Space(os);
    os << "BEGIN\r\n";
    for (const LexStruct* type : structures_) {
        Space(os);
        os << "  STRUCT " << type->key() << ' ';
        type->prototype()->print(os);
        os << ";\r\n";
    }
    for (const LexVar* symbol : scope_) {
        Space(os);
        os << "  " << (symbol->variable()->isConstant() ? "CONST" : "VAR") << ' ' << symbol->key() << ";\r\n";
    }
    for (const Expression* statement : children()) {
        if (!statement->OwnIndent()) statement->Space(os);
        statement->print(os);
        os << ";\r\n";
    }
    Space(os);
    os << "END";
}
