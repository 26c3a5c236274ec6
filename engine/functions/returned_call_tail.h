#pragma once

#include <cstddef>
#include <memory>

class Expression;
class XBlock;
class XFunction;
class XReturn;
class XVariable;

namespace movalt::functions {

// The last two statements of a function's body when they are `local := call; RETURN local;`, as a
// recursion that hands its result up runs them at every level but the deepest. On a plain run of a
// recursive activation the function runs them here by the steps of their own plain paths, without
// the block's dispatch to each: the assignment's evaluated path while it takes that path (a call's
// String taken at once into the empty local), and the RETURN's hand-over of the local's String,
// Array or vector. Whatever either would do otherwise (another path, another value, the debugger
// started during the call) the block's own run does from that statement on, so every node's value,
// flag and position is left as the block leaves them.
class ReturnedCallTail {
public:
    // The tail of function's body, or null when its body does not end so.
    static std::unique_ptr<const ReturnedCallTail> of(XFunction& function);

    // The function's body, its only block.
    XBlock& body() const noexcept { return body_; }
    // runEachStatement of the body, with the tail run as said above (inline in
    // returned_call_tail_statements.h: every recursive call of the function runs it).
    bool runStatements() const;

private:
    ReturnedCallTail(XBlock& body, size_t leading, XVariable& assignment, Expression& call, XReturn& returned)
        : body_(body), leading_(leading), assignment_(assignment), call_(call), returned_(returned)
    {
    }

    XBlock& body_;
    // The statements before the tail.
    size_t leading_;
    XVariable& assignment_;
    // The call whose value the assignment takes.
    Expression& call_;
    XReturn& returned_;
};

}  // namespace movalt::functions
