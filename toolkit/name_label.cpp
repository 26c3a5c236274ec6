#include "toolkit/name_label.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace movalt::toolkit {

QPoint nameLabelPosition(QPoint cursor, QSize label, QSize screen, int menuBarHeight)
{
    const int y = (cursor.y() + label.height() + menuBarHeight < screen.height() ? cursor.y() + menuBarHeight
                                                                                : cursor.y() - menuBarHeight) +
                  10;
    const int x = cursor.x() + label.width() > screen.width() ? screen.width() - label.width() : cursor.x();
    return {x, y};
}

TNameLabel::TNameLabel(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(QToolTip::font());
}

void TNameLabel::ShowActiveTip(const char* text)
{
    const QString next = text ? QString::fromUtf8(text).left(maxTextLength) : text_;
    if (next != text_) HideActiveTip();
    const QPoint cursor = QCursor::pos();
    if (text) {
        text_ = next;
        hidden_ = false;
    }
    const QSize size(fontMetrics().horizontalAdvance(text_) + 8, fontMetrics().height() + 4);
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(size.width(), size.height());
    // The height of a menu bar line: its font's line and the margins the styles give it.
    const int menuBarHeight = QFontMetrics(QGuiApplication::font()).height() + 8;
    setGeometry(QRect(nameLabelPosition(cursor, size, screenSize, menuBarHeight), size));
    show();
    raise();
    repaint();
}

void TNameLabel::HideActiveTip()
{
    hide();
    hidden_ = true;
}

void TNameLabel::paintEvent(QPaintEvent*)
{
    if (text_.isEmpty()) return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace movalt::toolkit
