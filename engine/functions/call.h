#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/functions/function.h"
#include "engine/operators/arithmetic.h"

namespace movalt::operators {
class NumericForm;
}
namespace movalt::functions {
class NumericFunction;
class PassedNumbers;
}

// A call of a script function or a native (the callee); its children are the argument expressions.
// Numbers, Reals, Bools, Strings and Dates are passed by copy unless the argument is a variable
// written with '*'; Arrays, vectors and Controllers are always shared with the caller. A parameter
// that took an argument by reference lets go of it when the call ends, and a variable passed with
// '*' takes the parameter's last value.
class XCall : public Expression {
public:
    explicit XCall(XFunction* callee) : XCall(CallKind, callee) {}
    ~XCall() override;

    XFunction* callee() const noexcept { return callee_; }

    void Calculate() override;
    // Calculate when not debugging of a call of the function that holds it, for the RETURN whose value
    // it is: straight to the own call's path once the call is known as one.
    void calculateOwnCall();
    // Calculate when not debugging, for an operator or an assignment that computes with the call's
    // Number or Real: true, with result, when the callee's numeric form performed the call passing
    // numbers (see performPassingNumbers), the call's value then not set: a caller that reads it
    // sets it first (keepNumber); false when the call was evaluated otherwise, its flags and value
    // then what Calculate leaves.
    bool calculateNumber(XAr2::Numeric& result);
    // The call's value holding result, as Calculate leaves it after a function's call gave result.
    void keepNumber(const XAr2::Numeric& result);
    // Whether the call is known never to pass numbers (its callee has no numeric form that takes
    // them, or an argument was no number): calculateNumber then always evaluates it by the nodes.
    bool neverPassesNumbers() const noexcept { return passingNumbers_ == PassingNumbers::Never; }
    void Calc() override;
    bool givesTemporary() const override { return true; }
    // Marks the callee: Undefined when it has no body, TooManyArguments when this call passes more
    // arguments than it has parameters. A call without callee yet is left alone.
    void Link() override;
    // The failing node inside the arguments, else inside the callee.
    Expression* LocateError(int32_t mask) override;
    // "name(a,*b)".
    void print(std::ostream& os) const override;
    // Whether argument, whose value is v, is passed by reference: written so, or marked so by an
    // earlier call, or a value that is always shared.
    static bool bindsByReference(Expression& argument, const CType* v)
    {
        const int32_t mark = argument.ByRef(-1);
        return mark > 0 || (mark == 0 && v && v->alwaysShared());
    }

protected:
    XCall(int32_t kind, XFunction* callee);

    // The call itself, once the arguments are evaluated.
    void perform();
    void printArguments(std::ostream& os) const;

