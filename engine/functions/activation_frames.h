#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/functions/spare_values.h"
#include "engine/tree/frame_slot.h"

namespace movalt::functions {

// The frames of one function's activations. The first activation (while none of the function runs)
// uses the function's own frame, which keeps its values from call to call, as a function's locals,
// parameters and result always have. Each recursive activation gets a frame of its own, whose
// variables start empty; its caller's frame stays where it is, so nothing is saved or restored.
//
// A recursive frame that its activation leaves is kept for the next activation at that depth (a
// recursion goes up and down the same depths): the values of its nodes serve again, as a node's
// value serves from one evaluation to the next, and its variables' Numbers, Reals and Bools become
// spares. Frames beyond a bound of slots per function are let go when they end, so that a very deep
// recursion does not keep its memory.
class ActivationFrames {
public:
    // size slots, the first `variables` of them the result's, the parameters' and the locals'.
    void layOut(int32_t size, int32_t variables);
    bool laidOut() const noexcept { return own_ != nullptr; }
    int32_t size() const noexcept { return size_; }

    // What the slots of the function's nodes and variables point at: the running activation's frame.
    const tree::Frame* running() const noexcept { return &running_; }
    tree::Frame current() const noexcept { return running_; }

    // The frame of a new recursive activation, which enter makes the running one.
    tree::Frame push();
    void enter(tree::Frame frame) noexcept { running_ = frame; }
    // Ends the innermost recursive activation, whose caller's frame the caller has entered again:
    // the ended frame's variables are emptied, the result's and the parameters' values going to
    // their spares (one per slot, from slot 0).
    void pop(std::vector<SpareValues>& spares);

private:
    // The most slots that the recursive frames kept for the next activations hold in all (4 MiB).
    static constexpr size_t keptSlots = 512 * 1024;

    tree::Frame running_ = nullptr;
    std::unique_ptr<values::ValueRef<CType>[]> own_;
    std::vector<std::unique_ptr<values::ValueRef<CType>[]>> recursive_;
    size_t depth_ = 0;
    int32_t size_ = 0;
    int32_t variables_ = 0;
};

}  // namespace movalt::functions
