#include "engine/functions/call.h"

#include <algorithm>
#include <ostream>
#include <unordered_set>
#include <utility>

#include "engine/functions/character_function.h"
#include "engine/functions/native_function.h"
#include "engine/functions/numeric_function.h"
#include "engine/functions/passed_numbers.h"
#include "engine/functions/read_only_parameters.h"
#include "engine/functions/recursion_budget.h"
#include "engine/functions/return_statement.h"
#include "engine/functions/stack_guard.h"
#include "engine/operators/numeric_form.h"
#include "engine/tree/value_assignment.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"
#include "engine/variables/variable_node.h"

using movalt::functions::ActivationFrames;
using movalt::functions::RecursionBudget;
using movalt::functions::Suspension;
using movalt::tree::Frame;
using movalt::values::ValueRef;

namespace {
// Counts the calls after which nodes other than those holding a jump may carry a flag that the
// activation running them did not see raised: a call from native code (or from the program's level),
// whose failure the native code may let pass, and a call whose callee ended through a failure, LOOP
// or EXIT, which its caller's nodes carry up to the loop or function that stops it.
uint32_t strayFlagSources = 0;
}  // namespace

void XCall::Calculate()
{
    // Each path has a stack frame of its own, which the others do without.
    if (Debug) [[unlikely]] {
        Expression::Calculate();
        return;
    }
    if (passingNumbers_ != PassingNumbers::Never) {
        performPassingNumbers();
        return;
    }
    if (found_ >= Found::OwnFunction) {
        performRecursive<RecursiveEntry::OwnCall>();
        return;
    }
    calculatePlainly();
}

void XCall::calculateOwnCall()
{
    if (passingNumbers_ == PassingNumbers::Never && found_ >= Found::OwnFunction) [[likely]] {
        performRecursive<RecursiveEntry::OwnCall>();
        return;
    }
    Calculate();
}

XCall::XCall(int32_t kind, XFunction* callee) : Expression(kind), callee_(callee) {}

XCall::~XCall() = default;

void XCall::Calc()
{
    perform();
}

[[gnu::always_inline]] inline bool XCall::performCharacter()
{
    return callee_->characterFormState != XFunction::CharacterFormState::None &&
           movalt::functions::CharacterFunction::perform(*this);
}

void XCall::perform()
{
    markPosition();
    XFunction* const function = callee_;
    if (function->active) {
        if (found_ == Found::Owner)
            performRecursive<RecursiveEntry::PerformFound>();
        else
            performRecursive<RecursiveEntry::Perform>();
        return;
    }
    // A numeric function computes on the machine stack, and a function that looks at a character
    // without its nodes, unless the debugger must see them. A function known to have no such form is
    // not asked again.
    if (!Debug) {
        const int32_t kind = function->GetKind();
        if (kind == FunctionKind) {
            if (function->numericFormState != XFunction::NumericFormState::None && performNumeric()) return;
            // The callee read again after the numeric form's call rather than kept across it, which
            // would cost every call a register saved.
            if (performCharacter()) return;
        } else if (kind == NativeKind) {
            if (!performDirect()) performNative();
            return;
        }
    }
    performInFrame();
}

namespace {

// The callee's body: a script function's without a call through the table (a native re-entered
// from its callback runs its callback again); a recursive activation's by the way its function
// says (see XFunction::recursiveRun).
template <bool Recursive>
[[gnu::always_inline]] inline void runCallee(XFunction& function)
{
    if (!Recursive) {
        if (function.GetKind() == Expression::FunctionKind) [[likely]]
            function.XFunction::Calculate();
        else
            function.Calculate();
        return;
    }
    const XFunction::RecursiveRun run = function.recursiveRun();
    if (run == XFunction::RecursiveRun::Body) [[likely]]
        function.XFunction::Calculate();
    else if (run == XFunction::RecursiveRun::BodyWithTail)
        function.calculateWithTail();
    else if (run == XFunction::RecursiveRun::BodyReturningOwnCall)
        function.calculateReturningOwnCall();
    else
        function.Calculate();
}

}  // namespace

// This call is where the activation of its own function now waits (a recursive call of that function
// finds it there); a call outside any function may leave flags that no waiting activation clears.
[[gnu::always_inline]] inline XCall* XCall::waitHere(XFunction* caller)
{
    if (!caller) {
        ++strayFlagSources;
        return nullptr;
    }
    XCall* const callersWait = caller->suspendedAt;
    caller->suspendedAt = this;
    return callersWait;
}

