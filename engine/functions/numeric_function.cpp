#include "engine/functions/numeric_function.h"

#include <algorithm>
#include <string_view>

#include "engine/debugger/host_turns.h"
#include "engine/functions/call.h"
#include "engine/functions/element_writes.h"
#include "engine/functions/function.h"
#include "engine/functions/native_function.h"
#include "engine/functions/passed_numbers.h"
#include "engine/functions/recursion_budget.h"
#include "engine/functions/return_statement.h"
#include "engine/functions/stack_guard.h"
#include "engine/functions/value_size.h"
#include "engine/operators/arithmetic_rules.h"
#include "engine/operators/comparison.h"
#include "engine/operators/control_flow.h"
#include "engine/operators/numeric_form.h"
#include "engine/operators/typed_steps_run.h"
#include "engine/tree/value_assignment.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"
#include "engine/values/text_equality.h"
#include "engine/variables/variable_node.h"
#include "platform/arithmetic.h"

#if defined(__GNUC__) && !defined(__clang__)
// A Value's numeric half is read only when it holds no object, and then only the part its kind sets:
// the compiler cannot follow that through the element reads it inlines.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

template class movalt::operators::TypedSteps<movalt::functions::NumericFunction::Arguments>;

namespace movalt::functions {

namespace {

// How far down the form goes before it leaves a computation to the nodes: a recursion over a list of
// samples goes a few hundred levels deep, more than the machine stack and the recursion budget let
// the nodes go in most functions. The running computation goes no deeper than the nodes surely have
// room for (levelsNow, see call).
constexpr int32_t deepest = 2048;
int32_t levelsNow = 0;
// A generous bound of the machine stack one call level of the nodes takes, so that the form computes
// only what the nodes would not find too deep. An optimized build's level takes about a kilobyte;
// instrumented and unoptimized builds take many times more.
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
constexpr uintptr_t stackPerLevel = 4 * 1024;
#else
constexpr uintptr_t stackPerLevel = 32 * 1024;
#endif
// Whether the running computation may give the host its turn and go on (see call).
bool hostTurnsInForms = true;
// The form whose call by the nodes the running computation is, set where that form calls script
// functions (no other computation reads it): a call back into it, around a cycle, is a recursive
// activation (see callScript).
const NumericFunction* computing = nullptr;
// The element writes of the running computation (only one runs at a time: nothing it calls evaluates
// nodes).
ElementWrites writes;
// For each depth of the running computation, the name each written parameter took from the last
// assignment that reached it, null for none.
const std::string* writers[deepest + 1][NumericFunction::mostParameters];

// Whether the computation may go on where the evaluation loop would look up from its work: a stop
// ends it, and so does a host's turn while values are read in place.
bool goesOnAfterAttention()
{
    return hostTurnsInForms && !debugger::attend();
}

}  // namespace

template <typename Instance>
auto NumericFunction::forShape(Shape value, Instance instance)
{
    switch (value) {
    case Shape::Parameter: return instance.template operator()<Shape::Parameter>();
    case Shape::Local: return instance.template operator()<Shape::Local>();
    case Shape::Number: return instance.template operator()<Shape::Number>();
    case Shape::Element: return instance.template operator()<Shape::Element>();
    case Shape::Other: break;
    }
    return instance.template operator()<Shape::Other>();
}

template <typename Instance>
auto NumericFunction::forInline(Inline value, Instance instance)
{
    switch (value) {
    case Inline::LocalsCompared: return instance.template operator()<Inline::LocalsCompared>();
    case Inline::ElementsCompared: return instance.template operator()<Inline::ElementsCompared>();
    case Inline::ParameterAndNumber: return instance.template operator()<Inline::ParameterAndNumber>();
    case Inline::LocalAndNumber: return instance.template operator()<Inline::LocalAndNumber>();
    case Inline::ParametersCompared: return instance.template operator()<Inline::ParametersCompared>();
    case Inline::LocalAndParameter: return instance.template operator()<Inline::LocalAndParameter>();
    case Inline::ElementAndLocal: return instance.template operator()<Inline::ElementAndLocal>();
    case Inline::ElementAndParameter: return instance.template operator()<Inline::ElementAndParameter>();
    case Inline::Logic: return instance.template operator()<Inline::Logic>();
    case Inline::No: break;
    }
    return instance.template operator()<Inline::No>();
}

// Makes the form of one function from its nodes; any node of another kind ends it.
class NumericFunction::Builder {
public:
    Builder(XFunction& function, NumericFunction& form) : function_(function), form_(form) {}

    bool build()
    {
        if (function_.count() != 1 || function_.child(0)->GetKind() != Expression::BlockKind) return false;
        auto* body = static_cast<XBlock*>(function_.child(0));
        // Every way through a function's body ends in a RETURN when its last statement is one.
        if (!function_.isProcedure() &&
            (body->count() == 0 || body->child(body->count() - 1)->GetKind() != Expression::ReturnKind))
            return false;
        if (body->structures().count() != 0 || body->scope().count() > mostLocals) return false;
        for (LexVar* symbol : body->scope()) {
            form_.locals_.push_back(symbol->variable());
            form_.localNames_.push_back(CType::internName(symbol->variable()->name().c_str()));
        }
        for (int32_t i = 0; i < function_.parameterCount(); ++i)
            form_.parameterNames_.push_back(CType::internName(function_.parameter(i)->name().c_str()));
        if (!findTextLocals(*body)) return false;
        std::vector<int32_t> list;
        for (Expression* child : body->children()) {
            const int32_t step = statement(child);
            if (step < 0) return false;
            list.push_back(step);
        }
        keepList(withSwaps(list), form_.bodyFirst_, form_.bodyCount_);
        if (form_.writtenParameters_ && !settleWrites()) return false;
        form_.settleFlags();
        // The steps stay where they are from now on: operands are found by address.
        for (Step& step : form_.steps_) {
            if (step.left >= 0) step.leftStep = &form_.steps_[static_cast<size_t>(step.left)];
            if (step.right >= 0) step.rightStep = &form_.steps_[static_cast<size_t>(step.right)];
            if (step.value >= 0) step.valueStep = &form_.steps_[static_cast<size_t>(step.value)];
            if (step.kind == Step::Loop && step.elseFirst >= 0)
                step.stepStatement = &form_.steps_[static_cast<size_t>(step.elseFirst)];
            if (step.again >= 0) step.limitCalls = &form_.steps_[static_cast<size_t>(step.again)];
        }
        for (Step& step : form_.steps_) {
            if (!laysOutTyped(step)) continue;
            step.generalEvaluation = step.evaluation;
            step.evaluation = firstTypedRun;
        }
        for (const int32_t argument : form_.arguments_)
            form_.argumentSteps_.push_back(&form_.steps_[static_cast<size_t>(argument)]);
        for (const int32_t statement : form_.statements_)
            form_.statementSteps_.push_back(&form_.steps_[static_cast<size_t>(statement)]);
        for (Step& step : form_.steps_) {
            if (step.kind != Step::If) continue;
            step.thenSteps = form_.statementSteps_.data() + step.first;
            step.elseSteps = form_.statementSteps_.data() + step.elseFirst;
        }
        // A waiting level holds the result, the parameters, the locals and at most the values of its
        // nodes (a unary plus has no step of its own, hence the margin).
        form_.heldPerLevel_ = std::max(form_.heldPerLevel_, 1 + static_cast<size_t>(form_.parameters_) +
                                                                form_.locals_.size() + 2 * form_.steps_.size());
        return true;
    }

private:
    // A branch or a loop's body: the statements of a block without declarations, or one statement.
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
        keepList(withSwaps(list), first, count);
        return true;
    }

