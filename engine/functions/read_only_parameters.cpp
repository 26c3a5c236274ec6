#include "engine/functions/read_only_parameters.h"

#include <algorithm>
#include <vector>

#include "engine/functions/call.h"
#include "engine/functions/native_function.h"
#include "engine/variables/variable_node.h"

namespace movalt::functions {

namespace {

constexpr int32_t mostParameters = 64;

// A built-in with a direct form (SizeOf, Str, SubString) writes none of its arguments.
bool readsArgumentsOnly(const XFunction* callee)
{
    return callee && callee->GetKind() == Expression::NativeKind &&
           static_cast<const XUserFunction*>(callee)->readsArgumentsOnly();
}

// What a plain read of a parameter lets happen to it: nothing, a write, or whatever the function's
// own call does to the parameter at position `passedTo`.
struct ReadUse {
    bool writes = false;
    int32_t passedTo = -1;
};

ReadUse useOf(const XVariable& read, XFunction& function)
{
    // An element write whose container the read is, at any depth of the chain, writes the parameter.
    const Expression* node = &read;
    Expression* parent = read.parent();
    while (parent && parent->GetKind() == Expression::AccessKind && parent->child(0) == node) {
        if (parent->count() == 3) return {.writes = true};
        node = parent;
        parent = parent->parent();
    }
    // An element read of it passed on is a value of its own, which a callee may write freely.
    if (node != &read) return {};
    auto* call = dynamic_cast<XCall*>(parent);
    if (!call) return {};
    if (call->GetKind() != Expression::CallKind) return {.writes = true};
    if (call->callee() != &function) return {.writes = !readsArgumentsOnly(call->callee())};
    const auto& arguments = call->children();
    const auto at = std::find(arguments.begin(), arguments.end(), node);
    const auto position = static_cast<int32_t>(at - arguments.begin());
    if (position >= std::min(function.parameterCount(), mostParameters)) return {.writes = true};
    return {.passedTo = position};
}

}  // namespace

uint64_t readOnlyParameters(XFunction& function)
{
    const int32_t parameters = std::min(function.parameterCount(), mostParameters);
    uint64_t readOnly = parameters == mostParameters ? ~uint64_t{0} : (uint64_t{1} << parameters) - 1;
    // Each parameter's reads passed to the function's own calls: it stays read-only while the
    // parameters it is passed to do.
    std::vector<std::vector<int32_t>> passedTo(static_cast<size_t>(parameters));
    function.Recursion(
        [&](Expression& node) {
            if (node.GetKind() != Expression::VariableKind) return;
            const auto* variable = dynamic_cast<const XVariable*>(&node);
            if (!variable) return;
            for (int32_t i = 0; i < parameters; ++i) {
                if (variable->variable() != function.parameter(i)) continue;
                const ReadUse use = node.count() == 0 ? useOf(*variable, function) : ReadUse{.writes = true};
                if (use.writes)
                    readOnly &= ~(uint64_t{1} << i);
                else if (use.passedTo >= 0)
                    passedTo[static_cast<size_t>(i)].push_back(use.passedTo);
            }
        },
        true);
    for (bool changed = true; changed;) {
        changed = false;
        for (int32_t i = 0; i < parameters; ++i) {
            if (!(readOnly >> i & 1)) continue;
            for (const int32_t to : passedTo[static_cast<size_t>(i)])
                if (!(readOnly >> to & 1)) {
                    readOnly &= ~(uint64_t{1} << i);
                    changed = true;
                    break;
                }
        }
    }
    return readOnly;
}

}  // namespace movalt::functions