[[gnu::always_inline]] inline void XCall::endCall(XFunction* caller, XCall* callersWait, int32_t outcome)
{
    if (caller) caller->suspendedAt = callersWait;
    if (outcome) flags = outcome;
    if (outcome & ~ReturnFlag) [[unlikely]]
        ++strayFlagSources;
    flags &= ~ReturnFlag;
}

// Apart from perform, whose forms above then run without this path's stack frame.
[[gnu::noinline]] void XCall::performInFrame()
{
    XFunction* const function = callee_;
    ActivationFrames& frames = function->frames();
    if (!frames.laidOut()) [[unlikely]]
        function->layOutFrame();
    XFunction* const caller = owner();
    XCall* const callersWait = waitHere(caller);
    // A call that would not fit fails before anything is bound.
    if (!movalt::functions::callStackHasRoom()) [[unlikely]] {
        if (caller) caller->suspendedAt = callersWait;
        fail("Recursion stack overflow!");
        return;
    }
    Expression* const callersParent = function->parent();
    // The first activation runs in the function's own frame.
    const Frame frame = frames.current();
    ReferenceMarks byReference;
    bind(frame, byReference);
    function->setParent(this);
    function->active = true;

    runCallee<false>(*function);
    const int32_t outcome = function->flags;

    unbind(frame, byReference);
    if (!takeOwnResult(frame[0])) takeResult(frame[0], false);
    function->setParent(callersParent);
    function->active = false;
    endCall(caller, callersWait, outcome);
}

// Apart from perform, as performInFrame.
template <XCall::RecursiveEntry Entry>
[[gnu::noinline]] void XCall::performRecursive()
{
    constexpr bool ownCall = Entry == RecursiveEntry::OwnCall;
    if (ownCall) {
        if (!evaluateOwnCallArguments()) return;
        // Only a run of its function evaluates a call in that function's tree; the general path
        // answers for anything else.
        if (!callee_->active) [[unlikely]] {
            perform();
            return;
        }
    }
    XFunction* const function = callee_;
    ActivationFrames& frames = function->frames();
    // The number passed is computed where the evaluation of the arguments would have ended, before
    // anything here can fail; the debugger's evaluation has evaluated the argument's node instead.
    XAr2::Numeric passed;
    bool passing = false;
    if (Entry != RecursiveEntry::PerformFound && found_ == Found::OwnFunctionPassingNumber && !Debug) {
        passing = computePassedNumber(frames.current(), passed);
        if (passing)
            passedArgument().flags = 0;
        else if (!evaluatePassedArgument())
            return;
    }
    // The waiting activation is found after this, since a call of the callee's own function waits
    // here.
    XFunction* const caller = ownCall ? function : Entry == RecursiveEntry::Perform ? owner() : owner_;
    // An own call's caller is its callee, whose wait here only the inner activation could read, and
    // that one runs with no wait: the wait is not written, only put back at the end.
    XCall* const callersWait = ownCall ? function->suspendedAt : waitHere(caller);
    XCall* const innerWait = ownCall ? this : function->suspendedAt;
    const Suspension& waiting = innerWait ? innerWait->suspension() : function->suspension();
    RecursionBudget& budget = RecursionBudget::engine();
    // A call that would not fit fails before anything is bound.
    if (!movalt::functions::callStackHasRoom() || !budget.hasRoom(waiting.heldValues)) [[unlikely]] {
        if (caller) caller->suspendedAt = callersWait;
        markPosition();
        fail("Recursion stack overflow!");
        return;
    }
    Expression* const callersParent = function->parent();
    // A recursive activation runs in a frame of its own.
    const Frame outer = frames.current();
    const Frame frame = frames.push();
    ReferenceMarks byReference;
    if (ownCall && sharedTexts_) {
        bindOwnArguments(frame, byReference, passing);
        if (passing) bindPassedNumber(frame, frames.shadowOffset(), count() - 1, passed);
    } else if (passing) {
        // The passed argument is the last, and the callee has a parameter for each argument.
        const int32_t last = count() - 1;
        bindFirst(frame, byReference, last);
        bindPassedNumber(frame, frames.shadowOffset(), last, passed);
    } else {
        bind(frame, byReference);
    }
    budget.take(waiting.heldValues);
    function->suspendedAt = nullptr;
    if (Debug) [[unlikely]]
        frames.copyNodeValues(outer, frame);
    frames.enter(frame);
    function->setParent(this);
    const uint32_t strayBefore = strayFlagSources;

    runCallee<true>(*function);
    const int32_t outcome = function->flags;

    // The waiting activation goes on from where it was: its frame is the running one again (this
    // node's value is there when the function calls itself here), and the flags that the inner
    // activation left on the nodes still running are not its.
    frames.enter(outer);
    if (!ownCall) function->suspendedAt = innerWait;
    // Read once: nothing from here on runs a script that could start or end debugging.
    const bool debugging = Debug != 0;
    // Of the nodes still running only those holding a jump can carry a flag, unless the inner
    // activation ended otherwise than by RETURN or the end of its body, or made such a call. An own
    // call evaluated on a plain run, whose RETURN and body do not read their flags first, leaves
    // them as they are.
    const bool onlyJumpHolders = !debugging && !(outcome & ~ReturnFlag) && strayFlagSources == strayBefore;
    if (!ownCall || !onlyJumpHolders || !waiting.returnsFromBody) waiting.clearFlags(onlyJumpHolders);
    // The debugger's trace shows a node's last value, whichever activation gave it.
    if (debugging) [[unlikely]]
        frames.carryNodeValues(frame, waiting.heldSlots);
    unbind(frame, byReference);
    if (ownCall)
        takeScriptResult(frame[0], !debugging);
    else
        takeResult(frame[0], !debugging);
    frames.pop(!debugging);
    budget.giveBack(waiting.heldValues);
    function->setParent(callersParent);
    endCall(caller, callersWait, outcome);
}

