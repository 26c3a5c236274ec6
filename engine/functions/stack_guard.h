#pragma once

namespace movalt::functions {

// Whether the evaluating thread's stack has room for one more script call. Every call level takes
// a few frames of the machine stack; past a reserve kept for the deepest single statement, calls
// fail with the recursion error instead of overflowing the stack.
bool callStackHasRoom() noexcept;

}  // namespace movalt::functions
