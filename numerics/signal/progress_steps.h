#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "numerics/signal/progress_gadget.h"

namespace movalt::numerics {

// Runs a loop over samples in chunks and moves the gadget (when there is one) after each chunk:
// a few hundred moves show the progress as well as one per sample would, and cost nothing next to
// filtering millions of samples. The gadget is shown with the range [minimum, maximum] for the
// object's life.
class ProgressSteps {
public:
    ProgressSteps(ProgressGadget* gadget, std::size_t minimum, std::size_t maximum)
        : gadget_(gadget), chunk_(std::max<std::size_t>(1, (maximum - minimum + 1) / 256))
    {
        if (!gadget_) return;
        gadget_->show();
        gadget_->setRange(static_cast<int32_t>(minimum), static_cast<int32_t>(maximum));
    }
    ~ProgressSteps()
    {
        if (gadget_) gadget_->hide();
    }
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;

    // body(j) for j = from, from + 1, ..., to - 1.
    template <typename Body>
    void forward(std::size_t from, std::size_t to, Body body)
    {
        for (std::size_t start = from; start < to; start += chunk_) {
            const std::size_t end = std::min(to, start + chunk_);
            for (std::size_t j = start; j < end; ++j) body(j);
            report(end - 1);
        }
    }

    // body(j) for j = from - 1, from - 2, ..., to.
    template <typename Body>
    void backward(std::size_t from, std::size_t to, Body body)
    {
        for (std::size_t start = from; start > to;) {
            const std::size_t end = start - std::min(chunk_, start - to);
            for (std::size_t j = start; j-- > end;) body(j);
            report(end);
            start = end;
        }
    }

private:
    void report(std::size_t j)
    {
        if (gadget_) gadget_->setValue(static_cast<int32_t>(j));
    }

    ProgressGadget* gadget_;
    std::size_t chunk_;
};

}  // namespace movalt::numerics