    // The statements of a list, each swap of two elements in it (see swapAt) made one statement.
    std::vector<int32_t> withSwaps(const std::vector<int32_t>& list)
    {
        std::vector<int32_t> fused;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i + 3 > list.size() || !swapAt(list[i], list[i + 1], list[i + 2])) {
                fused.push_back(list[i]);
                continue;
            }
            const Step& take = form_.steps_[static_cast<size_t>(list[i])];
            Step swap{.kind = Step::Swap, .number = take.number, .left = take.left,
                      .right = form_.steps_[static_cast<size_t>(list[i + 1])].value};
            keepList({list[i], list[i + 1], list[i + 2]}, swap.first, swap.count);
            fused.push_back(add(swap));
            i += 2;
        }
        return fused;
    }

    // Whether three statements are t := a[x]; a[x] := a[y]; a[y] := t; for a local t, a parameter a,
    // and positions that read neither t nor any element, so that each comes to the same value both
    // times it is computed.
    bool swapAt(int32_t take, int32_t move, int32_t put) const
    {
        const Step& taken = form_.steps_[static_cast<size_t>(take)];
        const Step& moved = form_.steps_[static_cast<size_t>(move)];
        const Step& kept = form_.steps_[static_cast<size_t>(put)];
        if (taken.kind != Step::Assignment || moved.kind != Step::Store || kept.kind != Step::Store) return false;
        const Step& first = form_.steps_[static_cast<size_t>(taken.left)];
        const Step& second = form_.steps_[static_cast<size_t>(moved.value)];
        const Step& stored = form_.steps_[static_cast<size_t>(kept.value)];
        const int32_t t = taken.number;
        return first.kind == Step::Element && second.kind == Step::Element && stored.kind == Step::Local &&
               stored.number == t && samePosition(first.left, moved.left, t) && samePosition(first.left, second.left, t) &&
               samePosition(first.left, kept.left, t) && samePosition(first.right, moved.right, t) &&
               samePosition(second.right, kept.right, t);
    }

    // Whether two expressions are the same constants, parameters and locals but t under the same
    // arithmetic.
    bool samePosition(int32_t a, int32_t b, int32_t t) const
    {
        const Step& p = form_.steps_[static_cast<size_t>(a)];
        const Step& q = form_.steps_[static_cast<size_t>(b)];
        if (p.kind != q.kind) return false;
        switch (p.kind) {
        case Step::Number:
        case Step::Parameter: return p.number == q.number;
        case Step::Local: return p.number == q.number && p.number != t;
        case Step::Arithmetic: return p.op == q.op && samePosition(p.left, q.left, t) && samePosition(p.right, q.right, t);
        case Step::Negation: return samePosition(p.left, q.left, t);
        default: return false;
        }
    }

    void keepList(const std::vector<int32_t>& list, int32_t& first, int32_t& count)
    {
        first = static_cast<int32_t>(form_.statements_.size());
        count = static_cast<int32_t>(list.size());
        form_.statements_.insert(form_.statements_.end(), list.begin(), list.end());
    }

    int32_t statement(Expression* node)
    {
        switch (node->GetKind()) {
        case Expression::ReturnKind: {
            if (node->count() != 1) return -1;
            const int32_t value = expression(node->child(0));
            return value < 0 ? -1 : add({.kind = Step::Return, .left = value});
        }
        case Expression::VariableKind: {
            // A RETURN without a value, which only a procedure has, is no variable's node.
            auto* leave = dynamic_cast<XReturn*>(node);
            if (!leave) return assignment(node);
            return function_.isProcedure() && leave->count() == 0 ? add({.kind = Step::Leave}) : -1;
        }
        case Expression::AccessKind: return store(node);
        case Expression::CallKind: return call(static_cast<XCall*>(node), true);
        case Expression::ConditionalKind: {
            auto* conditional = static_cast<XConditional*>(node);
            Step step{.kind = Step::If, .left = condition(conditional->child(0))};
            if (step.left < 0) return -1;
            if (conditional->thenPart() && !statementList(conditional->thenPart(), step.first, step.count)) return -1;
            if (conditional->elsePart() && !statementList(conditional->elsePart(), step.elseFirst, step.elseCount))
                return -1;
            return add(step);
        }
        case Expression::WhileKind: {
            auto* loop = static_cast<XWhile*>(node);
            Step step{.kind = Step::Loop, .left = condition(loop->condition()), .elseFirst = -1};
            if (step.left < 0 || !loop->body() || !statementList(loop->body(), step.first, step.count)) return -1;
            if (loop->step()) {
                step.elseFirst = assignment(loop->step());
                if (step.elseFirst < 0 || form_.steps_[static_cast<size_t>(step.elseFirst)].kind != Step::Assignment)
                    return -1;
            }
            return add(step);
        }
        default: return -1;
        }
    }

    // local := value, or parameter := value.
    int32_t assignment(Expression* node)
    {
        auto* target = dynamic_cast<XVariable*>(node);
        if (!target || target->count() != 1) return -1;
        const int32_t parameter = parameterOf(target->variable());
        const int32_t local = parameter < 0 ? localOf(target->variable()) : -1;
        if (parameter < 0 && local < 0) return -1;
        if (const CType* text = local >= 0 ? constantText(*target->child(0)) : nullptr)
            return add({.kind = Step::TextAssignment, .number = local, .object = text, .text = textOf(*text)});
        const int32_t value = expression(target->child(0));
        if (value < 0) return -1;
        if (local >= 0) return add({.kind = Step::Assignment, .number = local, .left = value});
        form_.writtenParameters_ |= 1u << parameter;
        return add({.kind = Step::ParameterAssignment, .number = parameter,
                    .name = form_.parameterNames_[static_cast<size_t>(parameter)], .left = value});
    }

    static const CType* constantText(const Expression& node)
    {
        const CType* constant = node.GetKind() == Expression::ImmediateKind ? node.valueWithoutEvaluation() : nullptr;
        return constant && constant->TypeCode() == CType::StringCode ? constant : nullptr;
    }

    // Every byte of a constant text, as the nodes' '=' of two Strings compares them.
    static std::string_view bytesOf(const CType& text)
    {
        const auto& string = static_cast<const CString&>(text);
        return {static_cast<const char*>(string.data()), static_cast<size_t>(string.size())};
    }

    // The text locals, those that the body assigns constant texts and nothing else, and their texts,
    // found before any step is made: a read of one may come before its assignments. False where a
    // local is assigned both texts and other values.
    bool findTextLocals(Expression& body)
    {
        uint32_t others = 0;
        body.Recursion(
            [&](Expression& node) {
                if (node.GetKind() != Expression::VariableKind || node.count() != 1) return;
                auto* target = dynamic_cast<XVariable*>(&node);
                const int32_t local = target ? localOf(target->variable()) : -1;
                if (local < 0) return;
                const CType* text = constantText(*target->child(0));
                if (!text) {
                    others |= 1u << local;
                    return;
                }
                textLocals_ |= 1u << local;
                if (textOf(*text) >= 0) return;
                texts_.push_back(bytesOf(*text));
                form_.textSizes_.push_back(sizeOfValue(*text));
            },
            true);
        return (textLocals_ & others) == 0;
    }

    // The position of a constant text among the text locals' texts, byte for byte as the nodes
    // compare them; -1 for a text that none is assigned.
    int32_t textOf(const CType& text) const
    {
        const auto at = std::find(texts_.begin(), texts_.end(), bytesOf(text));
        return at == texts_.end() ? -1 : static_cast<int32_t>(at - texts_.begin());
    }

    // The text local that node reads, -1 for any other node.
    int32_t textLocalRead(const Expression& node) const
    {
        const auto* read = node.GetKind() == Expression::VariableKind ? dynamic_cast<const XVariable*>(&node) : nullptr;
        const int32_t local = read && read->count() == 0 ? localOf(read->variable()) : -1;
        return local >= 0 && (textLocals_ >> local & 1) ? local : -1;
    }

    // '=' or '<>' of a text local and a constant text or another text local, in either order, tested
    // on the positions of their texts; -1 for any other comparison. A text local is read nowhere else
    // (see expression).
    int32_t textComparison(const XAr2& pair)
    {
        const int32_t left = textLocalRead(*pair.child(0));
        const int32_t right = textLocalRead(*pair.child(1));
        if ((pair.op() != '=' && pair.op() != '~') || (left < 0 && right < 0)) return -1;
        if (left >= 0 && right >= 0)
            return add({.kind = Step::TextsCompared, .op = pair.op(), .leftNumber = left, .rightNumber = right});
        const CType* constant = constantText(*pair.child(left >= 0 ? 1 : 0));
        if (!constant) return -1;
        return add({.kind = Step::TextsCompared, .op = pair.op(), .leftNumber = std::max(left, right),
                    .rightNumber = -1, .text = textOf(*constant)});
    }

    int32_t parameterOf(const Var* variable) const
    {
        for (int32_t i = 0; i < function_.parameterCount(); ++i)
            if (variable == function_.parameter(i)) return i;
        return -1;
    }

    // Once the body is made: the parameters written through calls of the function itself join those it
    // assigns, and the form is refused where the nodes could see a written parameter's value change
    // under them (see numeric_function.h). A limit read from a written parameter is no longer fixed.
    bool settleWrites()
    {
        uint32_t& written = form_.writtenParameters_;
        for (uint32_t before = 0; before != written;) {
            before = written;
            for (const Step& step : form_.steps_)
                if (step.kind == Step::Call && step.callee == &form_)
                    for (int32_t i = 0; i < step.count; ++i)
                        if (const Step& argument = argumentStep(step, i);
                            argument.kind == Step::Parameter && (written >> i & 1))
                            written |= 1u << argument.number;
        }
        for (Step& step : form_.steps_) {
            if (step.kind == Step::Call && step.callee == &form_) {
                if (passesTwice(step)) return false;
                step.evaluation = callWriting;
                step.action = callProcedureWriting;
            }
            if (step.kind == Step::Loop && step.action == countedAction(step) && !countsToFixedLimit(step)) {
                step.action = loopAction(step);
                step.again = -1;
            }
        }
        for (const int32_t statement : form_.statements_)
            if (readsBeforeWrite(form_.steps_[static_cast<size_t>(statement)])) return false;
        return true;
    }

    const Step& argumentStep(const Step& call, int32_t i) const
    {
        return form_.steps_[static_cast<size_t>(form_.arguments_[static_cast<size_t>(call.first + i)])];
    }

    // Whether a call of the function itself passes a parameter twice where either would be written.
    bool passesTwice(const Step& call) const
    {
        const uint32_t written = form_.writtenParameters_;
        for (int32_t i = 0; i < call.count; ++i)
            for (int32_t j = i + 1; j < call.count; ++j) {
                const Step& a = argumentStep(call, i);
                const Step& b = argumentStep(call, j);
                if (a.kind == Step::Parameter && b.kind == Step::Parameter && a.number == b.number &&
                    ((written >> i | written >> j) & 1))
                    return true;
            }
        return false;
    }

    // Whether a statement's expressions read a written parameter before a call that may write it: the
    // nodes' read then holds the parameter's value object, which the call changes before it is used.
    bool readsBeforeWrite(const Step& statement) const
    {
        uint32_t read = 0;
        switch (statement.kind) {
        case Step::Leave: return false;
        case Step::If: return readsBeforeWrite(statement.left, read);
        case Step::Loop:
            return readsBeforeWrite(statement.left, read) ||
                   (statement.elseFirst >= 0 && readsBeforeWrite(form_.steps_[static_cast<size_t>(statement.elseFirst)]));
        default: return readsBeforeWrite(indexOf(statement), read);
        }
    }

    int32_t indexOf(const Step& step) const { return static_cast<int32_t>(&step - form_.steps_.data()); }

    // readsBeforeWrite for an expression, in the nodes' order; read: the written parameters read so far.
    bool readsBeforeWrite(int32_t at, uint32_t& read) const
    {
        const Step& step = form_.steps_[static_cast<size_t>(at)];
        const uint32_t written = form_.writtenParameters_;
        if (step.kind == Step::Parameter) {
            read |= (written >> step.number & 1) << step.number;
            return false;
        }
        if (step.kind != Step::Call) {
            return (step.left >= 0 && readsBeforeWrite(step.left, read)) ||
                   (step.right >= 0 && readsBeforeWrite(step.right, read)) ||
                   (step.value >= 0 && readsBeforeWrite(step.value, read));
        }
        // A call that writes parameters reads those passed as arguments when it binds them (see
        // callWriting).
        const bool writes = step.callee->writtenParameters_ != 0;
        uint32_t passed = 0;
        for (int32_t i = 0; i < step.count; ++i) {
            const Step& argument = argumentStep(step, i);
            if (writes && argument.kind == Step::Parameter) {
                passed |= (step.callee->writtenParameters_ >> i & 1) << argument.number;
                continue;
            }
            if (readsBeforeWrite(form_.arguments_[static_cast<size_t>(step.first + i)], read)) return true;
        }
        return (read & passed) != 0;
    }

    // container[position] := value, into a container that a parameter holds (a local holds Numbers and
    // Reals only in the form).
    int32_t store(Expression* node)
    {
        if (node->count() != 3) return -1;
        const int32_t container = expression(node->child(0));
        if (container < 0 || form_.steps_[static_cast<size_t>(container)].kind != Step::Parameter) return -1;
        const int32_t position = expression(node->child(1));
        const int32_t value = position < 0 ? -1 : expression(node->child(2));
        if (value < 0) return -1;
        form_.readsObjects_ = true;
        form_.writesElements_ = true;
        return add({.kind = Step::Store, .left = container, .right = position, .value = value});
    }

    int32_t localOf(const Var* variable) const
    {
        const auto at = std::find(form_.locals_.begin(), form_.locals_.end(), variable);
        return at == form_.locals_.end() ? -1 : static_cast<int32_t>(at - form_.locals_.begin());
    }

    // The condition of an IF or a loop: comparisons of two expressions under NOT, AND and OR.
    int32_t condition(Expression* node)
    {
        if (!node) return -1;
        switch (node->GetKind()) {
        case Expression::ComparisonKind: return comparison(node);
        case Expression::NotKind: {
            const int32_t operand = condition(node->child(0));
            return operand < 0 ? -1 : add({.kind = Step::Logic, .op = '!', .left = operand});
        }
        case Expression::LogicalKind: {
            const int32_t left = condition(node->child(0));
            const int32_t right = left < 0 ? -1 : condition(node->child(1));
            if (right < 0) return -1;
            return add({.kind = Step::Logic, .op = static_cast<const XAr2&>(*node).op(), .left = left, .right = right});
        }
        default: return -1;
        }
    }

    int32_t comparison(Expression* node)
    {
        const auto& pair = static_cast<const XAr2&>(*node);
        if (const int32_t texts = textComparison(pair); texts >= 0) return texts;
        const int32_t left = expression(pair.child(0));
        const int32_t right = left < 0 ? -1 : expression(pair.child(1));
        if (right < 0) return -1;
        // A built-in's String lives in the built-in's step until its next call: nothing that may
        // call again may come between it and the comparison.
        if (form_.steps_[static_cast<size_t>(left)].kind == Step::Native && mayCall(pair.child(1))) return -1;
        const int32_t comparison = add({.kind = Step::Comparison, .op = pair.op(), .left = left, .right = right});
        if (comparesClassName(form_.steps_[static_cast<size_t>(left)], form_.steps_[static_cast<size_t>(right)],
                              pair.op())) {
            Step& step = form_.steps_[static_cast<size_t>(comparison)];
            step.number = static_cast<int32_t>(form_.classOutcomes_.size());
            step.test = compareClass;
            form_.classOutcomes_.emplace_back().fill(-1);
        }
        return comparison;
    }

    // Whether a comparison is a built-in's result that depends on its argument's class alone, equal
    // or not to a constant String.
    static bool comparesClassName(const Step& left, const Step& right, char op)
    {
        return left.kind == Step::Native && left.native->directInput() == DirectInput::Class &&
               right.kind == Step::Object && right.object->TypeCode() == CType::StringCode && (op == '=' || op == '~');
    }

    static bool mayCall(Expression* node)
    {
        if (node->GetKind() == Expression::CallKind) return true;
        for (Expression* child : node->children())
            if (mayCall(child)) return true;
        return false;
    }

    int32_t expression(Expression* node)
    {
        switch (node->GetKind()) {
        case Expression::ImmediateKind: {
            const CType* constant = node->valueWithoutEvaluation();
            Numeric number;
            if (!constant) return -1;
            if (!operators::numericOf(constant, number)) {
                form_.readsObjects_ = true;
                return add({.kind = Step::Object, .object = constant});
            }
            return add(number.real ? Step{.kind = Step::Real, .real = number.value}
                                   : Step{.kind = Step::Number, .number = number.number});
        }
        case Expression::VariableKind: {
            const auto* read = dynamic_cast<const XVariable*>(node);
            if (!read || read->count() != 0) return -1;
            for (int32_t i = 0; i < function_.parameterCount(); ++i)
                if (read->variable() == function_.parameter(i)) return add({.kind = Step::Parameter, .number = i});
            // A text local is read only where textComparison and textSize take it.
            const int32_t local = localOf(read->variable());
            return local < 0 || (textLocals_ >> local & 1) ? -1 : add({.kind = Step::Local, .number = local});
        }
        case Expression::AccessKind: {
            if (node->count() != 2) return -1;
            const int32_t container = expression(node->child(0));
            const int32_t position = container < 0 ? -1 : expression(node->child(1));
            if (position < 0) return -1;
            form_.readsObjects_ = true;
            const Step& index = form_.steps_[static_cast<size_t>(position)];
            std::shared_ptr<const FieldKey> field;
            if (index.kind == Step::Object && index.object->TypeCode() == CType::StringCode)
                field = std::make_shared<const FieldKey>(static_cast<const CString*>(index.object)->text());
            return add({.kind = Step::Element, .field = std::move(field), .left = container, .right = position});
        }
        case Expression::BinaryKind: {
            const auto& pair = static_cast<const XAr2&>(*node);
            const int32_t left = expression(pair.child(0));
            const int32_t right = left < 0 ? -1 : expression(pair.child(1));
            if (right < 0) return -1;
            const int32_t remainder = pair.op() == '-' ? remainderOf(left, right) : -1;
            return remainder >= 0 ? remainder : add({.kind = Step::Arithmetic, .op = pair.op(), .left = left, .right = right});
        }
        case Expression::UnaryKind: {
            const int32_t operand = expression(node->child(0));
            if (operand < 0) return -1;
            return static_cast<const XAr1*>(node)->op() == '-' ? add({.kind = Step::Negation, .left = operand}) : operand;
        }
        case Expression::CallKind: return call(static_cast<XCall*>(node), false);
        default: return -1;
        }
    }

    // x - x / y * y, the remainder that scripts write for want of an operator, as one step (op 'r')
    // where x and y are each a parameter, a local or a Number, read alike by both their reads: three
    // evaluations of such arithmetic cost as much as a divisor's trial. The steps of x / y * y, the last
    // ones added, go. -1 when the difference is of another shape.
    int32_t remainderOf(int32_t x, int32_t product)
    {
        const auto& steps = form_.steps_;
        const auto variableOrNumber = [&steps](int32_t at) {
            const Step& step = steps[static_cast<size_t>(at)];
            return step.kind == Step::Parameter || step.kind == Step::Local || step.kind == Step::Number;
        };
        const Step& times = steps[static_cast<size_t>(product)];
        if (times.kind != Step::Arithmetic || times.op != '*') return -1;
        const Step& quotient = steps[static_cast<size_t>(times.left)];
        if (quotient.kind != Step::Arithmetic || quotient.op != '/' || !variableOrNumber(x) ||
            !variableOrNumber(quotient.left) || !variableOrNumber(quotient.right) || !variableOrNumber(times.right) ||
            !samePosition(x, quotient.left, -1) || !samePosition(quotient.right, times.right, -1))
            return -1;
        const Step divisor = steps[static_cast<size_t>(quotient.right)];
        form_.steps_.resize(static_cast<size_t>(quotient.left));
        return add({.kind = Step::Arithmetic, .op = 'r', .left = x, .right = add(divisor)});
    }

    // A call of a function in an expression, or of a procedure as a statement.
    int32_t call(XCall* node, bool statement)
    {
        XFunction* callee = node->callee();
        if (!callee) return -1;
        if (callee->GetKind() == Expression::NativeKind)
            return statement ? -1 : native(node, static_cast<XUserFunction*>(callee));
        if (callee->GetKind() != Expression::FunctionKind || callee->isProcedure() != statement ||
            node->count() != callee->parameterCount())
            return -1;
        const NumericFunction* form = callee == &function_ ? &form_ : NumericFunction::of(*callee);
        // The parameters that another function writes would have to be left as its own call leaves
        // them. (A form still being made, of a function in a cycle with this one, is checked again
        // once the cycle's forms are all made.)
        if (!form || (form != &form_ && form->writtenParameters_ != 0)) return -1;
        std::vector<int32_t> arguments;
        for (Expression* argument : node->children()) {
            const int32_t step = expression(argument);
            // A built-in's String lives in the built-in's step, which the callee may run again.
            if (step < 0 || form_.steps_[static_cast<size_t>(step)].kind == Step::Native) return -1;
            arguments.push_back(step);
        }
        form_.heldPerLevel_ = std::max(form_.heldPerLevel_, form->heldPerLevel_);
        form_.readsObjects_ = form_.readsObjects_ || form->readsObjects_;
        form_.writesElements_ = form_.writesElements_ || form->writesElements_;
        form_.callsScripts_ = true;
        Step step{.kind = Step::Call, .first = static_cast<int32_t>(form_.arguments_.size()),
                  .count = static_cast<int32_t>(arguments.size()), .callee = form,
                  .function = callee == &function_ ? nullptr : callee};
        form_.arguments_.insert(form_.arguments_.end(), arguments.begin(), arguments.end());
        form_.argumentNodes_.insert(form_.argumentNodes_.end(), node->children().begin(), node->children().end());
        return add(step);
    }

    // A built-in with a direct form (see XUserFunction::Direct), called with its one argument.
    int32_t native(XCall* node, XUserFunction* callee)
    {
        if (!callee->direct() || node->count() != 1 || callee->parameterCount() < 1) return -1;
        if (const int32_t local = textLocalRead(*node->child(0));
            local >= 0 && callee->numberForm() == &valueSizeNumber)
            return add({.kind = Step::TextSize, .leftNumber = local, .native = callee});
        const int32_t argument = expression(node->child(0));
        if (argument < 0) return -1;
        form_.readsObjects_ = true;
        return add({.kind = Step::Native, .left = argument, .native = callee, .argument = node->child(0)});
    }

    // The evaluation of an element read of a parameter's container at a parameter, or at a local
    // plus or minus a constant Number, whose local and constant then go into its rightNumber and
    // offset (i - c as i + (-c), Numbers wrapping as arithmetic wraps them); null for other reads.
    Evaluation elementAt(Step& element) const
    {
        if (element.left < 0 || element.right < 0 ||
            form_.steps_[static_cast<size_t>(element.left)].kind != Step::Parameter)
            return nullptr;
        const Step& position = form_.steps_[static_cast<size_t>(element.right)];
        if (position.kind == Step::Parameter) return elementValue<At::Parameter>;
        if (position.kind != Step::Arithmetic || (position.op != '+' && position.op != '-')) return nullptr;
        const Step& local = form_.steps_[static_cast<size_t>(position.left)];
        const Step& constant = form_.steps_[static_cast<size_t>(position.right)];
        if (local.kind != Step::Local || constant.kind != Step::Number) return nullptr;
        element.rightNumber = local.number;
        element.offset = position.op == '+' ? constant.number : platform::subInt32(0, constant.number);
        return elementValue<At::LocalAndOffset>;
    }

    int32_t add(Step step)
    {
        const auto shape = [this](int32_t at) {
            return at < 0 ? Shape::Other : form_.steps_[static_cast<size_t>(at)].shape;
        };
        step.form = &form_;
        if (step.left >= 0) step.leftNumber = form_.steps_[static_cast<size_t>(step.left)].number;
        if (step.right >= 0) step.rightNumber = form_.steps_[static_cast<size_t>(step.right)].number;
        switch (step.kind) {
        case Step::Parameter: step.shape = Shape::Parameter; break;
        case Step::Local: step.shape = Shape::Local; break;
        case Step::Number: step.shape = Shape::Number; break;
        case Step::Element:
            if (shape(step.left) == Shape::Parameter && shape(step.right) == Shape::Local) step.shape = Shape::Element;
            break;
        default: break;
        }
        switch (step.kind) {
        case Step::Comparison:
            step.test = testOf(shape(step.left), shape(step.right));
            if (shape(step.left) == shape(step.right) && shape(step.left) == Shape::Local)
                step.inlined = Inline::LocalsCompared;
            else if (shape(step.left) == shape(step.right) && shape(step.left) == Shape::Element)
                step.inlined = Inline::ElementsCompared;
            else if (shape(step.left) == Shape::Parameter && shape(step.right) == Shape::Number)
                step.inlined = Inline::ParameterAndNumber;
            else if (shape(step.left) == Shape::Local && shape(step.right) == Shape::Number)
                step.inlined = Inline::LocalAndNumber;
            else if (shape(step.left) == Shape::Parameter && shape(step.right) == Shape::Parameter)
                step.inlined = Inline::ParametersCompared;
            else if (shape(step.left) == Shape::Local && shape(step.right) == Shape::Parameter)
                step.inlined = Inline::LocalAndParameter;
            else if (shape(step.left) == Shape::Element && shape(step.right) == Shape::Local)
                step.inlined = Inline::ElementAndLocal;
            else if (shape(step.left) == Shape::Element && shape(step.right) == Shape::Parameter)
                step.inlined = Inline::ElementAndParameter;
            break;
        case Step::Logic:
            step.test = logic;
            if (step.op != '!') step.inlined = Inline::Logic;
            break;
        case Step::Return:
            step.action = forShape(shape(step.left), []<Shape S>() -> Action { return returnValue<S>; });
            break;
        case Step::Leave: step.action = leave; break;
        case Step::If:
            step.action = forCondition(step, []<Inline I, Inline L, Inline R>() -> Action { return branch<I, L, R>; });
            break;
        case Step::Assignment: step.action = assignmentOf(step); break;
        case Step::ParameterAssignment:
            step.action = forShape(shape(step.left), []<Shape S>() -> Action { return assignParameter<S>; });
            break;
        case Step::Store: step.action = storeOf(shape(step.left), shape(step.right), shape(step.value)); break;
        case Step::Swap: step.action = swap; break;
        case Step::TextAssignment: step.action = assignText; break;
        case Step::TextsCompared: step.test = step.rightNumber >= 0 ? textLocalsCompared : textLocalIs; break;
        case Step::TextSize: step.evaluation = textSize; break;
        case Step::Loop:
            step.action = loopAction(step);
            if (step.action == countedAction(step)) step.again = calls(form_.steps_[static_cast<size_t>(step.left)].right);
            break;
        case Step::Call:
            // A procedure's call is a statement.
            step.action = callProcedure;
            step.evaluation = callScript;
            break;
        case Step::Element:
            step.evaluation = elementAt(step);
            if (!step.evaluation) step.evaluation = evaluationOf(step, shape(step.left), shape(step.right));
            break;
        default: step.evaluation = evaluationOf(step, shape(step.left), shape(step.right)); break;
        }
        form_.steps_.push_back(step);
        return static_cast<int32_t>(form_.steps_.size() - 1);
    }

    // A local that adds to itself or takes from itself (a loop's counter, a sum) has an action of its
    // own, for the shape of what it adds or takes.
    Action assignmentOf(const Step& step) const
    {
        const Step& value = form_.steps_[static_cast<size_t>(step.left)];
        if (value.kind != Step::Arithmetic || (value.op != '+' && value.op != '-'))
            return forShape(value.shape, []<Shape S>() -> Action { return assign<S>; });
        const Step& counted = form_.steps_[static_cast<size_t>(value.left)];
        if (counted.kind != Step::Local || counted.number != step.number)
            return forShape(value.shape, []<Shape S>() -> Action { return assign<S>; });
        const Shape by = form_.steps_[static_cast<size_t>(value.right)].shape;
        return value.op == '+' ? forShape(by, []<Shape S>() -> Action { return accumulate<'+', S>; })
                               : forShape(by, []<Shape S>() -> Action { return accumulate<'-', S>; });
    }

    // Whether an IF's or a loop's condition is tested inline: the others keep the action that calls
    // their test straight away.
    bool testsInline(const Step& step) const
    {
        return form_.steps_[static_cast<size_t>(step.left)].inlined != Inline::No;
    }

    // The action that instance (a lambda templated on the Inline kind of an IF's or a loop's condition and, for an
    // AND or an OR, on its operands' kinds) gives for that statement: its test is chosen once, here,
    // rather than at each pass. An operand that is itself an AND or an OR is tested by its Test.
    template <typename Instance>
    Action forCondition(const Step& statement, Instance instance) const
    {
        const Step& condition = form_.steps_[static_cast<size_t>(statement.left)];
        if (condition.inlined != Inline::Logic)
            return forInline(condition.inlined,
                             [&]<Inline I>() { return instance.template operator()<I, Inline::No, Inline::No>(); });
        const Inline left = operandKind(condition.left);
        const Inline right = operandKind(condition.right);
        return forInline(left, [&]<Inline L>() {
            return forInline(right, [&]<Inline R>() { return instance.template operator()<Inline::Logic, L, R>(); });
        });
    }

    Inline operandKind(int32_t operand) const
    {
        const Inline kind = form_.steps_[static_cast<size_t>(operand)].inlined;
        return kind == Inline::Logic ? Inline::No : kind;
    }

    // The action of a loop: one that counts to a fixed limit has its own (a scan does so even to a
    // parameter, which other loops compare inline), else its condition is tested inline or by its Test.
    Action loopAction(const Step& loop) const
    {
        if (countsToFixedLimit(loop) && (scans(loop) || !testsInline(loop))) return countedAction(loop);
        if (testsInline(loop))
            return forCondition(loop, []<Inline I, Inline L, Inline R>() -> Action { return NumericFunction::loop<I, L, R>; });
        return NumericFunction::loop<Inline::No>;
    }

    // The action of a loop that counts to a fixed limit: a copy's, a scan's, or its comparison's.
    Action countedAction(const Step& loop) const
    {
        if (copiesElements(loop)) return copyToLimit;
        if (scans(loop)) {
            const Step& test = form_.steps_[static_cast<size_t>(firstStatement(loop).left)];
            return forInline(test.inlined, []<Inline I>() -> Action {
                // An AND or an OR is left to its IF's own action, which tests its operands inline.
                if constexpr (I == Inline::Logic)
                    return loopToLimit<'{'>;
                else
                    return scanToLimit<I>;
            });
        }
        return loopToLimitOf(form_.steps_[static_cast<size_t>(loop.left)].op);
    }

    const Step& firstStatement(const Step& loop) const
    {
        return form_.steps_[static_cast<size_t>(form_.statements_[static_cast<size_t>(loop.first)])];
    }

    // Whether a loop up to its limit has one IF for its body, as a partition's or a selection's scan.
    bool scans(const Step& loop) const
    {
        return form_.steps_[static_cast<size_t>(loop.left)].op == '{' && loop.count == 1 &&
               firstStatement(loop).kind == Step::If;
    }

    // Whether a FOR loop's body is one copy a[k] := b[k] between containers that parameters hold, at
    // its counter k, which its step counts up by a constant.
    bool copiesElements(const Step& loop) const
    {
        const Step& condition = form_.steps_[static_cast<size_t>(loop.left)];
        if (condition.op != '{' || loop.count != 1 || loop.elseFirst < 0) return false;
        const int32_t counter = form_.steps_[static_cast<size_t>(condition.left)].number;
        const Step& copy = firstStatement(loop);
        const Step& step = form_.steps_[static_cast<size_t>(loop.elseFirst)];
        return copy.action == NumericFunction::store<Shape::Parameter, Shape::Local, Shape::Element> &&
               step.action == accumulate<'+', Shape::Number> && step.number == counter &&
               form_.steps_[static_cast<size_t>(copy.right)].number == counter &&
               form_.steps_[static_cast<size_t>(form_.steps_[static_cast<size_t>(copy.value)].right)].number == counter;
    }

    // Whether a loop's condition compares a local with a limit, a parameter or a computed one, that
    // stays fixed while the loop runs.
    bool countsToFixedLimit(const Step& loop) const
    {
        const Step& condition = form_.steps_[static_cast<size_t>(loop.left)];
        // Only a comparison has two operands: another condition (an AND, a Bool) has no right one.
        if (condition.kind != Step::Comparison) return false;
        const Shape limit = form_.steps_[static_cast<size_t>(condition.right)].shape;
        return form_.steps_[static_cast<size_t>(condition.left)].kind == Step::Local &&
               (limit == Shape::Other || limit == Shape::Parameter) && fixed(condition.right);
    }

    // Whether an expression comes to the same value whenever the form computes it in one call: a
    // parameter that the form does not write, and a built-in's Number or Real depends on its
    // argument's value, class or size alone, none of which an element write changes.
    bool fixed(int32_t at) const
    {
        const Step& step = form_.steps_[static_cast<size_t>(at)];
        switch (step.kind) {
        case Step::Number:
        case Step::Real:
        case Step::Object: return true;
        case Step::Parameter: return (form_.writtenParameters_ >> step.number & 1) == 0;
        case Step::Arithmetic: return fixed(step.left) && fixed(step.right);
        case Step::Negation: return fixed(step.left);
        case Step::Native:
            return form_.steps_[static_cast<size_t>(step.left)].kind == Step::Parameter && fixed(step.left);
        default: return false;
        }
    }

    // What a fixed limit's later tests leave the built-ins' parameters from (see Step::again).
    int32_t calls(int32_t limit) const
    {
        int32_t found = -1;
        int32_t natives = 0;
        countNatives(limit, found, natives);
        return natives == 0 ? -1 : natives == 1 ? found : limit;
    }

    void countNatives(int32_t at, int32_t& found, int32_t& natives) const
    {
        const Step& step = form_.steps_[static_cast<size_t>(at)];
        if (step.kind == Step::Native) {
            found = at;
            ++natives;
        } else if (step.kind == Step::Arithmetic || step.kind == Step::Negation) {
            countNatives(step.left, found, natives);
            if (step.kind == Step::Arithmetic) countNatives(step.right, found, natives);
        }
    }

    XFunction& function_;
    NumericFunction& form_;
    // The text locals, a bit each, and their texts (see findTextLocals).
    uint32_t textLocals_ = 0;
    std::vector<std::string_view> texts_;
};

