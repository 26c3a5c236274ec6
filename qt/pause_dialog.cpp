#include "qt/pause_dialog.h"

#include <QKeyEvent>
#include <QLabel>

namespace movalt::qtui {

THideDialog::THideDialog(QWidget* parent, const QString& caption)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), text_(new QLabel(caption, this))
{
    setModal(true);
    text_->setObjectName(QString::number(textId));
    setStyleSheet(QStringLiteral("QDialog { border: 1px solid palette(dark); }"));
    // 180 x 23 dialog units of the 8-point dialog font.
    resize(270, 37);
    text_->setGeometry(8, 4, 254, 29);
    text_->setAlignment(Qt::AlignCenter);
}

QString THideDialog::text() const
{
    return text_->text();
}

void THideDialog::keyPressEvent(QKeyEvent*)
{
    accept();
}

}  // namespace movalt::qtui
