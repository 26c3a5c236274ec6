#include "toolkit/list_row_delegate.h"

#include <QPainter>

namespace movalt::toolkit {

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->fillRect(option.rect, selected ? palette.color(QPalette::Highlight) : rowColor(index.row()));

    // Two blanks' width around the texts; the label starts half of it in.
    const int offset = 2 * option.fontMetrics.horizontalAdvance(u' ');
    QRect textArea = option.rect.adjusted(offset, 0, -offset, 0);
    if (index.column() == 0) textArea.setLeft(option.rect.left() + offset / 2);
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment horizontal =
        index.column() == 0 || !alignment.isValid() ? Qt::AlignLeft : (Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask);
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textArea.width());
    painter->drawText(textArea, static_cast<int>(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), text);

    if (selected) {
        // One focus rectangle around the whole highlighted row: each cell draws its part of it.
        QPen dotted(palette.color(QPalette::HighlightedText), 1, Qt::DotLine);
        painter->setPen(dotted);
        const QRect& r = option.rect;
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        if (index.column() == 0) painter->drawLine(r.topLeft(), r.bottomLeft());
        if (index.column() == index.model()->columnCount(index.parent()) - 1) painter->drawLine(r.topRight(), r.bottomRight());
    }
    painter->restore();
}

}  // namespace movalt::toolkit