// Apart from perform, which then keeps the lean stack frame of the other calls; the form's call is the
// tail of this one.
[[gnu::noinline]] bool XCall::performNumeric()
{
    using movalt::functions::NumericFunction;
    // A form already made is read in place: every call of a numeric function comes here.
    const NumericFunction* form = callee_->numericFormState == XFunction::NumericFormState::Known
                                      ? callee_->numericForm.get()
                                      : NumericFunction::of(*callee_);
    return form && count() == form->parameterCount() && form->perform(*this);
}

template <bool Writing>
[[gnu::always_inline]] inline bool XCall::passNumbersTo(const movalt::functions::NumericFunction& form,
                                                        XAr2::Numeric& result)
{
    using movalt::functions::NumericFunction;
    // A look up from the work is the nodes' to take, as is a call of a function that runs already.
    if (!callee_->active && !movalt::debugger::needsAttention()) {
        const NumericFunction::Passing passing = Writing
                                                     ? form.performWritingWithNumbers(*this, *passedNumbers_, result)
                                                     : form.performWithNumbers(*this, *passedNumbers_, result);
        if (passing == NumericFunction::Passing::Performed) [[likely]]
            return true;
        if (passing == NumericFunction::Passing::Unfinished) {
            performWithoutNumericForm();
            return false;
        }
        passingNumbers_ = PassingNumbers::Never;
    }
    calculateByNodes();
    return false;
}

// Inline in both its callers: each is the whole path of its calls.
[[gnu::always_inline]] inline bool XCall::passNumbers(XAr2::Numeric& result)
{
    XFunction* const function = callee_;
    if (passingNumbers_ == PassingNumbers::Yes &&
        function->numericFormState == XFunction::NumericFormState::Known) [[likely]]
        return passNumbersTo<false>(*function->numericForm, result);
    if (passingNumbers_ == PassingNumbers::Writing) return passWrittenNumbers(result);
    if (passingNumbers_ != PassingNumbers::Never) choosePassingNumbers();
    calculateByNodes();
    return false;
}

// passNumbers' steps for a callee whose form writes its parameters, apart from passNumbers, whose
// other calls pay nothing for them.
[[gnu::noinline]] bool XCall::passWrittenNumbers(XAr2::Numeric& result)
{
    if (callee_->numericFormState == XFunction::NumericFormState::Known)
        return passNumbersTo<true>(*callee_->numericForm, result);
    passingNumbers_ = PassingNumbers::Never;
    calculateByNodes();
    return false;
}

[[gnu::noinline]] void XCall::performPassingNumbers()
{
    XAr2::Numeric result;
    // A procedure's call is a statement, whose value nothing reads.
    if (passNumbers(result) && !callee_->isProcedure()) keepNumber(result);
}

bool XCall::calculateNumber(XAr2::Numeric& result)
{
    return passNumbers(result);
}

void XCall::keepNumber(const XAr2::Numeric& result)
{
    movalt::operators::storeNumeric(valueRef(), result);
}

