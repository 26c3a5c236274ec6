#include "toolkit/my_button_gadget.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace movalt::toolkit {

TMyButtonGadget::TMyButtonGadget(const QIcon& glyph, int id, Type type, bool enabled, State state, bool repeat)
    : id_(id)
{
    setObjectName(QStringLiteral("cmd-%1").arg(id));
    setIcon(glyph);
    // A raised look only under the mouse: Qt's auto-raise is exactly the flat button.
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(type != Command && type != RepeatCmd);
    setAutoExclusive(type == Exclusive);
    setAutoRepeat(repeat || type == RepeatCmd);
    setEnabled(enabled);
    setState(state);
}

TMyButtonGadget::State TMyButtonGadget::state() const
{
    if (indeterminate_) return Indeterminate;
    return isChecked() || isDown() ? Down : Up;
}

void TMyButtonGadget::setState(State state)
{
    indeterminate_ = state == Indeterminate;
    if (state == Down && !isCheckable()) setCheckable(true);
    setChecked(state == Down);
    update();
}

void TMyButtonGadget::paintEvent(QPaintEvent* event)
{
    if (!indeterminate_) {
        QToolButton::paintEvent(event);
        return;
    }
    // Neither up nor down: the glyph greyed, as a mixed selection shows it.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.icon = QIcon(icon().pixmap(iconSize(), QIcon::Disabled));
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

}  // namespace movalt::toolkit
