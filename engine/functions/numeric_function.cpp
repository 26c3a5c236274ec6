#include "engine/functions/numeric_function.h"

#include <algorithm>

#include "engine/debugger/host_turns.h"
#include "engine/functions/call.h"
#include "engine/functions/function.h"
#include "engine/functions/recursion_budget.h"
#include "engine/functions/stack_guard.h"
#include "engine/operators/arithmetic_rules.h"
#include "engine/operators/comparison.h"
#include "engine/operators/control_flow.h"
#include "engine/operators/numeric_form.h"
#include "engine/variables/variable_node.h"
#include "platform/arithmetic.h"

namespace movalt::functions {

namespace {

// How far down the form goes before it leaves a computation to the nodes; recursions that deep are
// rare in numeric functions, and the nodes surely have room for this many levels.
constexpr int32_t deepest = 64;
// A generous bound of the machine stack one call level of the nodes takes (instrumented builds
// included), so that the form computes only what the nodes would not find too deep.
constexpr uintptr_t stackPerLevel = 32 * 1024;
// How many forms may be in the making at once (a function's form makes those of the functions it
// calls first): a long chain of functions is left to the nodes rather than exhaust the stack here.
constexpr int32_t mostNestedBuilds = 16;
int32_t buildsUnderWay = 0;

}  // namespace

// Makes the form of one function from its nodes; any node of another kind ends it.
class NumericFunction::Builder {
public:
    Builder(XFunction& function, NumericFunction& form) : function_(function), form_(form) {}

    bool build()
    {
        if (function_.count() != 1 || function_.child(0)->GetKind() != Expression::BlockKind) return false;
        auto* body = static_cast<XBlock*>(function_.child(0));
        // Every way through the body ends in a RETURN when its last statement is one.
        if (body->count() == 0 || body->child(body->count() - 1)->GetKind() != Expression::ReturnKind) return false;
        if (!statementList(body, form_.bodyFirst_, form_.bodyCount_)) return false;
        // A waiting level holds the result, the parameters and at most the values of its nodes (a
        // unary plus has no step of its own, hence the margin).
        form_.heldPerLevel_ =
            std::max(form_.heldPerLevel_, 1 + static_cast<size_t>(form_.parameters_) + 2 * form_.steps_.size());
        return true;
    }

private:
    // A branch or a body: the statements of a block without declarations, or one statement.
    bool statementList(Expression* part, int32_t& first, int32_t& count)
    {
        std::vector<int32_t> list;
        if (part->GetKind() == Expression::BlockKind) {
            auto* block = static_cast<XBlock*>(part);
            if (block->scope().count() != 0 || block->structures().count() != 0) return false;
            for (Expression* child : block->children()) {
                const int32_t step = statement(child);
                if (step < 0) return false;
                list.push_back(step);
            }
        } else {
            const int32_t step = statement(part);
            if (step < 0) return false;
            list.push_back(step);
        }
        first = static_cast<int32_t>(form_.statements_.size());
        count = static_cast<int32_t>(list.size());
        form_.statements_.insert(form_.statements_.end(), list.begin(), list.end());
        return true;
    }

    int32_t statement(Expression* node)
    {
        if (node->GetKind() == Expression::ReturnKind && node->count() == 1) {
            const int32_t value = expression(node->child(0));
            return value < 0 ? -1 : add({.kind = Step::Return, .left = value});
        }
        if (node->GetKind() != Expression::ConditionalKind) return -1;
        auto* conditional = static_cast<XConditional*>(node);
        Step step{.kind = Step::If, .left = comparison(conditional->child(0))};
        if (step.left < 0) return -1;
        if (conditional->thenPart() && !statementList(conditional->thenPart(), step.first, step.count)) return -1;
        if (conditional->elsePart() && !statementList(conditional->elsePart(), step.elseFirst, step.elseCount))
            return -1;
        return add(step);
    }

    // The condition of an IF: a comparison of two numeric expressions.
    int32_t comparison(Expression* node)
    {
        if (node->GetKind() != Expression::ComparisonKind) return -1;
        return pair(Step::Comparison, static_cast<const XAr2&>(*node));
    }