void XCall::choosePassingNumbers()
{
    // The callee's form is found at the nodes' first call, and a known form is only ever given up. A
    // call of a function that runs already (a recursion) would not pass numbers, and another path
    // (a text call) may have left that function's form unknown.
    const XFunction::NumericFormState state = callee_->numericFormState;
    if (passingNumbers_ == PassingNumbers::Yes || state == XFunction::NumericFormState::None || callee_->active ||
        !mayPassNumbers())
        passingNumbers_ = PassingNumbers::Never;
    else if (state == XFunction::NumericFormState::Known) {
        const movalt::functions::NumericFunction& form = *callee_->numericForm;
        passingNumbers_ = !form.takesNumbers()       ? PassingNumbers::Never
                          : form.writesParameters() ? PassingNumbers::Writing
                                                    : PassingNumbers::Yes;
    }
}

[[gnu::noinline]] void XCall::calculateByNodes()
{
    calculateAs(*this);
}

[[gnu::noinline]] void XCall::calculatePlainly()
{
    if (calculateChildren()) perform();
}

void XCall::performWithoutNumericForm()
{
    if (!calculateChildren()) return;
    markPosition();
    if (!performCharacter()) performInFrame();
}

bool XCall::mayPassNumbers()
{
    if (GetKind() != CallKind || callee_->GetKind() != FunctionKind || count() != callee_->parameterCount() ||
        count() > movalt::functions::NumericFunction::mostParameters)
        return false;
    if (!passedNumbers_) passedNumbers_ = movalt::functions::PassedNumbers::of(*this);
    return passedNumbers_ != nullptr;
}

[[gnu::noinline]] XFunction* XCall::findOwner()
{
    owner_ = parent() ? parent()->GetFunction() : nullptr;
    found_ = Found::Owner;
    if (owner_ && owner_ == callee_ && GetKind() == CallKind) {
        found_ = Found::OwnFunction;
        lookForPassedNumber();
        findSharedTexts();
        evaluatesNoArgumentNode_ = count() == 0 || (count() == 1 && found_ == Found::OwnFunctionPassingNumber);
    }
    return owner_;
}

void XCall::lookForPassedNumber()
{
    // Only arithmetic: its Numbers and Reals have neither name nor flag, which the copy into the
    // parameter would carry. The callee runs, so its frame is laid out for the form.
    const int32_t last = count() - 1;
    if (last < 0 || last >= callee_->parameterCount() || child(last)->GetKind() != BinaryKind) return;
    Expression& argument = *child(last);
    passedForm_ = XAr2::formOf(argument);
    if (!passedForm_) return;
    found_ = Found::OwnFunctionPassingNumber;
    argument.leaveEvaluationToParent();
    const auto& arithmetic = static_cast<const XAr2&>(argument);
    const XVariable* local = XVariable::plainRead(*arithmetic.child(0));
    const Expression& constant = *arithmetic.child(1);
    const CType* step = constant.value();
    if ((arithmetic.op() == '+' || arithmetic.op() == '-') && local &&
        local->variableSlot().frame() == callee_->frames().running() && constant.GetKind() == ImmediateKind && step &&
        step->TypeCode() == CType::NumberCode) {
        const int32_t number = static_cast<const CLong*>(step)->value();
        steppedLocal_ = local->variableSlot().index();
        step_ = arithmetic.op() == '+' ? number : movalt::platform::subInt32(0, number);
    }
}

// Inline in performRecursive: a call passing a number computes it at every activation.
[[gnu::always_inline]] inline bool XCall::computePassedNumber(Frame frame, XAr2::Numeric& passed) const
{
    if (steppedLocal_ >= 0) {
        const CType* v = frame[steppedLocal_].get();
        if (v && v->TypeCode() == CType::NumberCode) [[likely]] {
            passed.real = false;
            passed.number = movalt::platform::addInt32(static_cast<const CLong*>(v)->value(), step_);
            return true;
        }
    }
    return passedForm_->evaluate(frame, passed);
}

// Inline in performRecursive: every own call starts here.
[[gnu::always_inline]] inline bool XCall::evaluateOwnCallArguments()
{
    // Where no argument's node runs, nothing moves the position between the marks that the general
    // evaluation makes before and after the arguments, unless a host's turn is due where the
    // passed argument would have been evaluated: the general evaluation then takes it. Nor can
    // anything read the call's position before the callee marks its own, but for the look for room
    // on the stack, which marks it where it fails.
    if (evaluatesNoArgumentNode_ && !movalt::debugger::needsAttention()) [[likely]] {
        flags = 0;
        return true;
    }
    if (!calculateChildren()) return false;
    markPosition();
    return true;
}

