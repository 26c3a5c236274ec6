/*
 * Builds a command's icon from its numbered bitmap resource, masking pixels of exactly RGB
 * 192,192,192; each call loads the bitmap anew.
 */
#include "ide/app/command_pictures.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

namespace movalt::ide {

QIcon commandIcon(CommandId id)
{
    const QImage image(QStringLiteral(":/commands/%1.bmp").arg(static_cast<int>(id)));
    if (image.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(192, 192, 192)));
    return QIcon(pixmap);
}

}  // namespace movalt::ide
