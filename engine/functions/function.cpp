/*
 * Builds, checks and runs the functions of a script. Parameters and locals are given slots once by
 * layOutFrame, which also settles whether recursive calls use the plain body, the one with a tail
 * or the one returning its own call. The three Calculate variants share calculateBody, which runs
 * the body's blocks and passes a stopping block's flags up to the function and its parent. Two
 * analyses of the tree, findEndsAtReturn and assignsBeforeReading, tell whether a result or local
 * left by an earlier call could still be seen.
 */
#include "engine/functions/function.h"

#include <ostream>
#include <unordered_set>

#include "engine/functions/returned_call_tail_statements.h"
#include "engine/functions/returned_own_call_statements.h"
#include "engine/operators/control_flow.h"
#include "engine/values/cstring.h"
#include "engine/variables/block_statements.h"
#include "engine/variables/variable_node.h"

XFunction::XFunction(bool procedure, const char* name) : XFunction(FunctionKind, procedure, name) {}

XFunction::XFunction(int32_t kind, bool procedure, const char* name)
    : XBlock(kind), name_(name ? name : ""), procedure_(procedure),
      recursiveRun_(kind == FunctionKind ? RecursiveRun::Body : RecursiveRun::Native)
{
}

void XFunction::SetName(const char* name)
{
    if (name) name_ = name;
}

void XFunction::AddLocal(const char* name)
{
    auto variable = std::make_unique<Var>(name ? name : "", false);
    // Taken before the move, since the LexVar then owns the variable; parameters_ only borrows it,
    // in the same order as the scope.
    Var* raw = variable.get();
    scope().add(new LexVar(std::move(variable)));
    parameters_.push_back(raw);
}

namespace {

int markIndex(int32_t flag)
{
    return flag == Expression::Undefined ? 0 : flag == Expression::TooManyArguments ? 1 : 2;
}

}  // namespace

void XFunction::mark(int32_t flag, const Expression& place)
{
    // Only the first place is recorded: once the flag's bit is set, later marks with it leave the
    // place alone.
    if (!(flags & flag)) marks_[markIndex(flag)] = {place.file(), place.GetLine(), place.GetInfo()};
    flags |= flag;
}

const XFunction::LinkMark& XFunction::markOf(int32_t flag) const
{
    return marks_[markIndex(flag)];
}

// Inline in calculateBody.
[[gnu::always_inline]] inline bool XFunction::endBlock(XBlock& block, bool ran)
{
    // The block's flags replace the function's own and are added to those of its parent, so that
    // the caller sees why the body stopped.
    if (!ran) [[unlikely]] {
        flags = block.flags;
        if (parent()) parent()->flags |= flags;
        return false;
    }
    block.endRun();
    // Looked at after each block that ran to its end; a stop asked for here ends the body as a run
    // time error, before any further block.
    if (movalt::debugger::needsAttention() && movalt::debugger::attend()) [[unlikely]] {
        flags = RunTimeError;
        if (parent()) parent()->flags |= flags;
        return false;
    }
    return true;
}

// Inline in each: every call of a script function runs it.
template <XFunction::RecursiveRun Run>
[[gnu::always_inline]] inline void XFunction::calculateBody()
{
    if (Debug) [[unlikely]] {
        Expression::Calculate();
        return;
    }
    // The body is a block: its statements run here as its runWhole runs them, without the calls
    // that the general path makes to reach them (the function's own position and value are as on
    // that path, but for a position that nothing could see). A function with a tail has the one
    // block, which the tail knows, as does a function returning its own call.
    flags = 0;
    if (!firstStatementMarks_) markPosition();
    if constexpr (Run == RecursiveRun::BodyWithTail) {
        if (!endBlock(tail_->body(), tail_->runStatements())) return;
    } else if constexpr (Run == RecursiveRun::BodyReturningOwnCall) {
        if (!endBlock(returnedCall_->body(), returnedCall_->runStatements())) return;
    } else {
        for (Expression* body : children()) {
            auto* block = static_cast<XBlock*>(body);
            if (!endBlock(*block, block->runEachStatement())) return;
        }
    }
    Expression::Calc();
}