bool XCall::evaluatePassedArgument()
{
    Expression& argument = passedArgument();
    argument.Calculate();
    if (argument.flags) {
        flags = argument.flags;
        if (Expression* above = parent()) above->flags |= flags;
        return false;
    }
    // Errors from here on are the call's.
    markPosition();
    return true;
}

// Inline in performRecursive: a call passing a number binds it at every activation.
[[gnu::always_inline]] inline void XCall::bindPassedNumber(Frame frame, int32_t shadows, int32_t i,
                                                           const XAr2::Numeric& passed)
{
    const int32_t slot = XFunction::parameterSlot(i);
    ValueRef<CType>& parameter = frame[slot];
    if (parameter) [[unlikely]] {
        bindEvaluatedArgument(frame, i, shadows);
        return;
    }
    movalt::operators::storeNumericIntoEmpty(parameter, frame[slot + shadows], passed);
}

void XCall::bindEvaluatedArgument(Frame frame, int32_t i, int32_t shadows)
{
    passedArgument().Calculate();
    bindArgument(frame, i, shadows);
}

namespace {

// The nodes of function that are or enclose a RETURN, LOOP or EXIT: the statements whose flags are
// not errors.
std::unordered_set<const Expression*> jumpHoldersOf(XFunction& function)
{
    std::unordered_set<const Expression*> holders;
    function.Recursion(
        [&holders, &function](Expression& node) {
            const int32_t kind = node.GetKind();
            if (kind != Expression::ReturnKind && kind != Expression::LoopKind && kind != Expression::BreakKind &&
                !dynamic_cast<const XReturn*>(&node))
                return;
            // Up to the function, or to a node already marked with the nodes above it.
            const Expression* up = &node;
            while (up && holders.insert(up).second && up != &function) up = up->parent();
        },
        true);
    return holders;
}

}  // namespace

const Suspension& XCall::findSuspension()
{
    XFunction* function = owner();
    suspension_ = function->suspension();
    // The walk up from this call reaches the function, which is then among the running nodes once.
    suspension_.runningNodes = {this};
    Expression* node = this;
    while (node != function && node->parent()) {
        Expression* parent = node->parent();
        suspension_.runningNodes.push_back(parent);
        const auto& siblings = parent->children();
        const auto at = std::find(siblings.begin(), siblings.end(), node);
        // A block does not use its statements' values; an expression uses the operands it evaluated
        // before this one (all of them when this one is a part evaluated after its children).
        if (parent->GetKind() != BlockKind && parent->GetKind() != FunctionKind)
            for (auto sibling = siblings.begin(); sibling != at; ++sibling)
                if ((*sibling)->holdsValue()) {
                    ++suspension_.heldValues;
                    suspension_.runningNodes.push_back(*sibling);
                    if ((*sibling)->valueSlot().frame() == function->frames().running())
                        suspension_.heldSlots.push_back((*sibling)->valueSlot().index());
                }
        node = parent;
    }
    if (node != function) suspension_.runningNodes.push_back(function);
    const Expression* returned = parent();
    const Expression* body = returned ? returned->parent() : nullptr;
    suspension_.returnsFromBody = returned && returned->GetKind() == ReturnKind && returned->count() == 1 && body &&
                                  body->GetKind() == BlockKind && body->parent() == function;
    const std::unordered_set<const Expression*> holders = jumpHoldersOf(*function);
    std::vector<Expression*> jumpHolders;
    for (Expression* running : suspension_.runningNodes)
        if (holders.count(running)) jumpHolders.push_back(running);
    suspension_.holdJumps(std::move(jumpHolders));
    suspensionKnown_ = true;
    return suspension_;
}

inline bool XCall::bindArgument(Frame frame, int32_t i, int32_t shadows)
{
    Expression* argument = child(i);
    CType* v = argument->value();
    const int32_t slot = XFunction::parameterSlot(i);
    ValueRef<CType>& parameter = frame[slot];
    if (bindsByReference(*argument, v)) {
        argument->ByRef(1);
        parameter = ValueRef<CType>(v);
        return true;
    }
    if (parameter || !v) {
        movalt::tree::assignValue(parameter, v);
    } else {
        // A recursive activation's (or one let go by a call by reference).
        movalt::tree::assignIntoEmpty(parameter, frame[slot + shadows], *v);
    }
    return false;
}

