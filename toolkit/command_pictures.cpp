/*
 * Loads a command's bitmap by its id, clears the pixels of its background colour and wraps the
 * result as an icon on request.
 */
#include "toolkit/command_pictures.h"

#include <QPixmap>

namespace movalt::toolkit {

namespace {

// The colour that the pictures are drawn on.
constexpr QRgb transparentGrey = qRgb(192, 192, 192);

}  // namespace

QImage commandImage(uint32_t id, const QString& folder)
{
    const QImage bitmap(folder + QLatin1Char('/') + QString::number(id) + QStringLiteral(".bmp"));
    if (bitmap.isNull()) return {};
    // In this format each pixel is one QRgb with alpha, so the loop can rewrite pixels in place
    // whatever depth the bitmap had.
    QImage picture = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] & RGB_MASK) == (transparentGrey & RGB_MASK)) line[x] = qRgba(0, 0, 0, 0);
    }
    return picture;
}

QIcon commandIcon(uint32_t id, const QString& folder)
{
    const QImage picture = commandImage(id, folder);
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

}  // namespace movalt::toolkit
