#pragma once

// The work of a conditional when not debugging but for running the branch chosen, inline: Calculate
// runs it, and so does a block for each of its statements that is a conditional, without a call
// through the node's Calculate.

#include "engine/operators/control_flow.h"
#include "engine/values/cbool.h"
#include "engine/variables/block.h"

[[gnu::always_inline]] inline bool XConditional::testPlain(bool& result)
{
    return testKind_ == Test::Condition    ? test_.test(result)
           : testKind_ == Test::Constant   ? constantTest_.test(result)
           : testKind_ == Test::None       ? false
           : testKind_ == Test::Expression ? constantTest_.testForm(result)
           : testKind_ == Test::Pair       ? pairTest_.test(result)
                                           : testOutOfLine(result);
}

[[gnu::always_inline]] inline bool XConditional::decidePlain(bool& result)
{
    // Numeric comparisons give their result without a Bool being made (see numericCondition), by the
    // test found at the first run.
    if (!testPlain(result)) [[unlikely]] {
        calculateInTree();
        return false;
    }
    return takeDecision(result);
}

[[gnu::always_inline]] inline bool XConditional::takeDecision(bool result)
{
    flags = 0;
    child(0)->flags = 0;
    markPosition();
    if (movalt::debugger::needsAttention() && movalt::debugger::attend()) [[unlikely]] {
        flags = RunTimeError;
        if (parent()) parent()->flags |= flags;
        return false;
    }
    movalt::values::ValueRef<CType>& own = valueRef();
    if (own && own->TypeCode() == CType::BoolCode) [[likely]]
        static_cast<CBool&>(*own).setValue(result ? 1 : 0);
    else
        own = movalt::values::makeValue<CBool>(result ? 1 : 0);
    return true;
}

template <XBlock* XConditional::*ThenBlock, XBlock* XConditional::*ElseBlock>
[[gnu::always_inline]] inline XBlock* XConditional::chooseBetween()
{
    bool result;
    if (!decidePlain(result)) [[unlikely]]
        return nullptr;
    return chosen<ThenBlock, ElseBlock>(result);
}

template <XBlock* XConditional::*ThenBlock, XBlock* XConditional::*ElseBlock>
[[gnu::always_inline]] inline XBlock* XConditional::chosen(bool result)
{
    if (XBlock* block = result ? this->*ThenBlock : this->*ElseBlock) return block;
    if (Expression* part = result ? then_ : else_) runPart(*part);
    return nullptr;
}

inline void XConditional::runPart(Expression& part)
{
    // Only an ELSE IF chain is a block that choosePlain leaves here.
    if (part.GetKind() == BlockKind)
        XBlock::runElseIf(*this, static_cast<XBlock&>(part));
    else if (evaluate(&part))
        flags = part.flags;
}

[[gnu::always_inline]] inline XBlock* XConditional::chooseDecided(bool result)
{
    if (!takeDecision(result)) [[unlikely]]
        return nullptr;
    return chosen<&XConditional::thenBlock_, &XConditional::elseBlock_>(result);
}

[[gnu::always_inline]] inline XBlock* XConditional::choosePlain()
{
    return chooseBetween<&XConditional::plainThen_, &XConditional::plainElse_>();
}

[[gnu::always_inline]] inline XBlock* XConditional::chooseInChain()
{
    return chooseBetween<&XConditional::thenBlock_, &XConditional::elseBlock_>();
}