void XCall::findSharedTexts()
{
    const uint64_t readOnly = movalt::functions::readOnlyParameters(*callee_);
    const int32_t pairs = std::min({count(), callee_->parameterCount(), 64});
    const auto readOf = [this](int32_t i) {
        const XVariable* read = XVariable::plainRead(*child(i));
        return read && read->variableSlot().frame() == callee_->frames().running() ? read : nullptr;
    };
    for (int32_t i = 0; i < pairs; ++i) {
        const XVariable* read = readOf(i);
        if (!(readOnly >> i & 1) || !read) continue;
        // The same variable passed to a parameter that may write it, by reference, would write the
        // shared String.
        bool written = false;
        for (int32_t k = 0; k < count(); ++k) {
            const XVariable* other = readOf(k);
            if (other && other->variable() == read->variable() && (k >= pairs || !(readOnly >> k & 1))) written = true;
        }
        if (written) continue;
        sharedTexts_ |= uint64_t{1} << i;
        sharedParameters_.resize(static_cast<size_t>(i) + 1, -1);
        const int32_t parameter = read->variableSlot().index() - XFunction::parameterSlot(0);
        if (parameter >= 0 && parameter < callee_->parameterCount()) sharedParameters_[static_cast<size_t>(i)] = parameter;
    }
}

// Inline in bindOwnArguments: it runs for each String passed so.
[[gnu::always_inline]] inline bool XCall::sharesText(int32_t i, const CType* v)
{
    if (!v || v->TypeCode() != CType::StringCode) return false;
    // A parameter of the waiting activation holds its caller's variable when that call passed it by
    // reference; anything the callee calls may write that variable. The call that runs an active
    // function is its parent.
    const int32_t parameter = sharedParameters_[static_cast<size_t>(i)];
    if (parameter < 0) return true;
    const Expression* const waitingCall = callee_->parent();
    return parameter >= waitingCall->count() ||
           const_cast<Expression*>(waitingCall->child(parameter))->ByRef(-1) <= 0;
}

// Inline in performRecursive, as bindFirst.
[[gnu::always_inline]] inline void XCall::bindOwnArguments(Frame frame, ReferenceMarks& byReference, bool passing)
{
    // The passed argument is the last, and the callee has a parameter for each argument.
    const int32_t pairs = passing ? count() - 1 : std::min(count(), callee_->parameterCount());
    const int32_t shadows = callee_->frames().shadowOffset();
    // The debugger sees each activation's own copies. Shifted a place per argument, the marks run
    // out after the first 64.
    uint64_t shared = Debug ? 0 : sharedTexts_;
    for (int32_t i = 0; i < pairs; ++i, shared >>= 1) {
        CType* const v = child(i)->value();
        if ((shared & 1) && sharesText(i, v)) {
            // Let go of as a parameter bound by reference is.
            frame[XFunction::parameterSlot(i)] = ValueRef<CType>(v);
            byReference.set(i);
        } else if (bindArgument(frame, i, shadows)) {
            byReference.set(i);
        }
    }
}

// Inline in its callers, as bind.
[[gnu::always_inline]] inline void XCall::bindFirst(Frame frame, ReferenceMarks& byReference, int32_t pairs)
{
    const int32_t shadows = callee_->frames().shadowOffset();
    for (int32_t i = 0; i < pairs; ++i)
        if (bindArgument(frame, i, shadows)) byReference.set(i);
}

inline void XCall::unbindArgument(Frame frame, int32_t i)
{
    ValueRef<CType>& parameter = frame[XFunction::parameterSlot(i)];
    Expression* argument = child(i);
    // A variable passed by reference takes what the function left in the parameter; an element
    // stays its container's. The variable is the caller's: in the caller's running frame.
    if (argument->GetKind() == VariableKind && argument->ByRef(-1) == 1 && parameter) {
        auto* variable = static_cast<XVariable*>(argument);
        // Most callees leave the parameter holding the variable's own value (an Array they
        // read, say): nothing to take then.
        if (variable->slot().get() != parameter.get()) variable->slot() = parameter;
        if (argument->value() != parameter.get()) argument->valueRef() = parameter;
    }
    parameter = nullptr;
}

void XCall::unbind(Frame frame, ReferenceMarks& byReference)
{
    byReference.takeEach([this, frame](int32_t i) { unbindArgument(frame, i); });
}