void XFunction::Calculate()
{
    calculateBody<RecursiveRun::Body>();
}

void XFunction::calculateWithTail()
{
    calculateBody<RecursiveRun::BodyWithTail>();
}

void XFunction::calculateReturningOwnCall()
{
    calculateBody<RecursiveRun::BodyReturningOwnCall>();
}

bool XFunction::findEndsAtReturn()
{
    // Without exactly one body block the answer is No, so a function that is only declared never
    // counts as ending at a RETURN.
    const Expression* body = count() == 1 ? child(0) : nullptr;
    const Expression* last = body && body->count() > 0 ? body->child(body->count() - 1) : nullptr;
    // The RETURN must have its one child, the value; a bare RETURN gives no result and does not
    // count.
    bool ends = last && last->GetKind() == ReturnKind && last->count() == 1;
    if (ends)
        child(0)->Recursion(
            [&ends](Expression& node) {
                // The kind alone decides, wherever the node stands: a body with a Break inside an
                // inner loop is answered No even if RETURN x follows that loop.
                if (node.GetKind() == BreakKind || node.GetKind() == LoopKind) ends = false;
            },
            true);
    endsAtReturn_ = ends ? Known::Yes : Known::No;
    return ends;
}

namespace {

// Whether the statements of block assign the local before anything could read it (see
// XFunction::assignsBeforeReading).
bool assignsFirstIn(const Var* local, Expression& block);
bool assignsFirst(const Var* local, Expression& statement);

bool names(const Var* local, Expression& node)
{
    // Variables are compared by identity, not by name, so a variable of the same name in another
    // block is not mistaken for the local.
    const auto* variable = node.GetKind() == Expression::VariableKind ? dynamic_cast<const XVariable*>(&node) : nullptr;
    return variable && variable->variable() == local;
}

bool namedWithin(const Var* local, Expression& root)
{
    bool named = false;
    root.Recursion([&](Expression& node) { named = named || names(local, node); }, true);
    return named;
}

// A branch of an IF: a block, or a statement of its own.
bool assignsFirstInPart(const Var* local, Expression* part)
{
    if (!part) return false;
    if (part->GetKind() == Expression::BlockKind) return assignsFirstIn(local, *part);
    return namedWithin(local, *part) && assignsFirst(local, *part);
}

// statement, the first that names the local, assigns it first: an assignment of a value that does
// not name it, or an IF whose condition does not name it and each of whose branches, an ELSE
// among them, assigns it first (a value chosen by cases).
bool assignsFirst(const Var* local, Expression& statement)
{
    if (statement.GetKind() == Expression::ConditionalKind) {
        auto& conditional = static_cast<XConditional&>(statement);
        // A missing ELSE comes as a null part and fails, because the local would keep its old
        // value when the condition is false.
        return !namedWithin(local, *conditional.child(0)) && assignsFirstInPart(local, conditional.thenPart()) &&
               assignsFirstInPart(local, conditional.elsePart());
    }
    // The variable's node with one child is the assignment and the child its value: x = 1 passes,
    // x = x + 1 fails as it reads x first. A loop that names the local fails too, being neither an
    // assignment nor an IF.
    return names(local, statement) && statement.count() == 1 && !namedWithin(local, *statement.child(0));
}

bool assignsFirstIn(const Var* local, Expression& block)
{
    // The first statement that names the local settles the answer; later ones are not looked at.
    for (Expression* statement : block.children())
        if (namedWithin(local, *statement)) return assignsFirst(local, *statement);
    return false;
}

}  // namespace

bool XFunction::assignsBeforeReading(const Var* local)
{
    for (Expression* body : children())
        if (namedWithin(local, *body)) return assignsFirstIn(local, *body);
    return false;
}

void XFunction::lendKeptString(movalt::values::ValueRef<CType>& to)
{
    // The result is in slot 0, so its shadow lies at shadowOffset() itself.
    movalt::values::ValueRef<CType>& kept = frames_.current()[frames_.shadowOffset()];
    // A single reference means that the frame alone holds the String, so no one can see its text
    // change.
    if (CString::isPlainText(kept.get()) && kept->references() == 1) to = std::move(kept);
}

