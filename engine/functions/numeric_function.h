#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/operators/arithmetic.h"

class XFunction;

namespace movalt::functions {

// The form of a function whose result depends on nothing but its Number and Real arguments: its
// body is IFs on comparisons and RETURNs of arithmetic over its parameters, constants and calls of
// such functions (itself included), and every way through it ends in a RETURN. Such a call can
// neither fail nor change anything, so the form computes it on the machine stack, without the
// nodes, activation frames or any value object: a recursive numeric function costs what its
// arithmetic costs.
//
// A computation the form does not finish (deeper than it goes, or stopped by an abort) leaves no
// trace, and the call is evaluated by its nodes instead, which then fails or succeeds exactly as
// it would have without the form.
class NumericFunction {
public:
    using Numeric = XAr2::Numeric;
    static constexpr int32_t mostParameters = 8;

    // The form of the function, made at its first call; null when the function is not of that kind.
    static const NumericFunction* of(XFunction& function);

    int32_t parameterCount() const noexcept { return parameters_; }
    // The result for these arguments (parameterCount of them); false when the nodes must compute the
    // call instead. Only where the nodes would have room for every level the form may go down.
    bool call(const Numeric* arguments, Numeric& result) const;

private:
    // One node of an expression or a statement, kept in one vector and named by position.
    struct Step {
        enum Kind : uint8_t { Number, Real, Parameter, Arithmetic, Negation, Comparison, Call, Return, If };
        Kind kind;
        char op = 0;
        int32_t number = 0;
        double real = 0.0;
        // Operands, the condition or the returned value; the branches of an IF as ranges of
        // statements_; the arguments of a call as a range of arguments_.
        int32_t left = -1;
        int32_t right = -1;
        int32_t first = 0;
        int32_t count = 0;
        int32_t elseFirst = 0;
        int32_t elseCount = 0;
        const NumericFunction* callee = nullptr;
        // The function a call calls, unless it is this one.
        XFunction* function = nullptr;
    };
    // What running a list of statements came to.
    enum class Outcome : uint8_t { Returned, FellThrough, Abandoned };

    explicit NumericFunction(int32_t parameters) : parameters_(parameters) {}
    class Builder;

    bool evaluate(int32_t step, const Numeric* arguments, int32_t depth, Numeric& result) const;
    // evaluate, with parameters and Numbers read in place.
    bool operand(int32_t step, const Numeric* arguments, int32_t depth, Numeric& result) const;
    bool compare(const Step& comparison, const Numeric* arguments, int32_t depth, bool& result) const;
    Outcome run(int32_t first, int32_t count, const Numeric* arguments, int32_t depth, Numeric& result) const;
    bool enter(const Numeric* arguments, int32_t depth, Numeric& result) const;

    int32_t parameters_;
    std::vector<Step> steps_;
    // The body's statements, and the statement lists of IF branches, as step positions.
    std::vector<int32_t> statements_;
    int32_t bodyFirst_ = 0;
    int32_t bodyCount_ = 0;
    std::vector<int32_t> arguments_;
    // The most values a waiting activation of this function or of one it calls holds per level (see
    // RecursionBudget), which bounds what the nodes need for the levels the form goes down.
    size_t heldPerLevel_ = 0;
};

}  // namespace movalt::functions