bool NumericFunction::build(XFunction& function, NumericFunction& form)
{
    if (!function.IsDefined() || function.parameterCount() > mostParameters) return false;
    form.parameters_ = function.parameterCount();
    form.procedure_ = function.isProcedure();
    return Builder(function, form).build();
}

void NumericFunction::settleFlags() noexcept
{
    // The host's turn may change values that the form reads in place, or a variable passed by
    // reference, whose value the form keeps until the end: such a form leaves the computation to the
    // nodes instead, which give the host its turn.
    hostTurns_ = !readsObjects_ && writtenParameters_ == 0;
    plainParameters_ = hostTurns_ && !writesElements_;
}

void NumericFunction::takeFrame(XFunction& function)
{
    // The form leaves the variables in the function's own frame, laid out now if no call by the nodes
    // has laid it out yet, as the first of them would.
    if (!function.frames().laidOut()) function.layOutFrame();
    for (const Var* local : locals_) localSlots_.push_back(local->slot().index());
}

template <NumericFunction::At A>
[[gnu::always_inline]] inline bool NumericFunction::elementPlace(const Step& access, const Activation& activation,
                                                                 const CType*& container, int32_t& position)
{
    container = activation.arguments[access.leftNumber].object;
    if constexpr (A == At::Parameter) {
        const Value& at = activation.arguments[access.rightNumber];
        if (!container || at.object || at.numeric.real) return false;
        position = at.numeric.number;
    } else {
        // A local holds a Number or a Real only.
        const int32_t local = access.rightNumber;
        const Numeric& at = activation.locals[local].numeric;
        if (!container || !activation.assigned[local] || at.real) return false;
        position = A == At::LocalAndOffset ? platform::addInt32(at.number, access.offset) : at.number;
    }
    return true;
}

