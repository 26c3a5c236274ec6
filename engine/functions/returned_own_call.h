#pragma once

#include <cstddef>
#include <memory>

class XBlock;
class XFunction;
class XReturn;

namespace movalt::functions {

// The last statement of a function's body when it is `RETURN f(...)`, f being the function itself,
// as a recursion that hands its callee's result up runs it at every level but the deepest. On a plain
// run of a recursive activation the function runs it here by the RETURN's own plain path for a
// call's result, without the block's dispatch to the statement and the RETURN's look for its other
// paths. A debugger started by the statements before it leaves the RETURN to the block's own run.
class ReturnedOwnCall {
public:
    // The last statement of function's body, or null when its body does not end so.
    static std::unique_ptr<const ReturnedOwnCall> of(XFunction& function);

    // The function's body, its only block.
    XBlock& body() const noexcept { return body_; }
    // runEachStatement of the body, with the RETURN run as said above (inline in
    // returned_own_call_statements.h: every recursive call of the function runs it).
    bool runStatements() const;

private:
    ReturnedOwnCall(XBlock& body, size_t leading, XReturn& returned)
        : body_(body), leading_(leading), returned_(returned)
    {
    }

    XBlock& body_;
    // The statements before the RETURN.
    size_t leading_;
    XReturn& returned_;
};

}  // namespace movalt::functions
