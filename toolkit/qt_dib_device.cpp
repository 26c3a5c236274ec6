#include "toolkit/qt_dib_device.h"

#include <QImage>

namespace movalt::toolkit {

bool QtDibDevice::drawPixels(int32_t x, int32_t y, const uint32_t* pixels, int32_t width, int32_t height)
{
    if (!painter_.isActive() || !pixels || width <= 0 || height <= 0) return false;
    // The image only borrows the pixels, which outlive the call.
    const QImage image(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, QImage::Format_RGB32);
    painter_.drawImage(QPoint(x, y), image);
    return true;
}

}  // namespace movalt::toolkit