    int32_t pair(Step::Kind kind, const XAr2& node)
    {
        const int32_t left = expression(node.child(0));
        const int32_t right = left < 0 ? -1 : expression(node.child(1));
        return right < 0 ? -1 : add({.kind = kind, .op = node.op(), .left = left, .right = right});
    }

    int32_t expression(Expression* node)
    {
        switch (node->GetKind()) {
        case Expression::ImmediateKind: {
            Numeric constant;
            if (!operators::numericOf(node->valueWithoutEvaluation(), constant)) return -1;
            return add(constant.real ? Step{.kind = Step::Real, .real = constant.value}
                                     : Step{.kind = Step::Number, .number = constant.number});
        }
        case Expression::VariableKind: {
            const auto* read = dynamic_cast<const XVariable*>(node);
            if (!read || read->count() != 0) return -1;
            for (int32_t i = 0; i < function_.parameterCount(); ++i)
                if (read->variable() == function_.parameter(i)) return add({.kind = Step::Parameter, .number = i});
            return -1;
        }
        case Expression::BinaryKind: return pair(Step::Arithmetic, static_cast<const XAr2&>(*node));
        case Expression::UnaryKind: {
            const int32_t operand = expression(node->child(0));
            if (operand < 0) return -1;
            return static_cast<const XAr1*>(node)->op() == '-' ? add({.kind = Step::Negation, .left = operand}) : operand;
        }
        case Expression::CallKind: return call(static_cast<XCall*>(node));
        default: return -1;
        }
    }

    int32_t call(XCall* node)
    {
        XFunction* callee = node->callee();
        if (!callee || callee->GetKind() != Expression::FunctionKind || node->count() != callee->parameterCount())
            return -1;
        const NumericFunction* form = callee == &function_ ? &form_ : NumericFunction::of(*callee);
        if (!form) return -1;
        std::vector<int32_t> arguments;
        for (Expression* argument : node->children()) {
            if (argument->ByRef(-1) != 0) return -1;
            const int32_t step = expression(argument);
            if (step < 0) return -1;
            arguments.push_back(step);
        }
        form_.heldPerLevel_ = std::max(form_.heldPerLevel_, form->heldPerLevel_);
        Step step{.kind = Step::Call, .first = static_cast<int32_t>(form_.arguments_.size()),
                  .count = static_cast<int32_t>(arguments.size()), .callee = form,
                  .function = callee == &function_ ? nullptr : callee};
        form_.arguments_.insert(form_.arguments_.end(), arguments.begin(), arguments.end());
        return add(step);
    }

    int32_t add(const Step& step)
    {
        form_.steps_.push_back(step);
        return static_cast<int32_t>(form_.steps_.size() - 1);
    }

    XFunction& function_;
    NumericFunction& form_;
};

const NumericFunction* NumericFunction::of(XFunction& function)
{
    using State = XFunction::NumericFormState;
    switch (function.numericFormState) {
    case State::Known: return function.numericForm.get();
    case State::None:
    case State::Building: return nullptr;
    case State::Unknown: break;
    }
    if (buildsUnderWay == mostNestedBuilds) return nullptr;
    function.numericFormState = State::Building;
    ++buildsUnderWay;
    std::shared_ptr<NumericFunction> form;
    if (function.IsDefined() && !function.isProcedure() && function.parameterCount() <= mostParameters) {
        form.reset(new NumericFunction(function.parameterCount()));
        if (!Builder(function, *form).build()) form.reset();
    }
    --buildsUnderWay;
    function.numericForm = form;
    function.numericFormState = form ? State::Known : State::None;
    return form.get();
}

bool NumericFunction::call(const Numeric* arguments, Numeric& result) const
{
    // The nodes would have room for every level the form may go down: the recursion budget, and the
    // machine stack.
    if (!RecursionBudget::engine().hasRoom(static_cast<size_t>(deepest) * heldPerLevel_) || !callStackHasRoom())
        return false;
    const uintptr_t limit = detail::callStackLimit;
    if (limit != 0 && reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) - limit < deepest * stackPerLevel)
        return false;
    return enter(arguments, 0, result);
}

