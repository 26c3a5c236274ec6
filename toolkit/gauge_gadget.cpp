#include "toolkit/gauge_gadget.h"

#include <QCoreApplication>
#include <QFontMetrics>

#include "platform/arithmetic.h"
#include "toolkit/event_pass.h"

namespace movalt::toolkit {

TGaugeGadget::TGaugeGadget(int id, const QString& title, int width, QWidget* parent)
    : QProgressBar(parent), id_(id), desiredWidth_(width)
{
    setObjectName(QString::number(id));
    setFormat(title.isEmpty() ? QStringLiteral("%p%") : title + QStringLiteral(" %p%"));
    QProgressBar::setRange(0, 100);
    QProgressBar::setValue(0);
}

void TGaugeGadget::SetMinMax(int min, int max)
{
    if (min == max) return;
    minimum_ = min;
    maximum_ = max;
    QProgressBar::setRange(0, 100);
}

void TGaugeGadget::SetValue(int value)
{
    if (minimum_ != 0 || maximum_ != 0) {
        const double fraction = (static_cast<double>(value) - minimum_) /
                                (static_cast<double>(maximum_) - minimum_);
        value = platform::truncToInt32(fraction * 100.0);
    }
    QProgressBar::setValue(std::clamp(value, minimum(), maximum()));
    // The gadget lives in a window whose owner is busy computing: let it repaint now and then.
    if (eventPassDue()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QSize TGaugeGadget::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {desiredWidth_, metrics.height() + 2};
}

}  // namespace movalt::toolkit