    XFunction* callee_;

private:
    // The activation of the function whose tree holds this call, waiting here for a recursive call of
    // itself.
    const movalt::functions::Suspension& suspension() { return suspensionKnown_ ? suspension_ : findSuspension(); }
    const movalt::functions::Suspension& findSuspension();
    // The general path of perform while no call of the callee runs: the callee runs its nodes (a
    // native its callback) in its own frame.
    void performInFrame();
    // Where performRecursive is entered from: perform, for a call that may pass a number or whose
    // owner is not known yet; perform, for a call whose owner is known and which passes no number;
    // or Calculate, for a call of its own function (see Found), which evaluates its arguments there
    // as calculateAs would and then needs neither the dispatch of Calc and perform nor a look for
    // the activation waiting for it: its own.
    enum class RecursiveEntry : uint8_t { Perform, PerformFound, OwnCall };
    // The call of a callee that runs already, in a frame pushed for the new activation.
    template <RecursiveEntry Entry>
    void performRecursive();
    // A call of the function that holds it, which always finds its callee running, passes its last
    // argument as the number that the argument's form computes when that is arithmetic over numbers
    // (as n - 1): the evaluation of the arguments leaves it to performRecursive, which computes it
    // where the evaluation would have ended and binds the number to its parameter, without the
    // node's value in between. Looked for once, when the owner is first found.
    void lookForPassedNumber();
    // The general evaluation of the passed argument, when its form does not take the values it
    // meets; false when it failed (this call and its parent then carry its flags).
    bool evaluatePassedArgument();
    // The evaluation of an own call's arguments up to where performRecursive binds them: false when
    // one failed (this call and its parent then carry its flags).
    bool evaluateOwnCallArguments();
    // The argument passed as a number: the last.
    Expression& passedArgument() const { return *children().back(); }
    // The number passed, computed in frame (the waiting activation's): a local plus or minus a
    // constant Number (n - 1) inline while the local holds a Number, anything else by the form.
    bool computePassedNumber(movalt::tree::Frame frame, XAr2::Numeric& passed) const;
    // bindArgument of the passed argument i, whose value is passed; bindEvaluatedArgument when the
    // parameter is not empty, after the node's own evaluation gives that value.
    void bindPassedNumber(movalt::tree::Frame frame, int32_t shadows, int32_t i, const XAr2::Numeric& passed);
    void bindEvaluatedArgument(movalt::tree::Frame frame, int32_t i, int32_t shadows);
    // The wait of the calling function's activation at this call, around the callee's run of
    // performInFrame and performRecursive: waitHere gives the wait it replaces, which endCall puts
    // back before this node takes the callee's flags without its RETURN.
    XCall* waitHere(XFunction* caller);
    void endCall(XFunction* caller, XCall* callersWait, int32_t outcome);
    // The call of a native on a plain run while no call of it runs.
    void performNative();
    // The call by the native's direct form (see XUserFunction::Direct); false when the callback
    // must run instead (its binding of the argument again then leaves the parameter as it was).
    bool performDirect();
    // The call by the callee's numeric form (see numeric_function.h), with Number and Real
    // arguments; false (nothing changed) when the nodes must perform it.
    bool performNumeric();
    // The whole evaluation of a call of a numeric function whose form takes numbers, the arguments
    // computed where they lie rather than by their nodes (see NumericFunction::performWithNumbers),
    // or by the nodes where they must. A call that no such form can take (another callee, an
    // argument that is no number, a form that writes parameters or elements) does not come here
    // again.
    void performPassingNumbers();
    // performPassingNumbers' work, which calculateNumber shares.
    bool passNumbers(XAr2::Numeric& result);
    bool passWrittenNumbers(XAr2::Numeric& result);
    // Their call of the callee's form, known to take numbers (Writing: one that writes its
    // parameters), and what follows from its outcome.
    template <bool Writing>
    bool passNumbersTo(const movalt::functions::NumericFunction& form, XAr2::Numeric& result);
    // Whether the call passes numbers, found once the callee's form is known (see PassingNumbers).
    void choosePassingNumbers();
    // Whether the callee is a script function taking all the arguments, and each argument a
    // constant, a plain read or arithmetic, which may be computed as a number where it lies; the
    // plan of how (passedNumbers_) is made at the first look.
    bool mayPassNumbers();
    // The evaluation of the arguments and the call by the nodes; the debugger's evaluation when a
    // host's turn met on the way here has started it.
    void calculateByNodes();
    // calculateByNodes where the debugger's state was just read: Calculate's own last path.
    void calculatePlainly();
    // The call by the nodes after the numeric form did not finish it, which changed nothing: the
    // arguments evaluated, then the call performed as after any call that the form did not finish.
    void performWithoutNumericForm();
    // The call by the callee's character form (see character_function.h); false (nothing changed)
    // when the nodes must perform it.
    bool performCharacter();
    // The function whose tree holds this call; null at the program level.
    XFunction* owner() { return found_ != Found::Nothing ? owner_ : findOwner(); }
    XFunction* findOwner();

    // Which parameters a call bound by reference: a bit each, kept on the machine stack up to 64.
    // Those beyond go to a list made only for a callee that has more, which takeEach lets go of, so
    // that an ordinary call neither builds nor destroys one (the marks are trivially destroyed).
    class ReferenceMarks {
    public:
        void set(int32_t i)
        {
            if (i < 64) {
                bits_ |= uint64_t{1} << i;
                return;
            }
            if (!beyond_) beyond_ = new std::vector<int32_t>;
            beyond_->push_back(i);
        }
        // Visits each mark once; the marks are empty afterwards.
        template <class Visit>
        void takeEach(Visit visit)
        {
            for (uint64_t bits = bits_; bits; bits &= bits - 1) visit(__builtin_ctzll(bits));
            bits_ = 0;
            if (beyond_) [[unlikely]] {
                const std::unique_ptr<std::vector<int32_t>> beyond(beyond_);
                beyond_ = nullptr;
                for (const int32_t i : *beyond) visit(i);
            }
        }

