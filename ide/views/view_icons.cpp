/*
 * Draws the views' 16 by 16 icons in code, so no image files are needed. pictureOf() maps an image
 * number to a colour, a letter and a shape, and viewIcon() paints that picture anew on each call.
 * Numbers without a case of their own are taken as type codes.
 */
#include "ide/views/view_icons.h"

#include <QPainter>
#include <QPixmap>

namespace movalt::ide {

namespace {

// A letter of 0 means none, as for breakpoints and bookmarks; round picks a disc over a rounded
// square.
struct Picture {
    QColor colour;
    char letter;
    bool round;
};

// Type codes 0-10 show a letter of their type name.
constexpr char typeLetters[] = "NBNRSAD?IFC";

Picture pictureOf(int image)
{
    switch (image) {
    case ImageFile: return {QColor(90, 110, 160), 'f', false};
    case ImageBreakpoint: return {QColor(200, 30, 30), 0, true};
    case ImageBookmark: return {QColor(40, 110, 200), 0, true};
    case ImageFunction: return {QColor(120, 60, 160), 'F', false};
    case ImageSpy: return {QColor(20, 140, 90), 'S', true};
    case ImageWarning: return {QColor(220, 150, 20), '!', true};
    case ImageError: return {QColor(210, 40, 40), 'x', true};
    case ImageModule: return {QColor(70, 70, 70), 'M', false};
    default: return {QColor(100, 130, 100), image >= 0 && image < 10 ? typeLetters[image] : '?', false};
    }
}

}  // namespace

QIcon viewIcon(int image)
{
    const Picture picture = pictureOf(image);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(picture.colour.darker(130));
    painter.setBrush(picture.colour);
    // The half-pixel offsets put the one-pixel outline on whole pixels, which keeps straight edges
    // sharp under antialiasing.
    if (picture.round)
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    else
        painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    if (picture.letter) {
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QLatin1Char(picture.letter)));
    }
    return QIcon(pixmap);
}

}  // namespace movalt::ide
