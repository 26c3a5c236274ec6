#pragma once

#include <cstdint>

namespace movalt::functions {

namespace detail {
// The lowest frame address this thread's calls may reach (see stack_guard.cpp); UINTPTR_MAX until
// the thread's first call asks, 0 when the stack's extent is unknown. A plain thread variable in the
// initial-exec model, read without a call: the engine library is loaded with the program, and this
// is read at every call.
extern __thread uintptr_t callStackLimit __attribute__((tls_model("initial-exec")));
// Finds the limit on a thread's first call, and answers for it.
bool firstCallStackCheck() noexcept;
}  // namespace detail

// Whether the evaluating thread's stack has room for one more script call. Every call level takes
// a few frames of the machine stack; past a reserve kept for the deepest single statement, calls
// fail with the recursion error instead of overflowing the stack.
inline bool callStackHasRoom() noexcept
{
    if (reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) > detail::callStackLimit) [[likely]]
        return true;
    return detail::firstCallStackCheck();
}

}  // namespace movalt::functions
