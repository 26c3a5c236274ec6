#pragma once

#include <cstdint>

#include "engine/values/ctype.h"

namespace movalt::tree {

// An activation frame: the value slots of one activation of a function, named by their first slot.
// Slot 0 holds the function's result, then come its parameters, its locals and the values of its
// nodes (see XFunction::layOutFrame).
using Frame = values::ValueRef<CType>*;

// Where a value lives: slot `index` of the frame that `frame` points at. A function's nodes and its
// locals point at the function's running frame, which each activation sets, so one tree serves
// every activation; anything else points at a storage of its own (OwnSlot).
class SlotRef {
public:
    SlotRef() noexcept = default;
    SlotRef(const Frame* frame, int32_t index) noexcept : frame_(frame), index_(index) {}

    values::ValueRef<CType>& operator*() const noexcept { return (*frame_)[index_]; }
    values::ValueRef<CType>* operator->() const noexcept { return &(*frame_)[index_]; }
    CType* get() const noexcept { return (*frame_)[index_].get(); }
    // The slot in a given frame of the same function (an activation other than the running one).
    values::ValueRef<CType>& in(Frame frame) const noexcept { return frame[index_]; }

    explicit operator bool() const noexcept { return frame_ != nullptr; }
    // Whether both name the same slot of the same frame (or are both empty).
    bool operator==(const SlotRef&) const noexcept = default;
    const Frame* frame() const noexcept { return frame_; }
    int32_t index() const noexcept { return index_; }

private:
    const Frame* frame_ = nullptr;
    int32_t index_ = 0;
};

// The storage of one value that lives in no function's frame: a global variable's, a constant's, a
// native's result, a node's outside any function.
class OwnSlot {
public:
    OwnSlot() noexcept : frame_(&value_) {}
    OwnSlot(const OwnSlot&) = delete;
    OwnSlot& operator=(const OwnSlot&) = delete;

    SlotRef ref() const noexcept { return {&frame_, 0}; }
    values::ValueRef<CType>& value() noexcept { return value_; }

private:
    values::ValueRef<CType> value_;
    Frame frame_;
};

}  // namespace movalt::tree
