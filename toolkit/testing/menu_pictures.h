#pragma once

#include <filesystem>

#include <QImage>
#include <QPainter>
#include <QString>

namespace movalt::toolkit::testing {

// A 19x19 command picture: light grey (the transparent colour) around a 9x9 square of ink at
// (5, 5), saved as <folder>/<id>.bmp.
inline void writeCommandPicture(const std::filesystem::path& folder, int id, QColor ink)
{
    QImage image(19, 19, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter(&image).fillRect(5, 5, 9, 9, ink);
    image.save(QString::fromStdString((folder / (std::to_string(id) + ".bmp")).string()));
}

}  // namespace movalt::toolkit::testing
