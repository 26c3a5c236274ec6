#include "toolkit/tree_images.h"

#include <QPainter>
#include <QStyle>

#include "toolkit/data_base_tree.h"

namespace movalt::toolkit {

namespace {

constexpr int side = 16;

QPixmap withMark(const QPixmap& base, const QColor& colour, bool lock)
{
    QPixmap pixmap = base;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(colour);
    if (lock)
        painter.drawRect(QRectF(0.5, side - 7.5, 6, 6));
    else
        painter.drawEllipse(QRectF(side - 8.5, side - 8.5, 8, 8));
    return pixmap;
}

}  // namespace

std::array<QPixmap, 8> treeImages(const QStyle& style)
{
    const QPixmap file = style.standardIcon(QStyle::SP_FileIcon).pixmap(side, side);
    const QColor c3dBlue(0x2a, 0x6f, 0xd6);
    const QColor readOnlyGrey(0x70, 0x70, 0x70);
    std::array<QPixmap, 8> images;
    images[ImageFolderClosed] = style.standardIcon(QStyle::SP_DirClosedIcon).pixmap(side, side);
    images[ImageFolderOpen] = style.standardIcon(QStyle::SP_DirOpenIcon).pixmap(side, side);
    images[ImageC3D] = withMark(file, c3dBlue, false);
    images[ImageSelected] = withMark(file, QColor(0x2e, 0xa0, 0x43), false);
    images[ImageC3DReadOnly] = withMark(images[ImageC3D], readOnlyGrey, true);
    images[ImageOther] = file;
    images[ImageOtherReadOnly] = withMark(file, readOnlyGrey, true);
    images[ImageFound] = withMark(file, QColor(0xe0, 0x3c, 0x31), false);
    return images;
}

}  // namespace movalt::toolkit
