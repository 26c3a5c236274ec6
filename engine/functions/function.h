#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/functions/saved_frame.h"
#include "engine/functions/spare_values.h"
#include "engine/tree/value_assignment.h"
#include "engine/variables/block.h"

namespace movalt::functions {
class NumericFunction;
}

// A script function or procedure. Its scope holds the parameters in order; its only child is the
// body block (none while it is only declared). Its value is the result of the last RETURN executed
// in it. A recursive call saves the values of the whole function tree (frame) and restores them
// afterwards, so that every activation has its own locals and intermediate results.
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

    // A RETURN delivers the function's result here.
    void receiveResult(const CType* v)
    {
        if (value_ || !v)
            movalt::tree::assignValue(value_, v);
        else
            resultSpare().fill(value_, *v);
    }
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

    // What a recursive call saves when the running activation waits at no call of the function's
    // tree (see XCall): the function's value and its parameters', and every local variable of its
    // blocks.
    const movalt::functions::SavedFrame& frame()
    {
        if (!valuesKnown_) collectValues();
        return frame_;
    }
    // The spares of the parameters (see spare_values.h).
    movalt::functions::SpareValues& parameterSpare(int32_t i)
    {
        if (!valuesKnown_) collectValues();
        return ownSpares_[static_cast<size_t>(i) + 1];
    }
    // The call node of this function's tree at which its running activation waits for a call to
    // return (null while none does).
    class XCall* suspendedAt = nullptr;

    // The numeric form (see numeric_function.h), which NumericFunction::of finds at the first call.
    enum class NumericFormState : uint8_t { Unknown, Building, Known, None };
    NumericFormState numericFormState = NumericFormState::Unknown;
    std::shared_ptr<const movalt::functions::NumericFunction> numericForm;

    // The body, as every node runs its children (the debugger's path while debugging).
    void Calculate() override;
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
    bool valuesKnown_ = false;
    movalt::functions::SavedFrame frame_;
    // The result's spares, then each parameter's.
    std::vector<movalt::functions::SpareValues> ownSpares_;
    void collectValues();
    movalt::functions::SpareValues& resultSpare()
    {
        if (!valuesKnown_) collectValues();
        return ownSpares_[0];
    }
};
