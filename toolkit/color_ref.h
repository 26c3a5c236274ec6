#pragma once

#include <cstdint>

#include <QColor>

namespace movalt::toolkit {

// Colours travel between the programs, their settings and the scripts as 0x00BBGGRR references
// (red in the low byte); only painting turns them into QColors.
using ColorRef = uint32_t;

inline QColor fromColorRef(ColorRef color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

inline ColorRef toColorRef(const QColor& color)
{
    return static_cast<ColorRef>(color.red()) | static_cast<ColorRef>(color.green()) << 8 |
           static_cast<ColorRef>(color.blue()) << 16;
}

}  // namespace movalt::toolkit
