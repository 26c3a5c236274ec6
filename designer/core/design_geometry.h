#pragma once

#include "designer/core/controls.h"

#include <string_view>

namespace movalt::designer {

// What the geometry of a control needs of the document window's font, so that it is computed
// without a window.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual int32_t textWidth(std::string_view text) const = 0;
    virtual int32_t textHeight() const = 0;
};

// Fits a control to its caption as drawn in the font: check boxes and radios grow to hold their
// text, and the text is placed (placeText). The generated library uses the result.
void fitToText(TMyControl& control, const TextMetrics& metrics);
// Statics and edits put their text half a line down; nothing that the file holds changes.
void placeText(TMyControl& control, const TextMetrics& metrics);

// The selection mark: a frame around the control and the resize handle at its lower right. Check
// boxes and radios are stored by the centre of their box, so the mark's top left moves by
// (-6, -6) for them.
struct SelectionMark {
    DesignRect frame;
    DesignRect handle;
};
SelectionMark selectionMark(const TMyControl& control);

// The filled length of a gauge of the given inner length: none at its minimum, all at its maximum.
int32_t gaugeFilledLength(const TMyGauge& gauge, int32_t innerLength);

}  // namespace movalt::designer
