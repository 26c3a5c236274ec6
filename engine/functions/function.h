#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/debugger/debug_state.h"
#include "engine/functions/activation_frames.h"
#include "engine/functions/returned_call_tail.h"
#include "engine/functions/returned_own_call.h"
#include "engine/functions/suspension.h"
#include "engine/tree/value_assignment.h"
#include "engine/variables/block.h"

namespace movalt::functions {
class CharacterFunction;
class NumericFunction;
}

// A script function or procedure. Its scope holds the parameters in order; its only child is the
// body block (none while it is only declared). Its value is the result of the last RETURN executed
// in it. Its result, parameters, locals and the values of its nodes live in an activation frame
// (see ActivationFrames), so that every activation of a recursion has its own.
class XFunction : public XBlock {
public:
    XFunction(bool procedure, const char* name);

    const std::string& name() const noexcept { return name_; }
    const char* GetName() const override { return name_.c_str(); }
    // A null name is ignored.
    void SetName(const char* name);
    bool isProcedure() const noexcept { return procedure_; }
    // Set while a call of the function runs (a call that finds it set is recursive).
    bool active = false;

    // Appends a parameter: a variable holding Nil.
    void AddLocal(const char* name);
    int32_t parameterCount() const noexcept { return static_cast<int32_t>(parameters_.size()); }
    Var* parameter(int32_t i) const noexcept { return parameters_[static_cast<size_t>(i)]; }
    // True when the function has a body.
    virtual bool IsDefined() const { return count() > 0; }

    // A RETURN delivers the function's result here: a copy of v, or on a plain run v itself when
    // nothing else holds it (see assignTaking).
    void receiveResult(movalt::values::ValueRef<CType>& v)
    {
        movalt::tree::Frame frame = frames_.current();
        movalt::values::ValueRef<CType>& result = frame[0];
        if (result || !v || v->alwaysShared() || v->TypeCode() == CType::StringCode)
            movalt::tree::assignTaking(result, v);
        else
            movalt::tree::assignIntoEmpty(result, frame[frames_.shadowOffset()], *v);
    }
    void receiveResult(const CType* v)
    {
        movalt::tree::Frame frame = frames_.current();
        movalt::values::ValueRef<CType>& result = frame[0];
        if (result || !v)
            movalt::tree::assignValue(result, v);
        else
            movalt::tree::assignIntoEmpty(result, frame[frames_.shadowOffset()], *v);
    }
    // Whether nothing but the script itself can see the values that the function's own frame keeps
    // from call to call: no debugging, and no step over a call either (which runs the callee's body
    // with Debug 0, and whose session may stop in the function later and show its variables).
    static bool plainRun() noexcept { return !Debug && movalt::debugger::requestedState == 0; }
    // Whether every call that ends without an error has run a RETURN, which gave the result: the
    // last statement of the body is one, and no jump out of a loop could leave the body early
    // (found once; a jump anywhere counts).
    bool endsAtReturn()
    {
        return endsAtReturn_ == Known::Yes || (endsAtReturn_ == Known::Unknown && findEndsAtReturn());
    }
    // Whether the first statement of the body that names the local assigns it a value that does
    // not name it, or is an IF with an ELSE each of whose branches does so in turn: a call then
    // never reads what an earlier call left in the local.
    bool assignsBeforeReading(const Var* local);
    // Moves into `to` the String that the running frame keeps for its result (a call's earlier
    // result, see XCall::takeResult) when a String sum may build its text in it as in a new String:
    // held by nothing else, a text, without name or flag. Otherwise nothing changes.
    void lendKeptString(movalt::values::ValueRef<CType>& to);
    // The result of the last call from native code (CalcPlus::Call), kept until the next one.
    movalt::values::ValueRef<CType> callResult;

    // A link check's mark on the function (Undefined, TooManyArguments, WrongReturn) and the first
    // place that caused it, which the link error names.
    struct LinkMark {
        const char* file = nullptr;
        int32_t line = 0;
        int32_t column = 0;
    };
    void mark(int32_t flag, const Expression& place);
    const LinkMark& markOf(int32_t flag) const;

