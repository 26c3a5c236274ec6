#include "extensions/skorva/dialog_icon.h"

#include <QPainter>
#include <QPixmap>

namespace movalt::skorva {

QIcon dialogIcon()
{
    // A small dialog: a title bar over a face with a field and a button.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(1, 2, 14, 12, QColor(212, 208, 200));
    painter.fillRect(1, 2, 14, 3, QColor(10, 36, 106));
    painter.fillRect(3, 7, 10, 2, Qt::white);
    painter.fillRect(8, 10, 5, 3, QColor(128, 128, 128));
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(1, 2, 13, 11);
    painter.end();
    return QIcon(picture);
}

}  // namespace movalt::skorva
