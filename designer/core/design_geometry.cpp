/*
 * Turns a control's fields into pixel geometry: sizes that hold a caption, text offsets, the
 * selection mark and a gauge's fill. fitToText ends with placeText, which also serves alone when
 * sizes must not change. Nothing is kept between calls.
 */
#include "designer/core/design_geometry.h"

#include <algorithm>

namespace movalt::designer {

void fitToText(TMyControl& control, const TextMetrics& metrics)
{
    const int32_t height = metrics.textHeight();
    DesignRect r = control.rect;
    switch (control.type) {
    case kCheckBox:
        // The width only grows: a caption 50 pixels wide needs 62, and a wider control keeps its
        // width.
        r.w = std::max(r.w, metrics.textWidth(control.caption.value_or("")) + 12);
        r.h = std::max(r.h, height);
        break;
    case kRadio:
        r.w = std::max(r.w, metrics.textWidth(control.caption.value_or("")) + 24);
        r.h = std::max(r.h, height);
        // With a 16 pixel line, a height of 32 stays and 33 drops to 16.
        if (r.h > 2 * height) r.h = height;
        break;
    default: break;
    }
    control.SetRect(r);
    placeText(control, metrics);
}

void placeText(TMyControl& control, const TextMetrics& metrics)
{
    const int32_t halfLine = metrics.textHeight() / 2;
    if (control.type == kStatic) static_cast<TMyStatic&>(control).textOffset = halfLine;
    if (control.type == kEdit) static_cast<TMyEdit&>(control).textOffset = halfLine;
}

SelectionMark selectionMark(const TMyControl& control)
{
    const bool centred = control.type == kCheckBox || control.type == kRadio;
    const int32_t ox = centred ? -6 : 0;
    const int32_t oy = centred ? -6 : 0;
    const DesignRect& r = control.rect;
    // The frame runs from 2 pixels before the moved top left to 2 past the unmoved bottom right;
    // the handle from 5 before the moved bottom right to 5 past the unmoved one.
    DesignRect frame{r.x + ox - 2, r.y + oy - 2, r.w - ox + 4, r.h - oy + 4};
    // For a radio at (100, 50) sized 80 by 20, the handle starts at x 169 and is 16 wide, ending
    // at 185.
    DesignRect handle{r.right() + ox - 5, r.bottom() + oy - 5, 10 - ox, 10 - oy};
    return {frame, handle};
}

int32_t gaugeFilledLength(const TMyGauge& gauge, int32_t innerLength)
{
    const int64_t range = static_cast<int64_t>(gauge.maximum) - gauge.minimum;
    if (range <= 0 || innerLength <= 0) return 0;
    // A position outside the range counts as its nearer end; 25 in 0 to 100 over 200 pixels gives
    // 50.
    const int64_t done = std::clamp<int64_t>(static_cast<int64_t>(gauge.position) - gauge.minimum, 0, range);
    return static_cast<int32_t>(done * innerLength / range);
}

}  // namespace movalt::designer