[[gnu::always_inline]] inline bool NumericFunction::elementNumeric(const Step& access, const Activation& activation,
                                                                    Numeric& result)
{
    const CType* container;
    int32_t position;
    return elementPlace(access, activation, container, position) && container->TypeCode() == CType::ArrayCode &&
           operators::numericOf(static_cast<const CArray*>(container)->at(position), result);
}

template <NumericFunction::At A>
[[gnu::always_inline]] inline bool NumericFunction::elementValue(const Step& access, const Activation& activation,
                                                                 Value& result)
{
    const CType* container;
    int32_t position;
    if (!elementPlace<A>(access, activation, container, position)) return false;
    if (container->TypeCode() != CType::ArrayCode) {
        result.object = nullptr;
        return operators::elementOf(*container, position, result.numeric);
    }
    // A null element reads as a new Nil, which the nodes make.
    const CType* element = static_cast<const CArray*>(container)->at(position);
    if (!element) return false;
    if (operators::numericOf(element, result.numeric)) {
        result.object = nullptr;
    } else {
        result.object = element;
        result.numeric = {};
    }
    return true;
}

template <NumericFunction::Shape S>
[[gnu::always_inline]] inline bool NumericFunction::fetch(const Step& step, const Activation& activation,
                                                          Value& result)
{
    if constexpr (S == Shape::Parameter) {
        result = activation.arguments[step.number];
        return true;
    } else if constexpr (S == Shape::Number) {
        result.numeric.real = false;
        result.numeric.number = step.number;
        result.object = nullptr;
        return true;
    } else if constexpr (S == Shape::Local) {
        // A local holds a Number or a Real only: its readers need not test for another value.
        if (!activation.assigned[step.number]) return false;
        result.numeric = activation.locals[step.number].numeric;
        result.object = nullptr;
        return true;
    } else if constexpr (S == Shape::Element) {
        return elementValue<At::Local>(step, activation, result);
    } else {
        return step.evaluation(step, activation, result);
    }
}

inline bool NumericFunction::operand(const Step& step, const Activation& activation, Value& result)
{
    switch (step.shape) {
    case Shape::Parameter: return fetch<Shape::Parameter>(step, activation, result);
    case Shape::Number: return fetch<Shape::Number>(step, activation, result);
    case Shape::Local: return fetch<Shape::Local>(step, activation, result);
    case Shape::Element: return fetch<Shape::Element>(step, activation, result);
    case Shape::Other: break;
    }
    return fetch<Shape::Other>(step, activation, result);
}

[[gnu::always_inline]] inline bool NumericFunction::position(const Step& step, const Activation& activation,
                                                               int32_t& at)
{
    Value value;
    // Mostly a local, read without the other shapes' dispatch.
    if (step.shape == Shape::Local ? !fetch<Shape::Local>(step, activation, value)
                                   : !operand(step, activation, value) || value.object)
        return false;
    at = value.numeric.number;
    return !value.numeric.real;
}

inline bool NumericFunction::runBody(const Activation& activation, Numeric& result) const
{
    // A long computation still gives the host its turns, and a stop ends it.
    if (debugger::needsAttention() && !goesOnAfterAttention()) return false;
    // A function's body ends in a RETURN; a procedure's may end without one.
    return run(bodyFirst_, bodyCount_, activation, result) != Outcome::Abandoned;
}

