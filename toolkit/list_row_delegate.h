#pragma once

#include <QStyledItemDelegate>

namespace movalt::toolkit {

// Paints the rows of an owner-drawn report list: odd rows light grey (0xDCDCDC), even rows white,
// selected rows in the highlight colour from the label on, with a focus rectangle around them;
// texts kept a little away from the column edges and cut with an ellipsis.
class ListRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor rowColor(int row) { return row % 2 == 1 ? QColor(220, 220, 220) : QColor(Qt::white); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Only the label (the first column) is edited.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return index.column() == 0 ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
    }
};

}  // namespace movalt::toolkit
