#include "engine/functions/activation_frames.h"

namespace movalt::functions {

using values::ValueRef;

void ActivationFrames::layOut(int32_t size, int32_t variables)
{
    own_ = std::make_unique<ValueRef<CType>[]>(static_cast<size_t>(size));
    running_ = own_.get();
    size_ = size;
    variables_ = variables;
}

tree::Frame ActivationFrames::push()
{
    if (depth_ == recursive_.size()) recursive_.emplace_back();
    std::unique_ptr<ValueRef<CType>[]>& frame = recursive_[depth_++];
    if (!frame) frame = std::make_unique<ValueRef<CType>[]>(static_cast<size_t>(size_));
    return frame.get();
}

void ActivationFrames::pop(std::vector<SpareValues>& spares)
{
    std::unique_ptr<ValueRef<CType>[]>& ended = recursive_[--depth_];
    if (depth_ * static_cast<size_t>(size_) >= keptSlots) {
        ended.reset();
        return;
    }
    tree::Frame frame = ended.get();
    const size_t spared = spares.size();
    for (size_t i = 0; i < spared; ++i) {
        spares[i].keep(std::move(frame[i]));
        frame[i] = nullptr;
    }
    for (size_t i = spared; i < static_cast<size_t>(variables_); ++i) frame[i] = nullptr;
}

}  // namespace movalt::functions