    private:
        uint64_t bits_ = 0;
        std::vector<int32_t>* beyond_ = nullptr;
    };
    // Pairs arguments and parameters, the parameters being those of the callee's frame; remembers
    // which were bound by reference. Inline in its callers, as bindFirst: it runs at every call.
    [[gnu::always_inline]] void bind(movalt::tree::Frame frame, ReferenceMarks& byReference)
    {
        bindFirst(frame, byReference, std::min(count(), callee_->parameterCount()));
    }
    // bind of the first pairs arguments.
    void bindFirst(movalt::tree::Frame frame, ReferenceMarks& byReference, int32_t pairs);
    // bindFirst of an own call on a plain run, whose arguments at the positions of sharedTexts_ bind
    // the String their variable holds rather than a copy of it: the parameter never writes it, and
    // nothing writes it while the callee runs, the waiting activation that holds it being stopped
    // here. A String that the waiting activation holds by reference from its own caller, who could
    // write it meanwhile, is copied. The parameters so bound are marked as bound by reference, so
    // that unbind lets go of them. passing: the last argument is passed as a number, bound apart.
    void bindOwnArguments(movalt::tree::Frame frame, ReferenceMarks& byReference, bool passing);
    // Finds sharedTexts_, once the call is known as an own call.
    void findSharedTexts();
    // Whether argument i, a read of a variable of the waiting activation, binds its value v so.
    bool sharesText(int32_t i, const CType* v);
    // One pair of bind, with shadows the frame's shadowOffset; true when bound by reference.
    bool bindArgument(movalt::tree::Frame frame, int32_t i, int32_t shadows);
    // One pair of unbind, for an argument bound by reference.
    void unbindArgument(movalt::tree::Frame frame, int32_t i);
    // The variables passed by reference take what the callee left in its parameters in frame.
    void unbind(movalt::tree::Frame frame, ReferenceMarks& byReference);
    // The call's value becomes the callee's result, in the callee's slot result; ending: the slot's
    // frame ends with the call, and no debugger sees the values it leaves.
    void takeResult(movalt::values::ValueRef<CType>& result, bool ending);
    // takeResult of a script function's result, which a native's way of handing it over cannot be.
    void takeScriptResult(movalt::values::ValueRef<CType>& result, bool ending);
    // takeResult of a script function's result from its own frame, which keeps it: a later call
    // reads no more of it than its type, size, name, flag and field names when that call too ends
    // at a RETURN, so an Array held there alone gives its elements to the call's value instead of
    // copies and keeps all the rest (see CArray::takeElementsOf), and a text without name or flag
    // held there alone changes places with one of its size that this call's value holds alone
    // (takeOwnText), as does a vector (takeOwnVector). False (nothing done) otherwise.
    bool takeOwnResult(movalt::values::ValueRef<CType>& result);
    bool takeOwnText(movalt::values::ValueRef<CType>& result);
    // takeOwnResult of an FVector or IVector held there alone, which changes places with one of its
    // type, size, name and flag that this call's value holds alone.
    bool takeOwnVector(movalt::values::ValueRef<CType>& result);

    // How the arguments are read as numbers, for a call that may pass them.
    std::unique_ptr<const movalt::functions::PassedNumbers> passedNumbers_;
    // Whether the call passes its arguments as numbers (see performPassingNumbers): not known while
    // the callee's form is still to be found, yes, yes to a form that writes its parameters (see
    // passWrittenNumbers), or never (from then on it is evaluated as any other call).
    enum class PassingNumbers : uint8_t { Unknown, Yes, Writing, Never };
    PassingNumbers passingNumbers_ = PassingNumbers::Unknown;
    // What findOwner has found: nothing yet, the owner, or the owner being the callee, whose call
    // may also pass a number.
    enum class Found : uint8_t { Nothing, Owner, OwnFunction, OwnFunctionPassingNumber };
    Found found_ = Found::Nothing;
    // An own call that has no argument or passes its only one as a number, so that no argument's
    // node evaluates anything on the way to the call.
    bool evaluatesNoArgumentNode_ = false;
    bool suspensionKnown_ = false;
    // When the argument passed as a number is a local plus or minus a constant Number: the local's
    // slot (else -1), and step_ what is added to it, a subtraction's constant negated (both wrap
    // alike). The members are ordered so that they fill the places a call's node had left empty.
    int32_t steppedLocal_ = -1;
    XFunction* owner_ = nullptr;
    // The form of the last argument when the call passes it as a number (see lookForPassedNumber).
    const movalt::operators::NumericForm* passedForm_ = nullptr;
    int32_t step_ = 0;
    movalt::functions::Suspension suspension_;
    // Of an own call, the arguments that may bind the String their variable holds (see
    // bindOwnArguments): plain reads of the function's own variables passed to parameters that the
    // function never writes, and which no other argument passes to a parameter that may write it.
    uint64_t sharedTexts_ = 0;
    // For each of those, the parameter of the waiting activation that it reads, or -1 for a local.
    std::vector<int32_t> sharedParameters_;
};
