#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/values/ctype.h"

// Where a recursive call saves the values of its function's tree (its variables' and its nodes'),
// so that the inner activation starts with empty locals and the outer one gets its values back. It
// holds at most 8191 values in all, which bounds the depth of recursion.
class PtrStack {
public:
    static constexpr size_t capacity = 8191;

    bool hasRoom(size_t n) const noexcept { return top_ + n <= capacity; }
    size_t size() const noexcept { return top_; }
    // The caller has checked the room.
    void push(movalt::values::ValueRef<CType>&& value) noexcept { items_[top_++] = std::move(value); }
    movalt::values::ValueRef<CType> pop() noexcept { return std::move(items_[--top_]); }

    // The engine's stack.
    static PtrStack& values() noexcept { return engineStack_; }

private:
    PtrStack() : items_(std::make_unique<movalt::values::ValueRef<CType>[]>(capacity)) {}
    static PtrStack engineStack_;
    std::unique_ptr<movalt::values::ValueRef<CType>[]> items_;
    size_t top_ = 0;
};