// Inline in complete, its one caller: every call by the form from the nodes comes here.
[[gnu::always_inline]] inline bool NumericFunction::compute(Value* arguments, Numeric& result, Value* locals,
                                                             bool* assigned) const
{
    // The form goes no deeper than the nodes would have room for: the recursion budget, and the
    // machine stack. A form that calls no script function stays at the first level.
    if (!callStackHasRoom()) return false;
    if (callsScripts_) {
        size_t levels = std::min<size_t>(deepest, RecursionBudget::engine().room() / heldPerLevel_);
        if (const uintptr_t limit = detail::callStackLimit) {
            const uintptr_t stack = reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) - limit;
            levels = std::min<size_t>(levels, stack / stackPerLevel);
        }
        if (levels == 0) return false;
        levelsNow = static_cast<int32_t>(levels);
        computing = this;
    }
    hostTurnsInForms = hostTurns_;
    std::fill_n(assigned, locals_.size(), false);
    const bool done = runBody({arguments, locals, assigned, 0}, result);
    if (writesElements_) {
        if (done)
            writes.keep();
        else
            writes.undo();
    }
    misses_ = done ? 0 : misses_ + 1;
    return done;
}

namespace {

// The value that the node of an argument computed without its evaluation gives: a constant's or a
// read's where it lies, else the node's once evaluated now (arithmetic or an element read, which
// changes nothing).
const CType* valueOfUnevaluated(Expression& node)
{
    if (const CType* v = node.valueWithoutEvaluation()) return v;
    node.Calculate();
    return node.value();
}

}  // namespace

template <bool Plain, bool Computed>
[[gnu::always_inline]] inline void NumericFunction::leaveParameters(XCall& call, tree::Frame frame,
                                                                    const Value* arguments) const
{
    // The Number or Real that compute read is still the argument's, where the form writes neither the
    // parameter nor elements (an element read may have given the argument's node the element itself).
    const uint32_t unchanged = writesElements_ ? 0 : ~writtenParameters_;
    for (int32_t i = 0; i < parameters_; ++i) {
        Expression& node = *call.child(i);
        values::ValueRef<CType>& parameter = frame[XFunction::parameterSlot(i)];
        const Value& argument = arguments[i];
        if (XCall::bindsByReference(node, Plain ? nullptr : argument.object)) {
            node.ByRef(1);
            parameter = nullptr;
        } else if ((!Plain && (argument.object || !(unchanged >> i & 1))) ||
                   !operators::storeNumericInPlace(parameter.get(), argument.numeric)) {
            tree::assignValue(parameter, Computed ? valueOfUnevaluated(node) : node.value());
        }
    }
    if (!Plain && writtenParameters_ != 0) leaveWritten(call, arguments);
}

[[gnu::always_inline]] inline void NumericFunction::leaveLocals(tree::Frame frame, const Value* locals,
                                                                const bool* assigned) const
{
    // The locals keep their last values, named as an assignment names them.
    for (size_t i = 0; i < locals_.size(); ++i) {
        if (!assigned[i]) continue;
        values::ValueRef<CType>& local = frame[localSlots_[i]];
        if (locals[i].object)
            tree::assignValue(local, locals[i].object);
        else
            operators::storeNumeric(local, locals[i].numeric);
        if (!local->hasName(localNames_[i])) local->takeName(localNames_[i]);
    }
}

template <bool Computed>
[[gnu::always_inline]] inline bool NumericFunction::complete(XCall& call, Value* arguments, Numeric& result) const
{
    Value locals[mostLocals];
    bool assigned[mostLocals];
    if (!compute(arguments, result, locals, assigned)) {
        if (!worthTrying()) call.callee()->numericFormState = XFunction::NumericFormState::None;
        return false;
    }
    // No call of the function runs: its variables are those of its own frame.
    const tree::Frame frame = call.callee()->frames().current();
    if (Computed || plainParameters_)
        leaveParameters<true, Computed>(call, frame, arguments);
    else
        leaveParameters<false, false>(call, frame, arguments);
    leaveLocals(frame, locals, assigned);
    // The result lands as the callee's would (see XCall::takeResult): into the value of its type. A
    // procedure's call is a statement, whose value nothing reads. A call that passed numbers gives its
    // result to its caller, which sets the value where it reads it (see XCall::keepNumber).
    if (!Computed && !procedure_) operators::storeNumeric(call.valueRef(), result);
    call.flags = 0;
    return true;
}

bool NumericFunction::perform(XCall& call) const
{
    Value arguments[mostParameters];
    for (int32_t i = 0; i < parameters_; ++i) {
        const CType* v = call.child(i)->value();
        if (!v) return false;
        if (operators::numericOf(v, arguments[i].numeric))
            arguments[i].object = nullptr;
        else if (readsObjects_)
            arguments[i].object = v;
        else
            return false;
    }
    // A form that writes parameters or elements leaves some arguments passed by reference to the nodes.
    if ((writtenParameters_ != 0 || writesElements_) && !passesBack(call, arguments)) return false;
    Numeric result;
    return complete<false>(call, arguments, result);
}

NumericFunction::Passing NumericFunction::performWithNumbers(XCall& call, const PassedNumbers& passed,
                                                             Numeric& result) const
{
    Value arguments[mostParameters];
    if (!passed.read(arguments)) return Passing::NotNumbers;
    call.markPosition();
    return complete<true>(call, arguments, result) ? Passing::Performed : Passing::Unfinished;
}

NumericFunction::Passing NumericFunction::performWritingWithNumbers(XCall& call, const PassedNumbers& passed,
                                                                    Numeric& result) const
{
    Value arguments[mostParameters];
    if (!passed.read(arguments)) return Passing::NotNumbers;
    for (int32_t i = 0; i < parameters_; ++i)
        if ((writtenParameters_ >> i & 1) && XCall::bindsByReference(*call.child(i), nullptr))
            return Passing::NotNumbers;
    std::fill_n(writers[0], parameters_, nullptr);
    call.markPosition();
    if (!complete<true>(call, arguments, result)) return Passing::Unfinished;
    leaveWritten(call, arguments);
    return Passing::Performed;
}

bool NumericFunction::passesBack(XCall& call, const Value* arguments) const
{
    for (int32_t i = 0; i < parameters_; ++i) {
        Expression& argument = *call.child(i);
        if (arguments[i].object || !XCall::bindsByReference(argument, nullptr)) continue;
        // A value passed by reference may be an element (or a parameter bound to one), which the nodes
        // share with the parameter and so change with the form's element writes.
        if (writesElements_) return false;
        const bool plainRead = argument.GetKind() == Expression::VariableKind && argument.count() == 0;
        if (!(writtenParameters_ >> i & 1)) continue;
        if (!plainRead) return false;
        const Var* variable = static_cast<XVariable&>(argument).variable();
        if (variable->isConstant()) return false;
        for (int32_t j = 0; j < parameters_; ++j)
            if (j != i && call.child(j)->value() == argument.value()) return false;
        if (const XFunction* caller = readsObjects_ && call.parent() ? call.parent()->GetFunction() : nullptr)
            for (int32_t k = 0; k < caller->parameterCount(); ++k)
                if (caller->parameter(k) == variable) return false;
    }
    std::fill_n(writers[0], parameters_, nullptr);
    return true;
}

void NumericFunction::leaveWritten(XCall& call, const Value* arguments) const
{
    for (int32_t i = 0; i < parameters_; ++i) {
        const std::string* name = writers[0][i];
        if (!(writtenParameters_ >> i & 1) || !name) continue;
        // The parameter, a copy of the argument, or the variable passed by reference, whose value the
        // nodes changed in place.
        CType* written = XCall::bindsByReference(*call.child(i), arguments[i].object)
                             ? call.child(i)->value()
                             : call.callee()->parameter(i)->value().get();
        operators::storeNumericInPlace(written, arguments[i].numeric);
        if (!written->hasName(name)) written->takeName(name);
    }
}

bool NumericFunction::enter(Value* arguments, int32_t depth, Numeric& result) const
{
    if (depth == levelsNow) return false;
    Value locals[mostLocals];
    // Clearing all the marks costs a store or two, fewer than counting the function's locals.
    bool assigned[mostLocals] = {};
    return runBody({arguments, locals, assigned, depth}, result);
}

[[gnu::always_inline]] inline NumericFunction::Outcome NumericFunction::runSteps(const Step* const* first,
                                                                                 const Step* const* end,
                                                                                 const Activation& activation,
                                                                                 Numeric& result)
{
    for (const Step* const* statement = first; statement != end; ++statement) {
        const Step& step = **statement;
        const Outcome outcome = step.action(step, activation, result);
        if (outcome != Outcome::FellThrough) return outcome;
    }
    return Outcome::FellThrough;
}

NumericFunction::Outcome NumericFunction::run(int32_t first, int32_t count, const Activation& activation,
                                              Numeric& result) const
{
    const Step* const* statements = statementSteps_.data() + first;
    return runSteps(statements, statements + count, activation, result);
}

[[gnu::always_inline]] inline bool NumericFunction::compareNumerics(char op, const Numeric& a, const Numeric& b)
{
    return !a.real && !b.real ? operators::comparisonResult(op, a.number, b.number)
                              : operators::comparisonResult(op, a.asDouble(), b.asDouble());
}

template <NumericFunction::Inline I, NumericFunction::Inline L, NumericFunction::Inline R>
[[gnu::always_inline]] inline bool NumericFunction::checkAs(const Step& condition, const Activation& activation,
                                                            bool& result)
{
    if constexpr (I == Inline::LocalsCompared) {
        // A local holds a Number or a Real only.
        const int32_t left = condition.leftNumber;
        const int32_t right = condition.rightNumber;
        if (!activation.assigned[left] || !activation.assigned[right]) return false;
        result = compareNumerics(condition.op, activation.locals[left].numeric, activation.locals[right].numeric);
        return true;
    } else if constexpr (I == Inline::ElementsCompared) {
        // Two Arrays' Numbers or Reals; other containers and values (two Strings, say), an index
        // outside and a null element are left to the comparison's Test.
        Numeric a;
        Numeric b;
        if (!elementNumeric(*condition.leftStep, activation, a) || !elementNumeric(*condition.rightStep, activation, b))
            return condition.test(condition, activation, result);
        result = compareNumerics(condition.op, a, b);
        return true;
    } else if constexpr (I == Inline::ParameterAndNumber) {
        // Any other value compared with a Number is the nodes' to compare (or to report).
        const Value& parameter = activation.arguments[condition.leftNumber];
        if (parameter.object) return false;
        result = compareNumerics(condition.op, parameter.numeric,
                                 Numeric{.real = false, .number = condition.rightNumber, .value = 0.0});
        return true;
    } else if constexpr (I == Inline::LocalAndNumber) {
        // A local holds a Number or a Real only; one never assigned is the nodes' to read.
        const int32_t local = condition.leftNumber;
        if (!activation.assigned[local]) return false;
        result = compareNumerics(condition.op, activation.locals[local].numeric,
                                 Numeric{.real = false, .number = condition.rightNumber, .value = 0.0});
        return true;
    } else if constexpr (I == Inline::ParametersCompared) {
        // Other values (two Strings, say) are left to the comparison's Test.
        const Value& a = activation.arguments[condition.leftNumber];
        const Value& b = activation.arguments[condition.rightNumber];
        if (a.object || b.object) return condition.test(condition, activation, result);
        result = compareNumerics(condition.op, a.numeric, b.numeric);
        return true;
    } else if constexpr (I == Inline::LocalAndParameter) {
        // A parameter's other values are left to the comparison's Test, as are an unassigned local's.
        const int32_t local = condition.leftNumber;
        const Value& parameter = activation.arguments[condition.rightNumber];
        if (!activation.assigned[local] || parameter.object) return condition.test(condition, activation, result);
        result = compareNumerics(condition.op, activation.locals[local].numeric, parameter.numeric);
        return true;
    } else if constexpr (I == Inline::ElementAndLocal || I == Inline::ElementAndParameter) {
        // An Array's Number or Real with a Number or a Real; any other container or value, an index
        // outside, a null element and an unassigned local are left to the comparison's Test.
        constexpr Shape other = I == Inline::ElementAndLocal ? Shape::Local : Shape::Parameter;
        Numeric element;
        Value operand;
        if (!elementNumeric(*condition.leftStep, activation, element) ||
            !fetch<other>(*condition.rightStep, activation, operand) || operand.object)
            return condition.test(condition, activation, result);
        result = compareNumerics(condition.op, element, operand.numeric);
        return true;
    } else if constexpr (I == Inline::Logic) {
        // An AND or an OR of two comparisons, of kinds L and R, both tested as the nodes evaluate both.
        bool a = false;
        bool b = false;
        if (!checkAs<L>(*condition.leftStep, activation, a) || !checkAs<R>(*condition.rightStep, activation, b))
            return false;
        result = condition.op == '&' ? a && b : a || b;
        return true;
    } else {
        return condition.test(condition, activation, result);
    }
}

