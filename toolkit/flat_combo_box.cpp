#include "toolkit/flat_combo_box.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QToolBar>

namespace movalt::toolkit {

QString tooltipOfHint(const QString& hint)
{
    const qsizetype lineBreak = hint.indexOf(u'\n');
    return lineBreak < 0 ? hint : hint.mid(lineBreak + 1);
}

VaroFlatComboBox::VaroFlatComboBox(QWidget* parent, int id, int x, int y, int width, int height,
                                   unsigned long style, unsigned textLimit, bool flat)
    : QComboBox(parent), id_(id), listWidth_(width), flat_(flat)
{
    setObjectName(QStringLiteral("ctl-%1").arg(id));
    setEditable((style & 0x3) == dropDown);
    if (lineEdit() && textLimit > 0) lineEdit()->setMaxLength(static_cast<int>(std::min<unsigned>(textLimit, 32767)));
    setGeometry(x, y, width, height);
    // A choice hands the keyboard back to the work area, so that the next keys reach the document.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!flat_) return;
        dropped_ = false;
        focused_ = false;
        returnFocusToWorkArea();
        update();
    });
    InsertEditTooltip();
}

void VaroFlatComboBox::SetFlatMode(bool flat)
{
    if (flat == flat_) return;
    flat_ = flat;
    update();
}

void VaroFlatComboBox::SetWindowFont(const QFont& font)
{
    setFont(font);
    if (auto* bar = qobject_cast<QToolBar*>(parentWidget())) bar->updateGeometry();
}

QString VaroFlatComboBox::LoadInternalString(int id) const
{
    const QString name = QStringLiteral("cmd-%1").arg(id);
    for (const QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        const auto* action = ancestor->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
        if (!action) continue;
        return action->statusTip().contains(u'\n') ? tooltipOfHint(action->statusTip()) : action->toolTip();
    }
    return {};
}

void VaroFlatComboBox::InsertEditTooltip()
{
    const QString tip = LoadInternalString(id_);
    if (tip.isEmpty()) return;
    if (lineEdit()) lineEdit()->setToolTip(tip);
    setToolTip(tip);
}

void VaroFlatComboBox::showPopup()
{
    if (flat_) dropped_ = true;
    QComboBox::showPopup();
    // The list keeps its own width, narrower or wider than the box.
    QWidget* popup = view()->window();
    popup->resize(listWidth_, popup->height());
    update();
}

void VaroFlatComboBox::hidePopup()
{
    QComboBox::hidePopup();
    dropped_ = false;
    if (!focused_) returnFocusToWorkArea();
    update();
}

void VaroFlatComboBox::returnFocusToWorkArea()
{
    auto* main = qobject_cast<QMainWindow*>(window());
    if (main && main->centralWidget()) main->centralWidget()->setFocus(Qt::OtherFocusReason);
}

void VaroFlatComboBox::enterEvent(QEnterEvent* event)
{
    QComboBox::enterEvent(event);
    if (hot_) return;
    hot_ = true;
    update();
}

void VaroFlatComboBox::leaveEvent(QEvent* event)
{
    QComboBox::leaveEvent(event);
    if (!hot_ || dropped_) return;
    hot_ = false;
    update();
}

void VaroFlatComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    if (!flat_ || focused_) return;
    focused_ = true;
    update();
}

void VaroFlatComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (!flat_) return;
    dropped_ = false;
    focused_ = false;
    update();
}

void VaroFlatComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled() && hot_ && flat_) {
        hot_ = false;
        update();
    }
}

void VaroFlatComboBox::paintEvent(QPaintEvent* event)
{
    if (!flat_ || isRaised()) {
        QComboBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    RedrawBorder(painter);
}

void VaroFlatComboBox::RedrawBorder(QPainter& painter)
{
    // The flat look: two frames in the face colour around the field, the drop button melted into
    // the face, its arrow alone.
    const QColor face = palette().color(QPalette::Button);
    QRect field = rect();
    painter.fillRect(field, face);
    field.adjust(2, 2, -2, -2);
    const int buttonWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QRect button(field.right() - buttonWidth + 2, field.top(), buttonWidth - 2, field.height());
    painter.fillRect(field.adjusted(0, 0, -button.width(), 0), palette().color(isEnabled() ? QPalette::Base : QPalette::Button));

    QStyleOptionComboBox option;
    initStyleOption(&option);
    QStyleOption arrow = option;
    arrow.rect = button.adjusted(3, 0, -3, 0);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    if (!isEditable()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter.drawText(field.adjusted(3, 0, -button.width(), 0), Qt::AlignVCenter | Qt::AlignLeft, currentText());
    }
}

}  // namespace movalt::toolkit