// With 2 parameters and 3 locals, slot 0 is the result, 1 and 2 the parameters, 3 to 5 the locals,
// and node values start at 6.
void XFunction::layOutFrame()
{
    std::vector<Var*> locals;
    std::vector<Expression*> nodes;
    std::unordered_set<Expression*> seen;
    const auto collect = [&](Expression& node) {
        // A node reached twice is taken once; otherwise it would get two slots and its block's
        // locals would be listed again.
        if (!seen.insert(&node).second) return;
        nodes.push_back(&node);
        if (node.GetKind() == BlockKind)
            for (LexVar* symbol : static_cast<XBlock&>(node).scope()) locals.push_back(symbol->variable());
    };
    for (Expression* body : children()) body->Recursion(collect, true);

    int32_t holding = 0;
    // The count must agree with the slots handed out to nodes below, so both loops ask holdsValue.
    for (const Expression* node : nodes)
        if (node->holdsValue()) ++holding;
    const int32_t variables = 1 + parameterCount() + static_cast<int32_t>(locals.size());
    frames_.layOut(variables, holding, GetKind() == FunctionKind);
    const movalt::tree::Frame* frame = frames_.running();
    const int32_t shadows = frames_.shadowOffset();
    placeInFrame(frame, 0);
    int32_t slot = 1;
    for (Var* parameter : parameters_) {
        // Each variable has a second slot at a fixed distance: the one in slot 2 has its shadow at
        // 2 + shadows.
        parameter->placeInFrame(frame, slot, slot + shadows);
        ++slot;
    }
    for (Var* local : locals) {
        local->placeInFrame(frame, slot, slot + shadows);
        if (CArray* structure = local->structure()) frames_.startsAsStructure(slot, *structure);
        ++slot;
    }
    for (Expression* node : nodes)
        if (node->holdsValue()) node->placeInFrame(frame, slot++);
    // A separate pass, run once all variables and nodes are placed, since a node may name a
    // variable placed in any of the loops above.
    for (Expression* node : nodes) node->findSlots();
    for (Expression* node : nodes) {
        const auto* variable = node->GetKind() == VariableKind ? dynamic_cast<const XVariable*>(node) : nullptr;
        // Variables that live outside this frame are passed over.
        if (variable && variable->variableSlot().frame() == frame && node->holdsValue())
            frames_.nodeNamesVariable(node->valueSlot().index(), variable->variableSlot().index());
    }

    const Expression* body = count() == 1 ? child(0) : nullptr;
    const Expression* first = body && body->count() > 0 ? body->child(0) : nullptr;
    firstStatementMarks_ = first && first->GetKind() == ConditionalKind && first->GetLine() != 0 && first->file();
    // The tail is tried first; a returned own call is looked for only when there is none, and with
    // neither recursiveRun_ stays as the constructor set it.
    tail_ = movalt::functions::ReturnedCallTail::of(*this);
    if (tail_) {
        recursiveRun_ = RecursiveRun::BodyWithTail;
    } else if ((returnedCall_ = movalt::functions::ReturnedOwnCall::of(*this))) {
        recursiveRun_ = RecursiveRun::BodyReturningOwnCall;
    }
    // Counts the result, parameters and locals but not the node values: 6 in the example of 2
    // parameters and 3 locals.
    suspension_.heldValues = static_cast<size_t>(variables);
    suspension_.runningNodes = {this};
    suspension_.holdJumps({this});
}

Expression* XFunction::LocateError(int32_t mask)
{
    if (searched_) return nullptr;
    searched_ = true;
    Expression* found = XBlock::LocateError(mask);
    // Cleared again so that a later search can enter this function.
    searched_ = false;
    return found;
}

void XFunction::print(std::ostream& os) const
{
    os << (procedure_ ? "PROCEDURE " : "FUNCTION ") << name_;
    // A function without a body prints only its keyword and name, with no parameter list.
    if (!IsDefined()) return;
    os << '(';
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (i > 0) os << ',';
        os << parameters_[i]->name();
    }
    os << ")\r\n";
    for (const Expression* body : children()) body->print(os);
}