// Inline in its callers: every call ends here.
[[gnu::always_inline]] inline void XCall::takeResult(ValueRef<CType>& result, bool ending)
{
    ValueRef<CType>& own = valueRef();
    if (callee_->GetKind() == NativeKind && static_cast<XUserFunction*>(callee_)->handsOverResult() && result) {
        own = std::move(result);
        return;
    }
    takeScriptResult(result, ending);
}

// Inline in takeResult and performRecursive, as takeResult.
[[gnu::always_inline]] inline void XCall::takeScriptResult(ValueRef<CType>& result, bool ending)
{
    ValueRef<CType>& own = valueRef();
    CType* v = result.get();
    if (v && v->TypeCode() == CType::ControllerCode) {
        own = std::move(result);
        return;
    }
    // A frame that ends lets go of its result: a String, Array or vector may come over whole. The
    // String this call held before goes to the ended frame's result, which keeps it for the next
    // activation at that depth to build its result in (see XFunction::lendKeptString).
    if (ending)
        movalt::tree::assignTakingKeeping(own, result);
    else
        movalt::tree::assignValue(own, v);
}

// Inline in performInFrame as far as a result of another type or held elsewhere.
[[gnu::always_inline]] inline bool XCall::takeOwnResult(ValueRef<CType>& result)
{
    CType* v = result.get();
    if (!v || v->references() != 1) return false;
    const int32_t code = v->TypeCode();
    if (code == CType::StringCode) return takeOwnText(result);
    if (code == CType::FVectorCode || code == CType::IVectorCode) return takeOwnVector(result);
    if (code != CType::ArrayCode || !XFunction::plainRun() || !callee_->endsAtReturn()) return false;
    movalt::tree::assignTakingElements(valueRef(), static_cast<CArray&>(*v));
    return true;
}

bool XCall::takeOwnText(ValueRef<CType>& result)
{
    // Two texts of one size without name or flag, each held alone, differ in their bytes only: the
    // copy would leave this call's value as the result's String is, and whatever a RETURN puts in
    // the one the frame keeps, it would put in the other.
    ValueRef<CType>& own = valueRef();
    const CType* mine = own.get();
    const CType* v = result.get();
    if (!mine || mine->TypeCode() != CType::StringCode || mine->references() != 1) return false;
    const auto& text = static_cast<const CString&>(*mine);
    const auto& source = static_cast<const CString&>(*v);
    if (text.length() != source.length() || !text.isText() || !source.isText() || mine->GetFlag() ||
        v->GetFlag() || mine->GetVarName() || v->GetVarName() || !XFunction::plainRun() || !callee_->endsAtReturn())
        return false;
    own.swap(result);
    return true;
}

bool XCall::takeOwnVector(ValueRef<CType>& result)
{
    // As takeOwnText: two vectors of one type and size, with one name and flag, each held alone,
    // differ in their elements only, which the copy would write from the one into the other.
    ValueRef<CType>& own = valueRef();
    const CType* mine = own.get();
    const CType* v = result.get();
    if (!mine || mine->TypeCode() != v->TypeCode() || mine->references() != 1 || mine->size() != v->size() ||
        !mine->hasName(v->internedName()) || mine->GetFlag() != v->GetFlag() || !XFunction::plainRun() ||
        !callee_->endsAtReturn())
        return false;
    own.swap(result);
    return true;
}

void XCall::Link()
{
    if (!callee_) return;
    if (!callee_->IsDefined()) {
        callee_->mark(Undefined, *this);
        return;
    }
    if (count() > callee_->parameterCount()) {
        markPosition();
        callee_->mark(TooManyArguments, *this);
    }
    if (count() < callee_->parameterCount() && callee_->GetKind() == NativeKind)
        static_cast<XUserFunction*>(callee_)->noteCallPassingFewer();
}

Expression* XCall::LocateError(int32_t mask)
{
    Expression* found = Expression::LocateError(mask);
    if (found != this || !callee_) return found;
    Expression* inCallee = callee_->LocateError(mask);
    return inCallee ? inCallee : this;
}

void XCall::printArguments(std::ostream& os) const
{
    os << '(';
    for (int32_t i = 0; i < count(); ++i) {
        if (i > 0) os << ',';
        if (const_cast<Expression*>(child(i))->ByRef(-1) > 0) os << '*';
        child(i)->print(os);
    }
    os << ')';
}

void XCall::print(std::ostream& os) const
{
    if (callee_) os << callee_->name();
    printArguments(os);
}

