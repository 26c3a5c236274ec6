#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/values/ctype.h"

// Where a recursive call saves the values of its function's tree (its variables' and its nodes'),
// so that the inner activation starts with empty locals and the outer one gets its values back. It
// holds at most 8191 values in all, which bounds the depth of recursion.
class PtrStack {
public:
    static constexpr size_t capacity = 8191;

    bool hasRoom(size_t n) const noexcept { return items_.size() + n <= capacity; }
    size_t size() const noexcept { return items_.size(); }
    // The caller has checked the room.
    void push(movalt::values::ValueRef<CType>&& value) { items_.push_back(std::move(value)); }
    movalt::values::ValueRef<CType> pop()
    {
        movalt::values::ValueRef<CType> value = std::move(items_.back());
        items_.pop_back();
        return value;
    }

    // The engine's stack.
    static PtrStack& values();

private:
    PtrStack() { items_.reserve(capacity); }
    std::vector<movalt::values::ValueRef<CType>> items_;
};
