#pragma once

#include "engine/tree/expression.h"
#include "engine/variables/symbol_list.h"
#include "engine/variables/symbols.h"

class XConditional;

// A block: the scope that owns the variables, constants and structure types declared in it, and
// whose children are its statements. The program's root block also lists the script functions.
class XBlock : public Expression {
public:
    XBlock() : XBlock(BlockKind) {}

    SymbolList<LexVar>& scope() noexcept { return scope_; }
    const SymbolList<LexVar>& scope() const noexcept { return scope_; }
    SymbolList<LexFunc>& functions() noexcept { return functions_; }
    const SymbolList<LexFunc>& functions() const noexcept { return functions_; }
    SymbolList<LexStruct>& structures() noexcept { return structures_; }
    const SymbolList<LexStruct>& structures() const noexcept { return structures_; }

    // The statements in order, then a Nil value; a flag raised by a statement ends the block.
    void Calculate() override;
    // The statements in order when not debugging, without the block's own value and position (a
    // loop whose body the block is marks its next position itself); false when a statement raised a
    // flag, which the block and its parent then have.
    bool runStatements();
    // Whether the block holds nothing but a conditional (ELSE IF written as a nested IF).
    bool holdsOnlyConditional() const { return count() == 1 && child(0)->GetKind() == ConditionalKind; }
    // The rest of a conditional's plain run (XConditional::choosePlain), once it has chosen branch, a block
    // that holdsOnlyConditional: that conditional, and so on down the chain, chooses its branch here
    // without a call through its Calculate, and the last branch chosen runs as runWhole runs it; the
    // branches that led there then end from the innermost out, as their own runs would have ended
    // them, and the conditional's flags are left as its Calculate leaves them.
    static void runElseIf(XConditional& conditional, XBlock& branch);
    // The end of such a chain once last, a conditional of it below conditional, has ended with its
    // flags: the branches that led to last end from the innermost out, and conditional is left with
    // the flags its own run would leave.
    static void endChain(XConditional& conditional, XConditional& last);
    // runStatements, inline where block_statements.h is included (a loop's passes).
    bool runEachStatement();
    // runEachStatement of the first `count` statements only (fewer than the block has), and what it
    // does after a statement that raised these flags (false when it raised any, which the block and
    // its parent then have, or an abort was requested), for a function that runs its body's last
    // statements itself (see ReturnedCallTail); inline where block_statements.h is included.
    bool runLeadingStatements(size_t count);
    bool statementDone(int32_t raised);
    // The rest of a pass of runEachStatement, where a plan of the pass (see NumericPass) hands it
    // over, each as runEachStatement would go on from there: before statement next (resumeAt); at
    // the look-up after statement done, which raised the flags raised (resumeAfter). False as
    // runEachStatement. Out of line: the plans hand over seldom.
    bool resumeAt(size_t next);
    bool resumeAfter(size_t done, int32_t raised);
    // The rest of the run of branch, the block that conditional chose, where a plan hands it over, as
    // the branch's own run goes on from there: before its statement next (finishBranch); at the
    // look-up after its statement done, which raised the flags raised (finishBranchAfter). The
    // conditional is left with the flags that its own run leaves. Out of line, as resumeAt.
    static void finishBranch(XConditional& conditional, XBlock& branch, size_t next);
    static void finishBranchAfter(XConditional& conditional, XBlock& branch, size_t done, int32_t raised);
    // What Calculate does when not debugging: the statements, then the block's position and value.
    // False when a statement raised a flag.
    bool runWhole()
    {
        if (!runStatements()) [[unlikely]]
            return false;
        endRun();
        return true;
    }
    // What Calculate does after the statements ran without a flag: the block's position and value.
    void endRun()
    {
        markPosition();
        if (!value()) [[unlikely]]
            Expression::Calc();
    }
    XBlock* GetBlock() override { return this; }
    bool OwnIndent() const override { return true; }
    // The root block first asks the script functions, whose flags keep their last evaluation.
    Expression* LocateError(int32_t mask) override;
    // BEGIN, the structure types, the variables and the statements, END.
    void print(std::ostream& os) const override;

protected:
    explicit XBlock(int32_t kind) : Expression(kind) {}

private:
    // One statement of runStatements, but for a conditional (see runConditional); false when it
    // raised a flag, which the block then has.
    bool runStatement(Expression* statement);
    // A conditional of runStatements, with the branch chosen run here when it is a block (its
    // statements as runStatement runs them); false when it raised a flag, which the block then has.
    bool runConditional(XConditional& conditional);
    // The branch that conditional chose, from its statement first on, as runConditional runs it: the
    // conditional takes over the flags that a statement raises.
    static void runBranch(XConditional& conditional, XBlock& branch, size_t first);
    // endChain's steps, inline in runElseIf, where the chains of plain runs end.
    static void unwindChain(XConditional& conditional, XConditional& last);
    // runEachStatement from statement first on.
    bool runStatementsFrom(size_t first);
    // runEachStatement of the statements from first up to last (not included).
    using Statements = std::vector<Expression*>::const_iterator;
    bool runStatementsBetween(Statements first, Statements last);

    SymbolList<LexVar> scope_;
    SymbolList<LexFunc> functions_;
    SymbolList<LexStruct> structures_;
};
