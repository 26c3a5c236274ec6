/*
 * Moves three colour offsets between zero and their amplitudes, one step per call, and adds them
 * to a base colour for display. The base and amplitudes change only in start, the offsets only in
 * step.
 */
#include "toolkit/color_blink.h"

#include <algorithm>

namespace movalt::toolkit {

namespace {

constexpr int stepSize = 5;

int component(ColorRef color, int index)
{
    return static_cast<int>((color >> (8 * index)) & 0xFF);
}

}  // namespace

bool ColorBlink::start(ColorRef color, const Rgb& amplitudes)
{
    amplitudes_ = amplitudes;
    // With amplitude 40 a component of 200 gets base 180, while one of 10 gets base 0, not -10.
    for (int i = 0; i < 3; ++i) base_[i] = std::max(0, component(color, i) - amplitudes[i] / 2);
    rising_ = true;
    return std::any_of(amplitudes.begin(), amplitudes.end(), [](int a) { return a != 0; });
}

void ColorBlink::step()
{
    auto& [red, green, blue] = offsets_;
    const auto& [redSpan, greenSpan, blueSpan] = amplitudes_;
    // With all amplitudes 5 the rise goes (0,0,0), (0,0,5), (0,5,0), (5,0,0), (5,5,5). Reaching
    // the red amplitude sets all three offsets to the top and turns the direction round.
    if (rising_) {
        if (red < redSpan) {
            if (green < greenSpan) {
                if (blue < blueSpan) {
                    blue += stepSize;
                } else {
                    blue = 0;
                    green += stepSize;
                }
            } else {
                green = 0;
                red += stepSize;
            }
        } else {
            offsets_ = amplitudes_;
            rising_ = false;
        }
    } else {
        if (red > 0) {
            if (green > 0) {
                if (blue > 0) {
                    blue -= stepSize;
                } else {
                    blue = blueSpan;
                    green -= stepSize;
                }
            } else {
                green = greenSpan;
                red -= stepSize;
            }
        } else {
            offsets_ = {0, 0, 0};
            rising_ = true;
        }
    }
}

ColorRef ColorBlink::shownColor() const
{
    ColorRef color = 0;
    // Without the limit a sum above 255 would spill into the next component's byte.
    for (int i = 0; i < 3; ++i)
        color |= static_cast<ColorRef>(std::clamp(base_[i] + offsets_[i], 0, 255)) << (8 * i);
    return color;
}

}  // namespace movalt::toolkit