template <NumericFunction::Shape S>
NumericFunction::Outcome NumericFunction::returnValue(const Step& statement, const Activation& activation,
                                                      Numeric& result)
{
    Value returned;
    if (!fetch<S>(*statement.leftStep, activation, returned) || returned.object) return Outcome::Abandoned;
    result = returned.numeric;
    return Outcome::Returned;
}

NumericFunction::Outcome NumericFunction::leave(const Step&, const Activation&, Numeric&)
{
    return Outcome::Returned;
}

template <NumericFunction::Shape S>
NumericFunction::Outcome NumericFunction::assign(const Step& statement, const Activation& activation, Numeric&)
{
    Value assigned;
    // A local holds what the form computed with only when that is a Number or a Real.
    if (!fetch<S>(*statement.leftStep, activation, assigned) || assigned.object) return Outcome::Abandoned;
    activation.locals[statement.number] = assigned;
    activation.assigned[statement.number] = true;
    return Outcome::FellThrough;
}

NumericFunction::Outcome NumericFunction::assignText(const Step& statement, const Activation& activation, Numeric&)
{
    activation.locals[statement.number] = {{.real = false, .number = statement.text, .value = 0.0}, statement.object};
    activation.assigned[statement.number] = true;
    return Outcome::FellThrough;
}

bool NumericFunction::textLocalIs(const Step& comparison, const Activation& activation, bool& result)
{
    const int32_t local = comparison.leftNumber;
    if (!activation.assigned[local]) return false;
    result = (activation.locals[local].numeric.number == comparison.text) == (comparison.op == '=');
    return true;
}

bool NumericFunction::textLocalsCompared(const Step& comparison, const Activation& activation, bool& result)
{
    const int32_t left = comparison.leftNumber;
    const int32_t right = comparison.rightNumber;
    if (!activation.assigned[left] || !activation.assigned[right]) return false;
    result = (activation.locals[left].numeric.number == activation.locals[right].numeric.number) ==
             (comparison.op == '=');
    return true;
}

// The nodes' call of SizeOf given a variable reads it where it lies and leaves the built-in's parameter
// as it was, where the built-in is free for its direct form (see XNativeCall::directNumberOfRead).
bool NumericFunction::textSize(const Step& call, const Activation& activation, Value& result)
{
    const int32_t local = call.leftNumber;
    if (!activation.assigned[local] || call.native->active || call.native->readsLeftArguments()) return false;
    result.object = nullptr;
    result.numeric.real = false;
    result.numeric.number = call.form->textSizes_[static_cast<size_t>(activation.locals[local].numeric.number)];
    return true;
}

// The nodes change a parameter's Number or Real in place, which is the caller's where it was passed by
// reference, and name it after the parameter; a value of the other kind would be a new value object.
template <NumericFunction::Shape S>
NumericFunction::Outcome NumericFunction::assignParameter(const Step& statement, const Activation& activation,
                                                          Numeric&)
{
    Value assigned;
    if (!fetch<S>(*statement.leftStep, activation, assigned) || assigned.object) return Outcome::Abandoned;
    Value& parameter = activation.arguments[statement.number];
    if (parameter.object || parameter.numeric.real != assigned.numeric.real) return Outcome::Abandoned;
    parameter.numeric = assigned.numeric;
    writers[activation.depth][statement.number] = statement.name;
    return Outcome::FellThrough;
}

template <char Op, NumericFunction::Shape S>
NumericFunction::Outcome NumericFunction::accumulate(const Step& statement, const Activation& activation, Numeric&)
{
    // The local is read before what it adds is computed, as the nodes read it; a call computed then
    // has locals of its own, so the local still holds that value after it.
    const int32_t local = statement.number;
    if (!activation.assigned[local]) return Outcome::Abandoned;
    Value by;
    if (!fetch<S>(*statement.leftStep->rightStep, activation, by) || by.object) return Outcome::Abandoned;
    Numeric& total = activation.locals[local].numeric;
    if (total.real || by.numeric.real)
        total.value = operators::realResult(Op, total.asDouble(), by.numeric.asDouble());
    else
        total.number = operators::numberResult<Op>(total.number, by.numeric.number);
    total.real = total.real || by.numeric.real;
    return Outcome::FellThrough;
}

template <NumericFunction::Inline I, NumericFunction::Inline L, NumericFunction::Inline R>
[[gnu::always_inline]] inline NumericFunction::Outcome NumericFunction::choose(const Step& statement,
                                                                               const Activation& activation,
                                                                               Numeric& result)
{
    bool condition = false;
    if (!checkAs<I, L, R>(*statement.leftStep, activation, condition)) return Outcome::Abandoned;
    const Step* const* branch = condition ? statement.thenSteps : statement.elseSteps;
    const int32_t branchCount = condition ? statement.count : statement.elseCount;
    return branchCount == 0 ? Outcome::FellThrough : runSteps(branch, branch + branchCount, activation, result);
}

template <NumericFunction::Inline I, NumericFunction::Inline L, NumericFunction::Inline R>
NumericFunction::Outcome NumericFunction::branch(const Step& statement, const Activation& activation,
                                                 Numeric& result)
{
    return choose<I, L, R>(statement, activation, result);
}

NumericFunction::Outcome NumericFunction::callProcedure(const Step& statement, const Activation& activation, Numeric&)
{
    Value ignored;
    return callScript(statement, activation, ignored) ? Outcome::FellThrough : Outcome::Abandoned;
}

// A loop's statements and step are found once for all its passes, where the statements it runs
// would have the compiler find them again after each call.
struct NumericFunction::Passes {
    explicit Passes(const Step& loop)
        : first(loop.form->statementSteps_.data() + loop.first),
          end(first + loop.count),
          step(loop.stepStatement),
          countsUp(step && step->action == accumulate<'+', Shape::Number>),
          counter(countsUp ? step->number : 0),
          by(countsUp ? step->leftStep->rightStep->number : 0)
    {
    }

    // The body, then the step: FellThrough when the loop goes on to its next test.
    [[gnu::always_inline]] Outcome run(const Activation& activation, Numeric& result) const
    {
        return afterBody(runSteps(first, end, activation, result), activation, result);
    }

    // The step, once the body came to outcome: what the pass came to.
    [[gnu::always_inline]] Outcome afterBody(Outcome body, const Activation& activation, Numeric& result) const
    {
        if (body != Outcome::FellThrough || !step) return body;
        return countsUp ? countUp(activation, result) : step->action(*step, activation, result);
    }

    // A FOR's own step, counter := counter + by for a constant Number, as its action makes it but
    // with its local and constant in hand; a counter that the body made a Real is left to the action.
    [[gnu::always_inline]] Outcome countUp(const Activation& activation, Numeric& result) const
    {
        Numeric& total = activation.locals[counter].numeric;
        if (!activation.assigned[counter] || total.real) [[unlikely]]
            return accumulate<'+', Shape::Number>(*step, activation, result);
        total.number = operators::numberResult<'+'>(total.number, by);
        return Outcome::FellThrough;
    }

    const Step* const* first;
    const Step* const* end;
    const Step* step;
    bool countsUp;
    int32_t counter;
    int32_t by;
};

// The passes of a loop, each after a test (tested: false when the nodes must compute the call), until
// the test fails or the body or the step ends the loop.
template <typename Tested>
[[gnu::always_inline]] inline NumericFunction::Outcome NumericFunction::repeat(const Step& statement,
                                                                               const Activation& activation,
                                                                               Numeric& result, Tested tested)
{
    const Passes passes(statement);
    for (;;) {
        if (debugger::needsAttention() && !goesOnAfterAttention()) return Outcome::Abandoned;
        bool going = false;
        if (!tested(going)) return Outcome::Abandoned;
        if (!going) return Outcome::FellThrough;
        const Outcome outcome = passes.run(activation, result);
        if (outcome != Outcome::FellThrough) return outcome;
    }
}

template <NumericFunction::Inline I, NumericFunction::Inline L, NumericFunction::Inline R>
NumericFunction::Outcome NumericFunction::loop(const Step& statement, const Activation& activation, Numeric& result)
{
    const Step& condition = *statement.leftStep;
    return repeat(statement, activation, result,
                  [&](bool& going) { return checkAs<I, L, R>(condition, activation, going); });
}

// The first test is made apart from the later ones, which then compare the local with the limit in
// hand: a counted loop's test costs little beside its body.
template <char Op, typename Pass>
[[gnu::always_inline]] inline NumericFunction::Outcome NumericFunction::countToLimit(const Step& statement,
                                                                                     const Activation& activation,
                                                                                     Pass pass)
{
    const Step& condition = *statement.leftStep;
    const Step& limitStep = *condition.rightStep;
    const int32_t counter = condition.leftStep->number;
    if (debugger::needsAttention() && !goesOnAfterAttention()) return Outcome::Abandoned;
    // A local is never compared with anything but a Number or a Real.
    Value limit;
    if (!activation.assigned[counter] || !limitStep.evaluation(limitStep, activation, limit) || limit.object)
        return Outcome::Abandoned;
    const Numeric& count = activation.locals[counter].numeric;
    const Step* const again = statement.limitCalls;
    while (compareNumerics(Op, count, limit.numeric)) {
        const Outcome outcome = pass(count);
        if (outcome != Outcome::FellThrough) return outcome;
        if (debugger::needsAttention() && !goesOnAfterAttention()) return Outcome::Abandoned;
        // Mostly the limit's one built-in, SizeOf(x) - 1 say.
        if (again && again->kind == Step::Native)
            leaveArgumentAgain(*again, activation);
        else if (again)
            leaveArgumentsAgain(*again, activation);
    }
    return Outcome::FellThrough;
}

template <char Op>
NumericFunction::Outcome NumericFunction::loopToLimit(const Step& statement, const Activation& activation,
                                                     Numeric& result)
{
    const Passes passes(statement);
    return countToLimit<Op>(statement, activation, [&](const Numeric&) { return passes.run(activation, result); });
}

template <NumericFunction::Inline I>
NumericFunction::Outcome NumericFunction::scanToLimit(const Step& statement, const Activation& activation,
                                                     Numeric& result)
{
    const Passes passes(statement);
    const Step& conditional = **passes.first;
    return countToLimit<'{'>(statement, activation, [&](const Numeric&) {
        return passes.afterBody(choose<I>(conditional, activation, result), activation, result);
    });
}

NumericFunction::Outcome NumericFunction::copyToLimit(const Step& statement, const Activation& activation,
                                                     Numeric& result)
{
    const Step& copy = *statement.form->statementSteps_[static_cast<size_t>(statement.first)];
    const CType* target = activation.arguments[copy.leftStep->number].object;
    const CType* source = activation.arguments[copy.valueStep->leftStep->number].object;
    if (!target || !source || target->TypeCode() != CType::ArrayCode || source->TypeCode() != CType::ArrayCode)
        return loopToLimit<'{'>(statement, activation, result);
    // The containers are the caller's, which the call shares with it; nothing in the loop can put
    // other values into the parameters.
    auto& to = const_cast<CArray&>(static_cast<const CArray&>(*target));
    const auto& from = static_cast<const CArray&>(*source);
    const Passes passes(statement);
    return countToLimit<'{'>(statement, activation, [&](const Numeric& position) {
        // A Real counter is no position to write at.
        if (position.real) return Outcome::Abandoned;
        const CType* element = from.at(position.number);
        if (!element || !writes.copyInArray(to, position.number, *element)) return Outcome::Abandoned;
        return passes.countUp(activation, result);
    });
}

