#include "engine/operators/end_across_calls.h"

#include <algorithm>
#include <vector>

#include "engine/functions/call.h"
#include "engine/functions/native_function.h"
#include "engine/variables/variable_node.h"

namespace movalt::operators {

namespace {

// A local of function, in its frame after the result and the parameters: an activation's own.
bool isLocalOf(const Var& variable, const XFunction& function)
{
    const movalt::tree::SlotRef& slot = variable.slot();
    return slot.frame() == function.valueSlot().frame() && slot.index() > function.parameterCount();
}

// A native whose value depends on its arguments alone (it has a direct form): its call changes
// nothing.
bool isPureNative(const XFunction& callee)
{
    const auto* native = dynamic_cast<const XUserFunction*>(&callee);
    return native && native->readsArgumentsOnly();
}

// The walk of a loop's body and of every script function that it calls, down their calls.
class Walk {
public:
    explicit Walk(const XFunction& owner) : owner_(owner) {}

    // Whether nothing that body runs changes a value outside the activations it makes, but the
    // locals of owner that it assigns (assigned()).
    bool changesOnlyLocals(Expression& body)
    {
        body.Recursion([this](Expression& node) { look(node, owner_, true); }, true);
        for (size_t next = 0; next < callees_.size() && changesOnlyLocals_; ++next) {
            XFunction& callee = *callees_[next];
            callee.Recursion([this, &callee](Expression& node) { look(node, callee, false); }, true);
        }
        return changesOnlyLocals_;
    }
    const std::vector<const Var*>& assigned() const noexcept { return assigned_; }

private:
    // own: node is of the loop's body, whose assignments change the loop's frame.
    void look(Expression& node, const XFunction& function, bool own)
    {
        switch (node.GetKind()) {
        case Expression::AccessKind: {
            if (node.count() <= 2) return;
            // An element write changes the value of the variable at its chain's root, as an
            // assignment of that variable would.
            const Expression* root = node.child(0);
            while (root->GetKind() == Expression::AccessKind) root = root->child(0);
            const XVariable* read = XVariable::plainRead(*root);
            assigns(read ? read->variable() : nullptr, function, own);
            return;
        }
        case Expression::VariableKind: {
            if (node.count() == 0) return;
            const auto* assignment = dynamic_cast<const XVariable*>(&node);
            assigns(assignment ? assignment->variable() : nullptr, function, own);
            return;
        }
        case Expression::CallKind: {
            const auto* call = dynamic_cast<const XCall*>(&node);
            XFunction* callee = call ? call->callee() : nullptr;
            if (!callee || (!isPureNative(*callee) && !callsScript(*callee))) changesOnlyLocals_ = false;
            return;
        }
        case Expression::DynamicKind: changesOnlyLocals_ = false; return;
        default: return;
        }
    }
    // target (null: not a variable) is given a value by a node of function.
    void assigns(const Var* target, const XFunction& function, bool own)
    {
        if (!target || !isLocalOf(*target, function))
            changesOnlyLocals_ = false;
        else if (own)
            assigned_.push_back(target);
    }
    // Whether callee is a defined script function, which the walk then looks at once.
    bool callsScript(XFunction& callee)
    {
        if (dynamic_cast<const XUserFunction*>(&callee) || !callee.IsDefined()) return false;
        if (std::find(callees_.begin(), callees_.end(), &callee) == callees_.end()) callees_.push_back(&callee);
        return true;
    }

    const XFunction& owner_;
    std::vector<XFunction*> callees_;
    std::vector<const Var*> assigned_;
    bool changesOnlyLocals_ = true;
};

// The variables that end reads, into reads; false where end is not of the shape that its form
// computes from them alone.
bool readsOf(Expression& end, std::vector<const Var*>& reads)
{
    bool plain = true;
    end.Recursion(
        [&](Expression& node) {
            switch (node.GetKind()) {
            case Expression::ImmediateKind:
            case Expression::UnaryKind:
            case Expression::BinaryKind: return;
            case Expression::AccessKind: plain = plain && node.count() == 2; return;
            case Expression::CallKind: {
                const auto* call = dynamic_cast<const XCall*>(&node);
                plain = plain && call && call->callee() && isPureNative(*call->callee());
                return;
            }
            case Expression::VariableKind: {
                const XVariable* read = XVariable::plainRead(node);
                if (read && read->variable())
                    reads.push_back(read->variable());
                else
                    plain = false;
                return;
            }
            default: plain = false; return;
            }
        },
        true);
    return plain;
}

}  // namespace

bool endSurvivesBody(Expression& end, Expression& body, const Var& counter, Expression& loop)
{
    const XFunction* owner = loop.GetFunction();
    std::vector<const Var*> reads;
    if (!owner || !readsOf(end, reads)) return false;
    Walk walk(*owner);
    if (!walk.changesOnlyLocals(body)) return false;
    const std::vector<const Var*>& assigned = walk.assigned();
    return std::none_of(reads.begin(), reads.end(), [&](const Var* read) {
        return read == &counter || std::find(assigned.begin(), assigned.end(), read) != assigned.end();
    });
}

}  // namespace movalt::operators
