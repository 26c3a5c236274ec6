#include "toolkit/gauge_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "toolkit/event_pass.h"
#include "toolkit/input_guard.h"
#include "toolkit/ui_text.h"

namespace movalt::toolkit {

GaugeWindow::GaugeWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      bar_(new QProgressBar(this)),
      label_(new QLabel(this)),
      cancel_(new QPushButton(this))
{
    setModal(false);
    setWindowTitle(QStringLiteral("Processing..."));
    bar_->setObjectName(QString::number(barId));
    label_->setObjectName(QString::number(labelId));
    cancel_->setObjectName(QString::number(cancelId));
    bar_->setTextVisible(false);
    label_->setAlignment(Qt::AlignCenter);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelPressed(); });
    // 240 x 63 dialog units of the 8-point dialog font.
    resize(360, 102);
    setCursor(Qt::ArrowCursor);
    followLanguage(this, [this] {
        cancel_->setText(uiText({"Cancel", "Annuler"}));
        layOut();
    });
}

bool GaugeWindow::create()
{
    return true;
}

void GaugeWindow::show()
{
    QDialog::show();
}

void GaugeWindow::setRange(int maximum)
{
    maximum_ = std::max(maximum, 0);
    bar_->setRange(0, maximum_);
    shownLength_ = -1;
}

// Long computations report progress per sample, and a progress bar does much for each value it is
// given: it is given only the values that change what it draws (and its ends).
void GaugeWindow::setValue(int value)
{
    value = std::clamp(value, 0, maximum_);
    const int64_t length = maximum_ == 0 ? 0 : int64_t(value) * bar_->width() / maximum_;
    if (length == shownLength_ && value != 0 && value != maximum_) return;
    shownLength_ = length;
    bar_->setValue(value);
}

void GaugeWindow::setCaption(const std::string& caption)
{
    if (caption == caption_) return;
    caption_ = caption;
    setWindowTitle(QString::fromStdString(caption));
}

void GaugeWindow::setLabel(const std::string& label)
{
    if (label == labelText_) return;
    labelText_ = label;
    label_->setText(QString::fromStdString(label));
}

void GaugeWindow::setCancelVisible(bool visible)
{
    cancel_->setVisible(visible);
    layOut();
}

void GaugeWindow::processOneMessage()
{
    if (!eventPassDue()) return;
    // Only the gauge takes input meanwhile: the host must not start something else under a
    // running computation.
    InputGuard guard(this);
    QCoreApplication::processEvents();
}

// The window's own rectangle without decorations: the window manager adds those, and their size
// is unknown until the window is shown, so a saved place is only exact when it leaves them out.
platform::WindowRect GaugeWindow::frame() const
{
    const QRect rect = geometry();
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

platform::WindowRect GaugeWindow::clientRect() const
{
    return {0, 0, width(), height()};
}

void GaugeWindow::setFrame(const platform::WindowRect& frame)
{
    setGeometry(frame.left, frame.top, std::max(frame.width, 1), std::max(frame.height, 1));
}

platform::ScreenSize GaugeWindow::screenSize() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {1024, 768};
    const QRect area = screen->geometry();
    return {area.width(), area.height()};
}

void GaugeWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layOut();
}

void GaugeWindow::layOut()
{
    const int cx = width();
    const int cy = height();
    const int y = cy / 2;
    const int h = cy / 3;
    const int buttonWidth = cancel_->isVisibleTo(this) ? cancel_->sizeHint().width() : 0;
    const int barWidth = std::max(cx - buttonWidth - 20, 0);
    bar_->setGeometry(5, y, barWidth, h);
    cancel_->setGeometry(barWidth + 10, y, cancel_->sizeHint().width(), h);
    label_->setGeometry(5, 5, barWidth, h);
}

}  // namespace movalt::toolkit