NumericFunction::Action NumericFunction::loopToLimitOf(char op)
{
    switch (op) {
    case '<': return loopToLimit<'<'>;
    case '>': return loopToLimit<'>'>;
    case '=': return loopToLimit<'='>;
    case '~': return loopToLimit<'~'>;
    case '}': return loopToLimit<'}'>;
    default: return loopToLimit<'{'>;
    }
}

// The built-ins' parameters as computing a fixed limit again leaves them: the calls in between may
// have left other arguments there.
void NumericFunction::leaveArgumentsAgain(const Step& limit, const Activation& activation)
{
    switch (limit.kind) {
    case Step::Arithmetic:
        leaveArgumentsAgain(*limit.leftStep, activation);
        leaveArgumentsAgain(*limit.rightStep, activation);
        break;
    case Step::Negation: leaveArgumentsAgain(*limit.leftStep, activation); break;
    case Step::Native: leaveArgumentAgain(limit, activation); break;
    default: break;
    }
}

inline void NumericFunction::leaveArgumentAgain(const Step& call, const Activation& activation)
{
    const Value& argument = activation.arguments[call.leftStep->number];
    // A Number or a Real is never shared, so it goes by reference only when marked so.
    leaveArgument(call, argument, argument.object);
}

template <NumericFunction::Shape L, NumericFunction::Shape R>
bool NumericFunction::compare(const Step& comparison, const Activation& activation, bool& result)
{
    Value a, b;
    if (!fetch<L>(*comparison.leftStep, activation, a) || !fetch<R>(*comparison.rightStep, activation, b))
        return false;
    if (!a.object && !b.object) {
        result = compareNumerics(comparison.op, a.numeric, b.numeric);
        return true;
    }
    // Two Strings are equal or not; every other comparison with such a value is the nodes' to make
    // (or to report).
    if (!a.object || !b.object || a.object->TypeCode() != CType::StringCode ||
        b.object->TypeCode() != CType::StringCode || (comparison.op != '=' && comparison.op != '~'))
        return false;
    result = values::sameBytes(values::allBytes(static_cast<const CString&>(*a.object)),
                               values::allBytes(static_cast<const CString&>(*b.object))) == (comparison.op == '=');
    return true;
}

bool NumericFunction::logic(const Step& condition, const Activation& activation, bool& result)
{
    const Step& left = *condition.leftStep;
    bool a = false;
    if (!left.test(left, activation, a)) return false;
    if (condition.op == '!') {
        result = !a;
        return true;
    }
    const Step& right = *condition.rightStep;
    bool b = false;
    if (!right.test(right, activation, b)) return false;
    result = condition.op == '&' ? a && b : a || b;
    return true;
}

// container[position] := value, as the nodes' element write makes it: the container and the position
// first, then the value, then the element there.
template <NumericFunction::Shape C, NumericFunction::Shape P, NumericFunction::Shape V>
NumericFunction::Outcome NumericFunction::store(const Step& statement, const Activation& activation, Numeric&)
{
    Value container, position, value;
    if (!fetch<C>(*statement.leftStep, activation, container) || !container.object ||
        !fetch<P>(*statement.rightStep, activation, position) || position.object || position.numeric.real)
        return Outcome::Abandoned;
    // The container is the caller's, which the call shares with it.
    auto& target = const_cast<CType&>(*container.object);
    if constexpr (V == Shape::Element) {
        // a[k] := b[i] between Arrays, as a merge or a partition moves its elements: the element's
        // Number or Real is copied into the other's value object where it can be.
        const CType* from;
        int32_t at;
        if (target.TypeCode() == CType::ArrayCode && elementPlace(*statement.valueStep, activation, from, at) &&
            from->TypeCode() == CType::ArrayCode) {
            const CType* element = static_cast<const CArray*>(from)->at(at);
            return element && writes.copyInArray(static_cast<CArray&>(target), position.numeric.number, *element)
                       ? Outcome::FellThrough
                       : Outcome::Abandoned;
        }
    }
    if (!fetch<V>(*statement.valueStep, activation, value) || value.object) return Outcome::Abandoned;
    const bool stored = target.TypeCode() == CType::ArrayCode
                            ? writes.storeInArray(static_cast<CArray&>(target), position.numeric.number, value.numeric)
                            : writes.storeInVector(target, position.numeric.number, value.numeric);
    return stored ? Outcome::FellThrough : Outcome::Abandoned;
}

NumericFunction::Outcome NumericFunction::swap(const Step& statement, const Activation& activation, Numeric& result)
{
    const Step& first = *statement.leftStep;
    // The container is the caller's, which the call shares with it.
    auto* container = const_cast<CType*>(activation.arguments[first.leftStep->number].object);
    int32_t x;
    int32_t y;
    if (container && container->TypeCode() == CType::ArrayCode && position(*first.rightStep, activation, x) &&
        position(*statement.rightStep->rightStep, activation, y)) {
        auto& array = static_cast<CArray&>(*container);
        const CType* a = array.at(x);
        const CType* b = array.at(y);
        Numeric taken;
        // Two values of one kind each go in place into the other's value object, as the statements'
        // copies put them there.
        if (a && b && a->TypeCode() == b->TypeCode() && operators::numericOf(a, taken)) {
            activation.locals[statement.number] = {taken, nullptr};
            activation.assigned[statement.number] = true;
            return writes.exchangeInArray(array, x, y) ? Outcome::FellThrough : Outcome::Abandoned;
        }
    }
    return statement.form->run(statement.first, statement.count, activation, result);
}

NumericFunction::Test NumericFunction::testOf(Shape left, Shape right)
{
    return forShape(left, [right]<Shape L>() {
        return forShape(right, []<Shape R>() -> Test { return compare<L, R>; });
    });
}

template <char Op>
NumericFunction::Evaluation NumericFunction::arithmeticOf(Shape left, Shape right)
{
    return forShape(left, [right]<Shape L>() {
        return forShape(right, []<Shape R>() -> Evaluation { return arithmetic<Op, L, R>; });
    });
}

NumericFunction::Evaluation NumericFunction::evaluationOf(const Step& step, Shape left, Shape right)
{
    switch (step.kind) {
    case Step::Number:
    case Step::Real:
    case Step::Object: return constant;
    case Step::Parameter:
    case Step::Local: return operand;
    case Step::Arithmetic:
        switch (step.op) {
        case '+': return arithmeticOf<'+'>(left, right);
        case '-': return arithmeticOf<'-'>(left, right);
        case '*': return arithmeticOf<'*'>(left, right);
        case 'r': return arithmeticOf<'r'>(left, right);
        default: return arithmeticOf<'/'>(left, right);
        }
    case Step::Negation: return negation;
    case Step::Element: return elementOf(left, right);
    case Step::Call: return callScript;
    case Step::Native: return callNative;
    case Step::Comparison:
    case Step::Logic:
    case Step::Return:
    case Step::Leave:
    case Step::If:
    case Step::Assignment:
    case Step::ParameterAssignment:
    case Step::Store:
    case Step::Loop:
    case Step::Swap:
    case Step::TextAssignment:
    case Step::TextsCompared:
    case Step::TextSize: break;
    }
    return nullptr;
}

bool NumericFunction::constant(const Step& step, const Activation&, Value& result)
{
    result.object = step.object;
    result.numeric.real = step.kind == Step::Real;
    result.numeric.number = step.number;
    result.numeric.value = step.real;
    return true;
}

template <char Op, NumericFunction::Shape L, NumericFunction::Shape R>
bool NumericFunction::arithmetic(const Step& step, const Activation& activation, Value& result)
{
    Value a, b;
    if (!fetch<L>(*step.leftStep, activation, a) || a.object || !fetch<R>(*step.rightStep, activation, b) || b.object)
        return false;
    result.object = nullptr;
    result.numeric.real = a.numeric.real || b.numeric.real;
    if constexpr (Op == 'r') {
        // On Reals, x - x / y * y is no remainder: each of the three is computed as it is written.
        if (result.numeric.real) {
            const double x = a.numeric.asDouble();
            const double y = b.numeric.asDouble();
            const double product = operators::realResult('/', x, y) * y;
            result.numeric.value = x - product;
            return true;
        }
    }
    if (result.numeric.real)
        result.numeric.value = operators::realResult(Op, a.numeric.asDouble(), b.numeric.asDouble());
    else
        result.numeric.number = operators::numberResult<Op>(a.numeric.number, b.numeric.number);
    return true;
}

bool NumericFunction::negation(const Step& step, const Activation& activation, Value& result)
{
    if (!operand(*step.leftStep, activation, result) || result.object) return false;
    if (result.numeric.real)
        result.numeric.value = -result.numeric.value;
    else
        result.numeric.number = platform::negInt32(result.numeric.number);
    return true;
}

bool NumericFunction::typedOperand(const Step& step)
{
    switch (step.kind) {
    case Step::Number:
    case Step::Real:
    case Step::Parameter: return true;
    case Step::Arithmetic: return typedOperand(*step.leftStep) && typedOperand(*step.rightStep);
    case Step::Negation: return typedOperand(*step.leftStep);
    default: return false;
    }
}

bool NumericFunction::laysOutTyped(const Step& step)
{
    const auto arithmetic = [](const Step* operand) {
        return operand && (operand->kind == Step::Arithmetic || operand->kind == Step::Negation);
    };
    // A single operator's own evaluation computes it as fast as a step would.
    return (step.kind == Step::Arithmetic || step.kind == Step::Negation) &&
           (arithmetic(step.leftStep) || arithmetic(step.rightStep)) && typedOperand(step);
}

bool NumericFunction::appendTyped(ArithmeticSteps& steps, const Step& step, const Value* arguments,
                                  ArithmeticSteps::Operand& result)
{
    ArithmeticSteps::Operand left, right;
    switch (step.kind) {
    case Step::Number:
        result = ArithmeticSteps::constant({.real = false, .number = step.number, .value = 0.0});
        return true;
    case Step::Real:
        result = ArithmeticSteps::constant({.real = true, .number = 0, .value = step.real});
        return true;
    case Step::Parameter: return ArithmeticSteps::variable(arguments, step.number, result);
    case Step::Arithmetic:
        if (!appendTyped(steps, *step.leftStep, arguments, left) || !appendTyped(steps, *step.rightStep, arguments, right))
            return false;
        if (step.op == 'r') {
            // The steps of x - x / y * y, which the TypedSteps take as one on Numbers.
            ArithmeticSteps::Operand quotient, product;
            return steps.add('/', left, right, quotient) && steps.add('*', quotient, right, product) &&
                   steps.add('-', left, product, result);
        }
        return steps.add(step.op, left, right, result);
    default:
        return appendTyped(steps, *step.leftStep, arguments, left) && steps.add('n', left, right, result);
    }
}

bool NumericFunction::firstTypedRun(const Step& step, const Activation& activation, Value& result)
{
    auto steps = std::make_unique<ArithmeticSteps>();
    ArithmeticSteps::Operand operand;
    if (appendTyped(*steps, step, activation.arguments, operand)) {
        steps->finish();
        step.typed = steps.get();
        step.form->typed_.push_back(std::move(steps));
        step.evaluation = runTyped;
    } else {
        step.evaluation = step.generalEvaluation;
    }
    return step.evaluation(step, activation, result);
}

bool NumericFunction::runTyped(const Step& step, const Activation& activation, Value& result)
{
    if (step.typed->run(activation.arguments, result.numeric)) [[likely]] {
        result.object = nullptr;
        return true;
    }
    if (step.typedRemakes < ArithmeticSteps::mostRemakes) {
        ++step.typedRemakes;
        return firstTypedRun(step, activation, result);
    }
    step.evaluation = step.generalEvaluation;
    return step.generalEvaluation(step, activation, result);
}

