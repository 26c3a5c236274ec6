#include "engine/functions/stack_guard.h"

#include <pthread.h>

#include <cstddef>

namespace movalt::functions {

namespace {

// Enough for the evaluation of the deepest statement the parser accepts, with a native call and
// its box on top, also with the larger frames of instrumented builds.
constexpr size_t reserve = 1024 * 1024;
constexpr uintptr_t notAsked = UINTPTR_MAX;

// The lowest address this thread's stack may reach before the reserve; 0 when unknown.
uintptr_t stackLimit() noexcept
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    void* lowest = nullptr;
    size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &lowest, &size) == 0;
    pthread_attr_destroy(&attributes);
    if (!known || size <= reserve) return 0;
    return reinterpret_cast<uintptr_t>(lowest) + reserve;
}

}  // namespace

namespace detail {

__thread uintptr_t callStackLimit __attribute__((tls_model("initial-exec"))) = notAsked;

bool firstCallStackCheck() noexcept
{
    if (callStackLimit == notAsked) callStackLimit = stackLimit();
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) > callStackLimit;
}

}  // namespace detail

}  // namespace movalt::functions
