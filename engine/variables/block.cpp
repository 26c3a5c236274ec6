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

void XBlock::runElseIf(XConditional& conditional, XBlock& branch)
{
    branch.flags = 0;
    auto* current = static_cast<XConditional*>(branch.child(0));
    while (XBlock* chosen = current->chooseInChain()) {
        if (!chosen->holdsOnlyConditional()) {
            // The last branch's statements run here, without a call to reach them.
            if (chosen->runEachStatement())
                chosen->endRun();
            else
                current->flags = chosen->flags;
            break;
        }
        chosen->flags = 0;
        current = static_cast<XConditional*>(chosen->child(0));
    }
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
