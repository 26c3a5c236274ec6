#include "engine/operators/control_flow.h"

#include <ostream>
#include <string>

#include "engine/operators/arithmetic.h"
#include "engine/operators/conditional_statement.h"
#include "engine/operators/comparison.h"
#include "engine/operators/numeric_form.h"
#include "engine/values/cbool.h"
#include "engine/values/clong.h"
#include "engine/variables/block_statements.h"
#include "engine/variables/numeric_pass_run.h"
#include "engine/variables/symbols.h"
#include "platform/arithmetic.h"

namespace {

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
    Adopt(then_);
    Adopt(else_);
    if (then_ && then_->GetKind() == BlockKind) thenBlock_ = static_cast<XBlock*>(then_);
    if (else_ && else_->GetKind() == BlockKind) elseBlock_ = static_cast<XBlock*>(else_);
}

void XConditional::choose(bool condition)
{
    // A block runs as its Calculate would run it, without the dispatch.
    XBlock* block = condition ? thenBlock_ : elseBlock_;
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

void XConditional::runPart(Expression& part)
{
    // Only an ELSE IF chain is a block that choosePlain leaves here.
    if (part.GetKind() == BlockKind)
        XBlock::runElseIf(*this, static_cast<XBlock&>(part));
    else if (evaluate(&part))
        flags = part.flags;
}

bool XConditional::testOutOfLine(bool& result)
{
    if (testKind_ == Test::Character) return test_.testCharacter(result);
    return findTest(result);
}

bool XConditional::findTest(bool& result)
{
    const auto plain = [](XBlock* block) { return block && !block->holdsOnlyConditional() ? block : nullptr; };
    plainThen_ = plain(thenBlock_);
    plainElse_ = plain(elseBlock_);
    testKind_ = !test_.compile(*child(0))        ? Test::None
                : pairTest_.compile(test_)      ? Test::Pair
                : test_.character               ? Test::Character
                : !constantTest_.compile(test_) ? Test::Condition
                : constantTest_.comparesLocal() ? Test::Constant
                                                : Test::Expression;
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
    if (!condition || condition->TypeCode() != CType::BoolCode) {
        // The condition is named so that the failure does not pass unnoticed.
        fail(nonBoolCondition(condition).c_str());
        return;
    }
    takeValue(condition);
    choose(isTrue(*condition));
}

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
        end_ = condition_->child(1);
        increment_ = static_cast<const CLong*>(step_->child(0)->child(1)->value())->value();
        counterName_ = CType::internName(counter_->name().c_str());
    }
}

XWhile::~XWhile() = default;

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

[[gnu::always_inline]] inline CType* XWhile::stepNumber(movalt::values::ValueRef<CType>& counterSlot, int32_t increment,
                                                         const std::string* name)
{
    // counter := counter + increment, named as an assignment names it.
    CType* counter = counterSlot.get();
    if (!counter || counter->TypeCode() != CType::NumberCode) [[unlikely]]
        return nullptr;
    auto& number = static_cast<CLong&>(*counter);
    number.setValue(movalt::platform::addInt32(number.value(), increment));
    if (!counter->hasName(name)) [[unlikely]]
        counter->takeName(name);
    return counter;
}

bool XWhile::stepByNode()
{
    if (!(evaluate(step_) & RunTimeError)) return true;
    failSilently();
    return false;
}

[[gnu::always_inline]] inline bool XWhile::stepCounter(movalt::values::ValueRef<CType>& counterSlot, int32_t increment,
                                                        const std::string* name)
{
    return stepNumber(counterSlot, increment, name) || stepByNode();
}

bool XWhile::runBody(bool fast)
{
    if (!body_) return true;
    // Between a counted loop's passes nothing reads the position or the block's value: the block's
    // statements run without the block's own steps.
    if (fast && bodyBlock_)
        bodyBlock_->runStatements();
    else
        body_->Calculate();
    return goesOnAfterBody();
}

