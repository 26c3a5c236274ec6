#pragma once

#include <cstddef>

namespace movalt::functions {

// What bounds the depth of recursion besides the machine stack. Each recursive activation counts the
// values that the activation waiting for it holds: the function's result and parameters, its locals,
// and the operands it has evaluated on its way to the call and still needs. 8191 in all are the
// most, so the deepest recursion depends on the size of the function.
class RecursionBudget {
public:
    static constexpr size_t capacity = 8191;

    bool hasRoom(size_t values) const noexcept { return used_ + values <= capacity; }
    size_t room() const noexcept { return capacity - used_; }
    // The caller has checked the room.
    void take(size_t values) noexcept { used_ += values; }
    void giveBack(size_t values) noexcept { used_ -= values; }

    // The engine's.
    static RecursionBudget& engine() noexcept { return engine_; }

private:
    // Hidden: every recursive call takes from it and gives back, which then needs no load of its
    // address.
    [[gnu::visibility("hidden")]] static RecursionBudget engine_;
    size_t used_ = 0;
};

}  // namespace movalt::functions
