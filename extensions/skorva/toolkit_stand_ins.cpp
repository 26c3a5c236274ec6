/*
 * Sets up a label that opens its link through Qt, and a widget that holds an image and paints it
 * on request.
 */
#include "extensions/skorva/toolkit_stand_ins.h"

#include <QPainter>

namespace movalt::skorva {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    setOpenExternalLinks(true);
}

void LinkLabel::setLink(const QString& text, const QString& target)
{
    const QString shown = text.isEmpty() ? target : text;
    // Escaped, since a quote or < would otherwise break the markup. One arg call fills both places
    // at once; chained calls could fill a %2 that belongs to the target.
    setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), shown.toHtmlEscaped()));
    setToolTip(target);
}

void BitmapView::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void BitmapView::paintEvent(QPaintEvent*)
{
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image_);
}

}  // namespace movalt::skorva