NumericFunction::Evaluation NumericFunction::elementOf(Shape container, Shape position)
{
    const auto withContainer = [position]<Shape C>() -> Evaluation {
        switch (position) {
        case Shape::Parameter: return element<C, Shape::Parameter>;
        case Shape::Local: return element<C, Shape::Local>;
        case Shape::Number: return element<C, Shape::Number>;
        case Shape::Element:
        case Shape::Other: break;
        }
        return element<C, Shape::Other>;
    };
    // A row of a parameter's Array, rows[i] in rows[i][j], is read inline as an Element step reads it.
    switch (container) {
    case Shape::Parameter: return withContainer.template operator()<Shape::Parameter>();
    case Shape::Element: return withContainer.template operator()<Shape::Element>();
    default: return withContainer.template operator()<Shape::Other>();
    }
}

NumericFunction::Action NumericFunction::storeOf(Shape container, Shape position, Shape value)
{
    // The common writes, into a parameter's container at a local's position, have the value's shape
    // too; the others read it by its step's evaluation.
    if (container == Shape::Parameter && position == Shape::Local) {
        switch (value) {
        case Shape::Parameter: return store<Shape::Parameter, Shape::Local, Shape::Parameter>;
        case Shape::Local: return store<Shape::Parameter, Shape::Local, Shape::Local>;
        case Shape::Number: return store<Shape::Parameter, Shape::Local, Shape::Number>;
        case Shape::Element: return store<Shape::Parameter, Shape::Local, Shape::Element>;
        case Shape::Other: return store<Shape::Parameter, Shape::Local, Shape::Other>;
        }
    }
    const auto withContainer = [position]<Shape C>() -> Action {
        switch (position) {
        case Shape::Parameter: return store<C, Shape::Parameter, Shape::Other>;
        case Shape::Local: return store<C, Shape::Local, Shape::Other>;
        case Shape::Number: return store<C, Shape::Number, Shape::Other>;
        case Shape::Element:
        case Shape::Other: break;
        }
        return store<C, Shape::Other, Shape::Other>;
    };
    return container == Shape::Parameter ? withContainer.template operator()<Shape::Parameter>()
                                         : withContainer.template operator()<Shape::Other>();
}

// container[position]: an element of an Array, FVector or IVector inside it, read in place.
template <NumericFunction::Shape C, NumericFunction::Shape P>
bool NumericFunction::element(const Step& access, const Activation& activation, Value& result)
{
    Value container, position;
    if (!fetch<C>(*access.leftStep, activation, container) || !container.object ||
        !fetch<P>(*access.rightStep, activation, position))
        return false;
    if (position.object || position.numeric.real) [[unlikely]] {
        // A constant name has the shape of other steps.
        if constexpr (P == Shape::Other)
            return position.object && field(access, *container.object, result);
        return false;
    }
    if (container.object->TypeCode() != CType::ArrayCode) {
        result.object = nullptr;
        return operators::elementOf(*container.object, position.numeric.number, result.numeric);
    }
    // A null element reads as a new Nil, which the nodes make.
    const CType* element = static_cast<const CArray*>(container.object)->at(position.numeric.number);
    if (!element) return false;
    result.object = operators::numericOf(element, result.numeric) ? nullptr : element;
    return true;
}

// Out of line: the reads of elements by position keep their registers.
[[gnu::noinline]] bool NumericFunction::field(const Step& access, const CType& container, Value& result)
{
    if (!access.field || container.TypeCode() != CType::ArrayCode) return false;
    const auto& record = static_cast<const CArray&>(container);
    const int32_t at = access.field->position(record);
    const CType* element = at < record.count() ? record.at(at) : nullptr;
    if (!element) return false;
    result.object = operators::numericOf(element, result.numeric) ? nullptr : element;
    return true;
}

bool NumericFunction::callScript(const Step& step, const Activation& activation, Value& result)
{
    const NumericFunction& form = *step.form;
    Value values[mostParameters];
    // Read once: the count stays in a register across the loop, whose calls could change it as far
    // as the compiler knows.
    const int32_t count = step.count;
    for (int32_t i = 0; i < count; ++i) {
        const auto at = static_cast<size_t>(step.first + i);
        if (!operand(*form.argumentSteps_[at], activation, values[i])) return false;
        if (const CType* object = values[i].object) {
            // An Array, a vector or a Controller goes by reference and marks its argument's node so.
            Expression& node = *form.argumentNodes_[at];
            const bool shared = XCall::bindsByReference(node, object);
            // Another function's parameters are left holding Numbers and Reals, or nothing after a
            // value passed by reference.
            if (step.function && !shared) return false;
            if (shared) node.ByRef(1);
        }
    }
    result.object = nullptr;
    // A call of another function leaves its arguments in that function's parameters (nothing after
    // one passed by reference), where a later call with fewer arguments finds them, and its locals
    // likewise; one that runs already, in the nodes or further up this computation, gets its own back.
    if (step.function && !step.function->active && !step.callee->running_ && step.callee != computing) {
        for (int32_t i = 0; i < step.count; ++i) {
            values::ValueRef<CType>& parameter = step.function->parameter(i)->value();
            if (XCall::bindsByReference(*form.argumentNodes_[static_cast<size_t>(step.first + i)], nullptr))
                parameter = nullptr;
            else
                operators::storeNumeric(parameter, values[i].numeric);
        }
        return step.callee->enterOutermost(*step.function, values, activation.depth + 1, result.numeric);
    }
    return step.callee->enter(values, activation.depth + 1, result.numeric);
}

bool NumericFunction::enterOutermost(XFunction& function, Value* arguments, int32_t depth, Numeric& result) const
{
    if (depth == levelsNow) return false;
    Value locals[mostLocals];
    bool assigned[mostLocals] = {};
    running_ = true;
    const bool done = runBody({arguments, locals, assigned, depth}, result);
    running_ = false;
    // No call of the function runs: its variables are those of its own frame.
    if (done) leaveLocals(function.frames().current(), locals, assigned);
    return done;
}

bool NumericFunction::callWriting(const Step& step, const Activation& activation, Value& result)
{
    const NumericFunction& form = *step.form;
    Value values[mostParameters];
    for (int32_t i = 0; i < step.count; ++i) {
        const Step& argument = *form.argumentSteps_[static_cast<size_t>(step.first + i)];
        if (argument.kind != Step::Parameter && !operand(argument, activation, values[i])) return false;
    }
    // The nodes bind the arguments once all are evaluated: a parameter's read, which changes nothing,
    // gives the value the parameter has then.
    uint32_t back = 0;
    for (int32_t i = 0; i < step.count; ++i) {
        const auto at = static_cast<size_t>(step.first + i);
        const Step& argument = *form.argumentSteps_[at];
        if (argument.kind == Step::Parameter) values[i] = activation.arguments[argument.number];
        Expression& node = *form.argumentNodes_[at];
        const bool shared = XCall::bindsByReference(node, values[i].object);
        if (values[i].object) {
            if (shared) node.ByRef(1);
        } else if (shared && argument.kind != Step::Parameter) {
            // A local's name, or an element in its container, would change with the nodes' writes of
            // the parameter; and the parameter with the element writes.
            if ((form.writtenParameters_ >> i & 1) || form.writesElements_) return false;
        } else if (shared && (form.writtenParameters_ >> i & 1)) {
            back |= 1u << i;
        }
    }
    const int32_t depth = activation.depth + 1;
    std::fill_n(writers[depth], form.parameters_, nullptr);
    result.object = nullptr;
    if (!form.enter(values, depth, result.numeric)) return false;
    for (; back != 0; back &= back - 1) {
        const int32_t i = __builtin_ctz(back);
        const int32_t parameter = form.argumentSteps_[static_cast<size_t>(step.first + i)]->number;
        activation.arguments[parameter].numeric = values[i].numeric;
        if (const std::string* name = writers[depth][i]) writers[activation.depth][parameter] = name;
    }
    return true;
}

NumericFunction::Outcome NumericFunction::callProcedureWriting(const Step& statement, const Activation& activation,
                                                              Numeric&)
{
    Value ignored;
    return callWriting(statement, activation, ignored) ? Outcome::FellThrough : Outcome::Abandoned;
}

// The built-in's direct form, with its parameter bound and let go of as its call by the nodes does it.
bool NumericFunction::callNative(const Step& step, const Activation& activation, Value& result)
{
    Value argument;
    return !step.native->active && operand(*step.leftStep, activation, argument) &&
           answerNative(step, argument, result);
}

inline bool NumericFunction::answerNative(const Step& step, const Value& argument, Value& result)
{
    XUserFunction& native = *step.native;
    const CType* given = argument.object;
    if (!given) {
        operators::storeNumeric(step.argumentValue, argument.numeric);
        given = step.argumentValue.get();
    }
    if (!native.direct()(native, *given, step.resultValue)) return false;
    leaveArgument(step, argument, given);
    const CType* answer = step.resultValue.get();
    if (!answer) return false;
    result.object = operators::numericOf(answer, result.numeric) ? nullptr : answer;
    return true;
}

// The built-in's parameter as its call by the nodes leaves it: the argument, or nothing after one
// passed by reference.
inline void NumericFunction::leaveArgument(const Step& step, const Value& argument, const CType* given)
{
    values::ValueRef<CType>& parameter = step.native->frames().current()[XFunction::parameterSlot(0)];
    if (XCall::bindsByReference(*step.argument, given)) {
        step.argument->ByRef(1);
        parameter = nullptr;
    } else if (argument.object) {
        tree::assignValue(parameter, argument.object);
    } else {
        operators::storeNumeric(parameter, argument.numeric);
    }
}

// TypeOf(x) = "Array": the comparison comes to the same for every argument of one class, so the
// built-in answers once per class. Its parameter is still left as every call leaves it.
bool NumericFunction::compareClass(const Step& comparison, const Activation& activation, bool& result)
{
    const Step& call = *comparison.leftStep;
    if (call.native->active) return false;
    // Mostly the class of a parameter, a tree's node say, read where it is: the call that passed it
    // stored its fields one by one, which a copy of the whole would have to wait for.
    Value computed;
    const Value& argument =
        call.leftStep->shape == Shape::Parameter ? activation.arguments[call.leftStep->number] : computed;
    if (call.leftStep->shape != Shape::Parameter && !operand(*call.leftStep, activation, computed)) return false;
    const int32_t code = classCode(argument);
    const ClassOutcomes& outcomes = comparison.form->classOutcomes_[static_cast<size_t>(comparison.number)];
    const int8_t equal = code >= 0 && code < static_cast<int32_t>(outcomes.size()) ? outcomes[static_cast<size_t>(code)] : -1;
    if (equal < 0) [[unlikely]]
        return learnClass(comparison, argument, result);
    // A Number or a Real is never shared, so it goes by reference only when marked so.
    leaveArgument(call, argument, argument.object);
    result = (equal == 1) == (comparison.op == '=');
    return true;
}

// Out of compareClass's way, which then keeps few registers: its built-in's answer for a class not
// met yet (or not kept).
bool NumericFunction::learnClass(const Step& comparison, const Value& argument, bool& result)
{
    Value answer;
    if (!answerNative(*comparison.leftStep, argument, answer) || !answer.object ||
        answer.object->TypeCode() != CType::StringCode)
        return false;
    const bool equal = answer.object->compare(*comparison.rightStep->object) == 0;
    ClassOutcomes& outcomes = comparison.form->classOutcomes_[static_cast<size_t>(comparison.number)];
    if (const int32_t code = classCode(argument); code >= 0 && code < static_cast<int32_t>(outcomes.size()))
        outcomes[static_cast<size_t>(code)] = equal ? 1 : 0;
    result = equal == (comparison.op == '=');
    return true;
}

}  // namespace movalt::functions
