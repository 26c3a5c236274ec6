#pragma once

#include <cstdint>

namespace movalt::designer {

// Position and size in pixels of the document window's client area.
struct DesignRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t right() const { return x + w; }
    int32_t bottom() const { return y + h; }
    bool operator==(const DesignRect&) const = default;
};

}  // namespace movalt::designer