bool NumericFunction::enter(const Numeric* arguments, int32_t depth, Numeric& result) const
{
    if (depth == deepest) return false;
    // A long computation still gives the host its turns, and a stop ends it.
    if (debugger::needsAttention() && debugger::attend()) return false;
    return run(bodyFirst_, bodyCount_, arguments, depth, result) == Outcome::Returned;
}

NumericFunction::Outcome NumericFunction::run(int32_t first, int32_t count, const Numeric* arguments, int32_t depth,
                                              Numeric& result) const
{
    for (int32_t i = first; i < first + count; ++i) {
        const Step& step = steps_[static_cast<size_t>(statements_[static_cast<size_t>(i)])];
        if (step.kind == Step::Return)
            return evaluate(step.left, arguments, depth, result) ? Outcome::Returned : Outcome::Abandoned;
        bool condition = false;
        if (!compare(steps_[static_cast<size_t>(step.left)], arguments, depth, condition)) return Outcome::Abandoned;
        const int32_t branchFirst = condition ? step.first : step.elseFirst;
        const int32_t branchCount = condition ? step.count : step.elseCount;
        if (branchCount == 0) continue;
        const Outcome branch = run(branchFirst, branchCount, arguments, depth, result);
        if (branch != Outcome::FellThrough) return branch;
    }
    return Outcome::FellThrough;
}

inline bool NumericFunction::operand(int32_t position, const Numeric* arguments, int32_t depth, Numeric& result) const
{
    const Step& step = steps_[static_cast<size_t>(position)];
    if (step.kind == Step::Parameter) {
        result = arguments[step.number];
        return true;
    }
    if (step.kind == Step::Number) {
        result.real = false;
        result.number = step.number;
        return true;
    }
    return evaluate(position, arguments, depth, result);
}

bool NumericFunction::compare(const Step& comparison, const Numeric* arguments, int32_t depth, bool& result) const
{
    Numeric a, b;
    if (!operand(comparison.left, arguments, depth, a) || !operand(comparison.right, arguments, depth, b)) return false;
    result = !a.real && !b.real ? operators::comparisonResult(comparison.op, a.number, b.number)
                                : operators::comparisonResult(comparison.op, a.asDouble(), b.asDouble());
    return true;
}

bool NumericFunction::evaluate(int32_t position, const Numeric* arguments, int32_t depth, Numeric& result) const
{
    const Step& step = steps_[static_cast<size_t>(position)];
    switch (step.kind) {
    case Step::Number:
        result.real = false;
        result.number = step.number;
        return true;
    case Step::Real:
        result.real = true;
        result.value = step.real;
        return true;
    case Step::Parameter: result = arguments[step.number]; return true;
    case Step::Arithmetic: {
        Numeric a, b;
        if (!operand(step.left, arguments, depth, a) || !operand(step.right, arguments, depth, b)) return false;
        result.real = a.real || b.real;
        if (result.real)
            result.value = operators::realResult(step.op, a.asDouble(), b.asDouble());
        else
            result.number = operators::integerResult(step.op, a.number, b.number);
        return true;
    }
    case Step::Negation:
        if (!evaluate(step.left, arguments, depth, result)) return false;
        if (result.real)
            result.value = -result.value;
        else
            result.number = platform::negInt32(result.number);
        return true;
    case Step::Call: {
        Numeric values[mostParameters];
        for (int32_t i = 0; i < step.count; ++i)
            if (!operand(arguments_[static_cast<size_t>(step.first + i)], arguments, depth, values[i])) return false;
        // A call of another function leaves its arguments in that function's parameters, where a
        // later call with fewer arguments finds them; one that runs already gets its own back.
        if (step.function && !step.function->active)
            for (int32_t i = 0; i < step.count; ++i)
                operators::storeNumeric(step.function->parameter(i)->value(), values[i]);
        return step.callee->enter(values, depth + 1, result);
    }
    case Step::Comparison:
    case Step::Return:
    case Step::If: break;
    }
    return false;
}

}  // namespace movalt::functions
