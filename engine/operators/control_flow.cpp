/*
 * Runs and prints the program's conditionals, loops and jumps. A conditional's plain run tries a
 * compiled test of the condition, found once and kept in the node; when that gives no result, the
 * nodes are evaluated and Calc reads the child's Bool. When not debugging, a loop's Calc hands
 * counted loops to runCounted and others with a block body to runTested; otherwise it evaluates
 * the condition, body and step nodes itself. Jumps raise flags, which a conditional passes on and
 * a loop acts on.
 */
#include "engine/operators/control_flow.h"

#include <ostream>
#include <string>

#include "engine/operators/conditional_statement.h"
#include "engine/operators/comparison.h"
#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "engine/variables/block.h"
#include "engine/variables/numeric_pass.h"
#include "engine/variables/symbols.h"

namespace {

// The cast is unchecked: callers must first have seen BoolCode, as both Calc and takeCondition do.
bool isTrue(const CType& condition)
{
    return static_cast<const CBool&>(condition).value() != 0;
}

std::string nonBoolCondition(const CType* condition)
{
    return std::string("Wrong type for condition: ") + (condition ? condition->TypeName() : "Nil");
}

}  // namespace

XConditional::XConditional(Expression* condition, Expression* thenPart, Expression* elsePart)
    : Expression(ConditionalKind), then_(thenPart), else_(elsePart)
{
    Add(condition);
    // Adopted, not added: the children are evaluated before Calc, and neither branch may run until
    // the condition is known.
    Adopt(then_);
    Adopt(else_);
    if (then_ && then_->GetKind() == BlockKind) thenBlock_ = static_cast<XBlock*>(then_);
    if (else_ && else_->GetKind() == BlockKind) elseBlock_ = static_cast<XBlock*>(else_);
}

void XConditional::choose(bool condition)
{
    // A block runs as its Calculate would run it, without the dispatch.
    XBlock* block = condition ? thenBlock_ : elseBlock_;
    // While debugging, a block too goes through evaluate like any other part.
    if (block && !Debug) {
        if (!block->runWhole()) flags = block->flags;
        return;
    }
    Expression* part = condition ? then_ : else_;
    if (part && evaluate(part)) flags = part->flags;
}

void XConditional::Calculate()
{
    if (Debug) [[unlikely]] {
        calculateInTree();
        return;
    }
    // A block runs as its Calculate would run it, without the dispatch; so does a chain of ELSE IFs,
    // out of line.
    XBlock* block = choosePlain();
    if (block && !block->runWhole()) flags = block->flags;
}

bool XConditional::testOutOfLine(bool& result)
{
    if (testKind_ == Test::Character) return test_.testCharacter(result);
    if (testKind_ == Test::TextPair) return pairTest_.testAroundTexts(result);
    return findTest(result);
}

bool XConditional::findTest(bool& result)
{
    // The plain pair is set before any decision is returned, since choosePlain reads it right
    // afterwards.
    const auto plain = [](XBlock* block) { return block && !block->holdsOnlyConditional() ? block : nullptr; };
    plainThen_ = plain(thenBlock_);
    plainElse_ = plain(elseBlock_);
    // The order matters: the pair and constant tests are compiled from test_, so it comes first,
    // and the general Condition is left for what no narrower test takes. For example, x < 0 with x
    // a local ends as Constant, x * 0.5 > 2 as Expression.
    testKind_ = !test_.compile(*child(0))        ? Test::None
                : pairTest_.compile(test_)      ? (pairTest_.comparesTexts() ? Test::TextPair : Test::Pair)
                : test_.character               ? Test::Character
                : !constantTest_.compile(test_) ? Test::Condition
                : constantTest_.comparesLocal() ? Test::Constant
                                                : Test::Expression;
    // This cannot come back here: testKind_ is no longer Unknown.
    return testPlain(result);
}

// Out of line: the numeric path stays small.
[[gnu::noinline]] void XConditional::calculateInTree()
{
    calculateAs(*this);
}

void XConditional::Calc()
{
    markPosition();
    const CType* condition = child(0)->value();
    // On a missing or non-Bool value neither branch runs.
    if (!condition || condition->TypeCode() != CType::BoolCode) {
        // The condition is named so that the failure does not pass unnoticed.
        fail(nonBoolCondition(condition).c_str());
        return;
    }
    takeValue(condition);
    choose(isTrue(*condition));
}

// The branches are not children, so they are walked here explicitly; the second order exactly
// mirrors the first.
void XConditional::Recursion(const std::function<void(Expression&)>& visit, bool preorder)
{
    if (preorder) {
        if (else_) else_->Recursion(visit, true);
        if (then_) then_->Recursion(visit, true);
        Expression::Recursion(visit, true);
    } else {
        Expression::Recursion(visit, false);
        if (then_) then_->Recursion(visit, false);
        if (else_) else_->Recursion(visit, false);
    }
}

void XConditional::print(std::ostream& os) const
{
    const auto printPart = [&os](const Expression* part) {
        // A part that indents itself, such as a nested IF, would otherwise be indented twice.
        if (!part->OwnIndent()) part->Space(os);
        part->print(os);
        os << ";\r\n";
    };
    Space(os);
    os << "IF ";
    child(0)->print(os);
    os << " THEN\r\n";
    if (then_) printPart(then_);
    if (else_) {
        Space(os);
        os << "ELSE\r\n";
        printPart(else_);
    }
    Space(os);
    os << "END";
}