namespace {

// After a plain run's call of a native that no call reads a left argument of (see
// XUserFunction::readsLeftArguments), an argument that read a variable's String lets go of it, and
// a parameter holding a copy of a String lets go of the bytes it shares: nothing reads them again,
// and were they kept, the variable's String would be copied at its next change in place
// (line := line + x, say), which would cost time in proportion to its length at every round.
// A plain read's value is its variable's own.
void letGoOfRead(Expression& argument)
{
    if (argument.GetKind() == Expression::VariableKind && argument.count() == 0) argument.valueRef() = nullptr;
}

}  // namespace

// A native has one frame, which holds its parameters and its result from call to call, and no nodes
// of its own that could wait for a call: none of a script activation's bookkeeping (the recursion
// budget, a frame pushed for it, the flags of waiting nodes) applies. A native whose callback calls
// back into scripts may be called again from there: that call finds it active and takes the general
// path.
void XCall::performNative()
{
    auto* const native = static_cast<XUserFunction*>(callee_);
    if (!movalt::functions::callStackHasRoom()) [[unlikely]] {
        fail("Recursion stack overflow!");
        return;
    }
    // A callback that calls the function holding this call finds that function's activation
    // waiting here.
    XFunction* const caller = owner();
    XCall* const callersWait = caller ? caller->suspendedAt : nullptr;
    if (caller) caller->suspendedAt = this;
    const Frame frame = native->frames().current();
    ReferenceMarks byReference;
    bind(frame, byReference);
    Expression* const callersParent = native->parent();
    native->setParent(this);
    native->active = true;

    native->XUserFunction::Calculate();
    const int32_t outcome = native->flags;

    unbind(frame, byReference);
    takeResult(frame[0], false);
    if (!outcome && !native->readsLeftArguments()) {
        // A String parameter is a copy of a String argument; one passed by reference is let go of.
        const int32_t pairs = std::min(count(), native->parameterCount());
        for (int32_t i = 0; i < pairs; ++i) {
            CType* const parameter = frame[XFunction::parameterSlot(i)].get();
            if (!parameter || parameter->TypeCode() != CType::StringCode) continue;
            if (parameter->references() == 1) static_cast<CString*>(parameter)->letGoOfSharedBytes();
            letGoOfRead(*child(i));
        }
    }
    native->setParent(callersParent);
    native->active = false;
    if (caller) caller->suspendedAt = callersWait;
    if (outcome) flags = outcome;
    flags &= ~ReturnFlag;
}

// A direct form reads the arguments where they lie. Where a later call may read what this one left
// in a parameter, a native of one argument binds it and lets go of it as for the callback, so the
// parameter is left as any call leaves it (a copy, or nothing after a shared or by-reference
// argument), and a native of several takes the general path. An argument's node keeps the mark of a
// shared value bound by reference, as for the callback.
bool XCall::performDirect()
{
    auto* const native = static_cast<XUserFunction*>(callee_);
    const int32_t passed = count();
    if (const XUserFunction::Direct direct = native->direct()) {
        if (passed != 1) return false;
        Expression& argument = *child(0);
        CType* const v = argument.value();
        if (!v) return false;
        if (native->readsLeftArguments()) {
            const ActivationFrames& frames = native->frames();
            const Frame frame = frames.current();
            const bool byReference = bindArgument(frame, 0, frames.shadowOffset());
            const bool done = direct(*native, *frame[XFunction::parameterSlot(0)], valueRef());
            if (byReference) unbindArgument(frame, 0);
            if (!done) return false;
        } else {
            if (bindsByReference(argument, v)) argument.ByRef(1);
            if (!direct(*native, *v, valueRef())) return false;
            if (v->TypeCode() == CType::StringCode) letGoOfRead(argument);
        }
    } else {
        const XUserFunction::DirectOfSeveral several = native->directOfSeveral();
        if (!several || native->readsLeftArguments() || passed != native->parameterCount() ||
            passed > movalt::functions::mostDirectArguments)
            return false;
        const CType* arguments[movalt::functions::mostDirectArguments] = {};
        for (int32_t i = 0; i < passed; ++i)
            if (!(arguments[i] = child(i)->value())) return false;
        if (!several(*native, arguments, valueRef())) return false;
        for (int32_t i = 0; i < passed; ++i) {
            Expression& argument = *child(i);
            if (bindsByReference(argument, arguments[i])) argument.ByRef(1);
            if (arguments[i]->TypeCode() == CType::StringCode) letGoOfRead(argument);
        }
    }
    // Where a callback would have left the evaluation.
    native->markPosition();
    flags &= ~ReturnFlag;
    return true;
}
