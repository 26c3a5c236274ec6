#pragma once

#include <cstdint>

// A screen position of a marker in a stick figure.
struct TPoint {
    int32_t x = 0;
    int32_t y = 0;
};

namespace movalt::data {

// The colours of the marker-link drawing, the standard palette of the window libraries.
struct LinkColour {
    uint8_t red, green, blue;
};

// What drawing the marker links of a trial needs from a device: the programs that show trials put
// a painter of their window system behind it, and the library stays free of any.
class LinkPainter {
public:
    virtual ~LinkPainter() = default;
    // Selects a solid pen for the lines and outlines that follow.
    virtual void setPen(LinkColour colour, int32_t width) = 0;
    virtual void moveTo(TPoint point) = 0;
    // A line from the current point to point, which becomes the current point.
    virtual void lineTo(TPoint point) = 0;
    // The ellipse inscribed in the box from left, top up to (not including) right, bottom.
    virtual void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
};

}  // namespace movalt::data