void XWhile::runCounted()
{
    // What the loop works with stays in locals: the body may change anything behind the members.
    movalt::values::ValueRef<CType>& counterSlot = counter_->value();
    Expression* const end = end_;
    const int32_t increment = increment_;
    const std::string* const name = counterName_;
    // A pass looks up from its work at least once: after each statement of the body, else here.
    const bool looksUp = !bodyBlock_ || bodyBlock_->count() == 0;
    // An end written as a Number is read once.
    const CType* fixedEnd = end->GetKind() == ImmediateKind ? end->valueWithoutEvaluation() : nullptr;
    if (fixedEnd && fixedEnd->TypeCode() != CType::NumberCode) fixedEnd = nullptr;
    const int32_t fixedLast = fixedEnd ? static_cast<const CLong*>(fixedEnd)->value() : 0;
    // An end computed by arithmetic (n - 1) is had by its form, found once here rather than at each
    // test (an end without one, SizeOf(a) - 1, is left to the condition node at once); the form
    // reads the end's values in the frame that runs the loop.
    const movalt::operators::NumericForm* endForm = fixedEnd ? nullptr : XAr2::formOf(*end);
    const bool endReadDirectly = !endForm && (end->GetKind() == VariableKind || end->GetKind() == ImmediateKind);
    const movalt::tree::Frame* endFrame = end->valueSlot().frame();
    if (!looksUp && fixedEnd &&
        countToEnd<false>(passesOf(counterSlot), counterSlot, fixedLast, nullptr, nullptr))
        return;
    if (!looksUp && endForm && countToEnd<true>(passesOf(counterSlot), counterSlot, 0, endForm, *endFrame))
        return;
    for (;;) {
        // The test: counter <= end on Numbers had without evaluating nodes, else the condition node.
        CType* counter = counterSlot.get();
        int32_t last = fixedLast;
        bool counted = counter && counter->TypeCode() == CType::NumberCode;
        bool decided = false;
        if (counted && !fixedEnd) {
            const CType* endValue = end->valueWithoutEvaluation();
            if (endValue && endValue->TypeCode() == CType::NumberCode) {
                last = static_cast<const CLong*>(endValue)->value();
            } else {
                XAr2::Numeric numeric;
                counted = (endForm ? endForm->evaluate(*endFrame, numeric)
                                   : endReadDirectly && XAr2::numericOperand(*end, numeric)) &&
                          !numeric.real;
                last = numeric.number;
            }
        }
        if (counted) {
            if (looksUp && movalt::debugger::needsAttention() && movalt::debugger::attend()) [[unlikely]] {
                flags = RunTimeError;
                return;
            }
            flags = 0;
            if (static_cast<const CLong*>(counter)->value() > last) {
                setCondition(false);
                return;
            }
        } else {
            bool going = false;
            if (!decideCondition(going, decided)) return;
            if (!going) {
                if (decided) setCondition(false);
                return;
            }
        }
        if (!runBody(true)) {
            if (counted || decided) setCondition(true);
            return;
        }
        if (!stepCounter(counterSlot, increment, name)) {
            if (decided) setCondition(true);
            return;
        }
    }
}

void XWhile::findScan(const movalt::values::ValueRef<CType>& counterSlot)
{
    scanKind_ = increment_ == 1 && scan_.find(*bodyBlock_, end_, counterSlot) ? Scan::Yes : Scan::No;
}

template <bool Computed, XWhile::Passes P>
bool XWhile::countToEnd(movalt::values::ValueRef<CType>& counterSlot, int32_t last,
                        const movalt::operators::NumericForm* endForm, movalt::tree::Frame endFrame)
{
    // The passes of the commonest loops, with nothing but the counter and the end to look at between
    // the body's statements (each of which looks up from its work): what runCounted does for them, in
    // fewer steps.
    XBlock& body = *bodyBlock_;
    // A body that runs as a NumericPass leaves the position that errors name to be set before
    // anything else can read it: where the passes end here.
    const NumericPass* const plan = P == Passes::Planned ? numericPass_.get() : nullptr;
    NumericPass::Settled settled = 0;
    const Expression* marked = nullptr;
    const int32_t increment = increment_;
    const std::string* const name = counterName_;
    CType* counter = counterSlot.get();
    if (!counter || counter->TypeCode() != CType::NumberCode) [[unlikely]]
        return false;
    // The passes up to the last stop of a scan are known not to be quiet: they are not scanned.
    int32_t scanFrom = 0;
    for (;;) {
        if constexpr (Computed) {
            // The form only reads, so runCounted may compute the end again from this test.
            XAr2::Numeric end;
            if (!endForm->evaluate(endFrame, end) || end.real) [[unlikely]] {
                NumericPass::setPosition(marked);
                return false;
            }
            last = end.number;
        }
        flags = 0;
        const int32_t pass = static_cast<const CLong*>(counter)->value();
        if (pass > last) {
            NumericPass::setPosition(marked);
            setCondition(false);
            return true;
        }
        if constexpr (P == Passes::Scanned) {
            if (pass >= scanFrom) {
                // The quiet passes skipped leave what the last of them writes again, which runs;
                // and the position that they marked last.
                int32_t stop;
                const int32_t quiet = scan_.lastQuietPass(counterSlot, pass, last, stop);
                if (quiet != pass) {
                    stepNumber(counterSlot, quiet - pass, name);
                    scan_.conditional().markPosition();
                }
                scanFrom = stop + 1;
            }
        }
        bool ran;
        if constexpr (P == Passes::Planned)
            ran = plan->run<NumericPass::Conditions::Numbers>(body, *body.valueSlot().frame(), settled, marked);
        else
            ran = body.runEachStatement();
        if (!ran && !goesOnAfterBody()) [[unlikely]] {
            setCondition(true);
            return true;
        }
        // A Number stepped in place is still the counter's Number at the next test.
        counter = stepNumber(counterSlot, increment, name);
        if (!counter) [[unlikely]] {
            // The step's own node may put other values where the pass's statements had theirs.
            settled = 0;
            NumericPass::setPosition(marked);
            if (!stepByNode()) return true;
            counter = counterSlot.get();
            if (!counter || counter->TypeCode() != CType::NumberCode) return false;
        }
    }
}

const NumericPass* XWhile::numericPass()
{
    if (!numericPassFound_) {
        numericPass_ = NumericPass::compile(*bodyBlock_, counter_ ? NumericPass::Conditions::Numbers
                                                                  : NumericPass::Conditions::Characters);
        numericPassFound_ = true;
    }
    return numericPass_.get();
}

void XWhile::setCondition(bool going)
{
    // The loop's value is its last condition, as the condition node would have given it.
    movalt::values::ValueRef<CType>& own = valueRef();
    if (own && own->TypeCode() == CType::BoolCode && own->references() == 1)
        static_cast<CBool&>(*own).setValue(going ? 1 : 0);
    else
        own = movalt::values::makeValue<CBool>(going ? 1 : 0);
}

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