    // Places the result in slot 0 of the function's frame, then the parameters, the locals of every
    // block, and the value of every node of the body that holds one; the nodes then take the slots of
    // the variables they name. Done once, before the first call.
    void layOutFrame();
    movalt::functions::ActivationFrames& frames() noexcept { return frames_; }
    // The slot of parameter i in a frame of the function.
    static constexpr int32_t parameterSlot(int32_t i) noexcept { return i + 1; }
    // The activation waiting at no call of the function's tree (see XCall): it holds the function's
    // result, its parameters and its locals.
    const movalt::functions::Suspension& suspension() const noexcept { return suspension_; }
    // The call node of this function's tree at which its running activation waits for a call to
    // return (null while none does).
    class XCall* suspendedAt = nullptr;

    // The numeric form (see numeric_function.h), which NumericFunction::of finds at the first call.
    enum class NumericFormState : uint8_t { Unknown, Building, Known, None };
    NumericFormState numericFormState = NumericFormState::Unknown;
    std::shared_ptr<const movalt::functions::NumericFunction> numericForm;
    // The character form (see character_function.h), which CharacterFunction::perform finds once the
    // frame is laid out.
    enum class CharacterFormState : uint8_t { Unknown, Known, None };
    CharacterFormState characterFormState = CharacterFormState::Unknown;
    std::shared_ptr<const movalt::functions::CharacterFunction> characterForm;

    // The body, as every node runs its children (the debugger's path while debugging).
    void Calculate() override;
    // How a recursive activation runs (see XCall): a native's callback, the body by Calculate, the
    // body with its last statements run by the body's ReturnedCallTail (found when the frame is laid
    // out) by calculateWithTail, or with its last RETURN run by its ReturnedOwnCall by
    // calculateReturningOwnCall. Read by every recursive call in place of the function's kind.
    enum class RecursiveRun : uint8_t { Native, Body, BodyWithTail, BodyReturningOwnCall };
    RecursiveRun recursiveRun() const noexcept { return recursiveRun_; }
    void calculateWithTail();
    void calculateReturningOwnCall();
    XFunction* GetFunction() override { return this; }
    // Within a recursive function the failing call leads back here: each function is searched once.
    Expression* LocateError(int32_t mask) override;
    // Marks come from the calls and RETURNs that the link pass visits; the function's own tree is
    // linked from its body.
    void Link() override {}
    // Statements of a body start one level in.
    int32_t Depth() const override { return -1; }
    // "FUNCTION name(parameters)" and the body, or "PROCEDURE ...".
    void print(std::ostream& os) const override;

protected:
    XFunction(int32_t kind, bool procedure, const char* name);

private:
    std::string name_;
    bool procedure_;
    std::vector<Var*> parameters_;
    LinkMark marks_[3];
    bool searched_ = false;
    enum class Known : uint8_t { Unknown, Yes, No };
    Known endsAtReturn_ = Known::Unknown;
    // endsAtReturn the first time.
    bool findEndsAtReturn();
    // Calculate, calculateWithTail or calculateReturningOwnCall, as Run says.
    template <RecursiveRun Run>
    void calculateBody();
    // What calculateBody does once the statements of block ran (ran: without a flag): false when
    // the body ends there, with the flags raised.
    bool endBlock(XBlock& block, bool ran);
    // Whether the body's first statement is a conditional with a whole position, which it marks
    // before anything can look at the position (its plain tests read values and change nothing):
    // the function's own mark would go unseen (found when the frame is laid out).
    bool firstStatementMarks_ = false;
    std::unique_ptr<const movalt::functions::ReturnedCallTail> tail_;
    std::unique_ptr<const movalt::functions::ReturnedOwnCall> returnedCall_;
    RecursiveRun recursiveRun_;
    movalt::functions::ActivationFrames frames_;
    movalt::functions::Suspension suspension_;
};