XWhile::XWhile(Expression* condition, Expression* body, Expression* step, const Var* counter)
    : Expression(WhileKind), condition_(condition), body_(body), step_(step), counter_(counter)
{
    Adopt(condition_);
    Adopt(body_);
    Adopt(step_);
    if (body_ && body_->GetKind() == BlockKind) bodyBlock_ = static_cast<XBlock*>(body_);
    // The counted loop's condition is counter <= end, its step counter := counter + increment with
    // the increment a Number.
    if (counter_) {
        // For i <= 10 with the step i := i + 2, end_ is the node of 10 and increment_ is 2. The
        // increment is read without being evaluated, so its node must already hold its Number.
        end_ = condition_->child(1);
        increment_ = static_cast<const CLong*>(step_->child(0)->child(1)->value())->value();
        counterName_ = CType::internName(counter_->name().c_str());
    }
}

// Defined where NumericPass is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
XWhile::~XWhile() = default;

// Goes straight to Calc, because the condition is evaluated anew before each pass, not once
// beforehand.
void XWhile::Calculate()
{
    flags = 0;
    Calc();
}

void XWhile::Calc()
{
    markPosition();
    if (!condition_) {
        failSilently();
        return;
    }
    if (counter_ && !Debug) {
        runCounted();
        return;
    }
    if (bodyBlock_ && !Debug) {
        runTested();
        return;
    }
    // With a counter starting at 1, an end of 3 and an increment of 1, the tests see 1, 2, 3 and
    // 4: three passes run, and the counter is left at 4.
    for (;;) {
        bool going = false;
        if (!testCondition(going) || !going) return;
        if (!runBody(false)) return;
        if (step_ && (evaluate(step_) & RunTimeError)) {
            failSilently();
            return;
        }
    }
}

bool XWhile::stepByNode()
{
    if (!(evaluate(step_) & RunTimeError)) return true;
    failSilently();
    return false;
}

void XWhile::setCondition(bool going)
{
    // The loop's value is its last condition, as the condition node would have given it.
    movalt::values::ValueRef<CType>& own = valueRef();
    // Changed in place only while this node is the Bool's sole holder; any other holder would see
    // its value change too.
    if (own && own->TypeCode() == CType::BoolCode && own->references() == 1)
        static_cast<CBool&>(*own).setValue(going ? 1 : 0);
    else
        own = movalt::values::makeValue<CBool>(going ? 1 : 0);
}

// Sets result only when it returns true. An error or a missing value fails silently; a value of
// another type fails with a message naming that type.
bool XWhile::takeCondition(bool& result)
{
    const CType* condition = condition_->value();
    if ((condition_->flags & RunTimeError) || !condition) {
        failSilently();
        return false;
    }
    flags = 0;
    takeValue(condition);
    if (condition->TypeCode() != CType::BoolCode) {
        // Nodes run since Calc marked the loop may have marked positions of their own, so it is
        // marked again before the failure.
        markPosition();
        fail(nonBoolCondition(condition).c_str());
        return false;
    }
    result = isTrue(*condition);
    return true;
}

bool XWhile::testCondition(bool& result)
{
    condition_->Calculate();
    return takeCondition(result);
}

void XWhile::Recursion(const std::function<void(Expression&)>& visit, bool preorder)
{
    if (preorder) {
        if (body_) body_->Recursion(visit, true);
        if (step_) step_->Recursion(visit, true);
        condition_->Recursion(visit, true);
        Expression::Recursion(visit, true);
    } else {
        Expression::Recursion(visit, false);
        condition_->Recursion(visit, false);
        if (step_) step_->Recursion(visit, false);
        if (body_) body_->Recursion(visit, false);
    }
}

void XWhile::print(std::ostream& os) const
{
    Space(os);
    // A counted loop prints like FOR i CYCLE TO 10 STEP 2 DO, its end and increment taken from the
    // condition and step nodes.
    if (counter_) {
        // The counted loop: counter <= end, stepped by counter := counter + increment.
        os << "FOR " << counter_->name() << " CYCLE TO ";
        condition_->child(1)->print(os);
        os << " STEP ";
        step_->child(0)->child(1)->print(os);
    } else {
        os << "WHILE ";
        condition_->print(os);
    }
    os << " DO\r\n";
    if (body_) {
        if (!body_->OwnIndent()) body_->Space(os);
        body_->print(os);
        os << ";\r\n";
    }
    Space(os);
    os << "END";
}

void XJump::Calc()
{
    markPosition();
    movalt::values::ValueRef<CType>& own = valueRef();
    // The Bool is made at the first run and kept; the flag is set at each run, and goesOnAfterBody
    // reads it: ExitFlag ends the loop, LoopFlag does not.
    if (!own) own = movalt::values::makeValue<CBool>(1);
    flags = flag_;
}

void XLoop::print(std::ostream& os) const
{
    os << "LOOP";
}

void XBreak::print(std::ostream& os) const
{
    os << "EXIT";
}
