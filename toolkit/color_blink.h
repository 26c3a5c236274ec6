#pragma once

#include <array>

#include "toolkit/color_ref.h"

namespace movalt::toolkit {

// The blinking of a colour swatch: the shown colour wanders from a base colour (the colour less
// half of each amplitude) to base plus amplitudes and back, in steps of 5 that count like an
// odometer whose fastest wheel is blue.
class ColorBlink {
public:
    using Rgb = std::array<int, 3>;

    // Starts around color with the red, green and blue amplitudes; the offsets are kept. Returns
    // whether there is anything to blink (an amplitude that is not 0).
    bool start(ColorRef color, const Rgb& amplitudes);
    // One step of 30 milliseconds.
    void step();
    // Base plus offsets, each limited to 0..255.
    ColorRef shownColor() const;

    const Rgb& offsets() const { return offsets_; }
    const Rgb& base() const { return base_; }

private:
    Rgb amplitudes_{};
    Rgb offsets_{};
    Rgb base_{};
    bool rising_ = true;
};

}  // namespace movalt::toolkit
