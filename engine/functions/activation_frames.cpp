/*
 * Holds the rarer paths behind the inline push, pop and nodesLetGo: laying out frames, making them
 * at new depths, and releasing, moving or copying the values in them. layOut comes first, as it
 * fixes the frame size and clears the recorded readers and structures.
 */
#include "engine/functions/activation_frames.h"

#include <algorithm>

#include "engine/tree/value_assignment.h"
#include "engine/variables/symbols.h"

namespace movalt::functions {

using values::ValueRef;

void ActivationFrames::layOut(int32_t variables, int32_t nodes, bool ownScalars)
{
    variables_ = variables;
    nodes_ = nodes;
    // With 3 variables and 5 nodes, the shadows start at slot 8 and a frame has 11 slots.
    shadowOffset_ = variables + nodes;
    ownScalars_ = ownScalars;
    readers_.assign(static_cast<size_t>(variables), {});
    structures_.clear();
    own_ = std::make_unique<ValueRef<CType>[]>(size());
    // Rounded up, so at least one depth is kept; a size of 0 would divide by zero.
    keptDepth_ = (keptSlots + size() - 1) / size();
    running_ = own_.get();
}

tree::Frame ActivationFrames::pushNew()
{
    if (depth_ == recursive_.size()) recursive_.emplace_back();
    std::unique_ptr<ValueRef<CType>[]>& frame = recursive_[depth_++];
    if (!frame) frame = std::make_unique<ValueRef<CType>[]>(size());
    // With structures, keptFrames_ does not grow here, so push keeps coming through pushNew, which
    // renews them.
    if (depth_ <= keptDepth_ && structures_.empty()) keptFrames_ = std::max(keptFrames_, depth_);
    startStructures(frame.get());
    return frame.get();
}

void ActivationFrames::startStructures(tree::Frame frame)
{
    for (const auto& [variable, prototype] : structures_) frame[variable] = newStructure(*prototype);
}

bool ActivationFrames::holdingNodesLetGo(int32_t variable, const CType& v) noexcept
{
    const std::vector<int32_t>& readers = readers_[static_cast<size_t>(variable)];
    // Starts at 1 for the variable itself. With two nodes holding v, 3 references let go, while 4
    // mean another holder and change nothing.
    int32_t held = 1;
    for (const int32_t node : readers)
        if (running_[node].get() == &v) ++held;
    if (held != v.references()) return false;
    for (const int32_t node : readers)
        if (running_[node].get() == &v) running_[node] = nullptr;
    return true;
}

void ActivationFrames::letReadersGo(tree::Frame frame, const std::vector<int32_t>& readers, const CType& v) noexcept
{
    // The nodes of an ended frame take their values anew before anything reads them, so they let go
    // of v whether it is kept or not: one pass instead of counting first.
    for (const int32_t node : readers)
        if (frame[node].get() == &v) frame[node] = nullptr;
}

void ActivationFrames::carryNodeValues(tree::Frame ended, const std::vector<int32_t>& held)
{
    // An empty node slot is passed over, so the running frame keeps its own value there.
    for (int32_t i = variables_; i < variables_ + nodes_; ++i)
        if (ended[i] && std::find(held.begin(), held.end(), i) == held.end()) running_[i] = std::move(ended[i]);
}

void ActivationFrames::copyNodeValues(tree::Frame from, tree::Frame to)
{
    for (int32_t i = variables_; i < variables_ + nodes_; ++i) {
        to[i] = nullptr;
        tree::assignValue(to[i], from[i].get());
    }
}

void ActivationFrames::letGo(std::unique_ptr<ValueRef<CType>[]>& ended, bool keepValues) noexcept
{
    if (!keepValues) {
        for (int32_t i = 0; i < variables_; ++i) ended[i] = nullptr;
        return;
    }
    // Leaves a null entry in recursive_, which pushNew fills again when that depth returns.
    ended.reset();
}

}  // namespace movalt::functions
