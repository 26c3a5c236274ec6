#include "toolkit/bitmap_control.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "toolkit/testing/qt_application.h"

using movalt::toolkit::TBitmapControl;

namespace {

// Green with a blue square at the top-left corner.
QPixmap* makeBitmap()
{
    auto* bitmap = new QPixmap(40, 30);
    bitmap->fill(Qt::green);
    QPainter painter(bitmap);
    painter.fillRect(0, 0, 10, 10, Qt::blue);
    return bitmap;
}

}  // namespace

TEST(BitmapControl, ShowsTheBitmapInASunkenBorder)
{
    movalt::toolkit::testing::qtApplication();
    QWidget dialog;
    auto* control = new TBitmapControl(&dialog, 102, makeBitmap(), 5, 6, 30, 20, false, true);
    EXPECT_EQ(control->geometry(), QRect(5, 6, 30, 20));
    EXPECT_EQ(control->objectName(), "ctl-102");
    const QImage image = control->grab().toImage();
    const QRgb shadow = control->palette().color(QPalette::Dark).rgb();
    const QRgb light = control->palette().color(QPalette::Light).rgb();
    EXPECT_EQ(image.pixel(0, 0), shadow);
    EXPECT_EQ(image.pixel(0, 19), shadow) << "the left edge";
    EXPECT_EQ(image.pixel(15, 19), light) << "the bottom edge";
    EXPECT_EQ(image.pixel(29, 10), light) << "the right edge";
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(20, 10), qRgb(0, 255, 0));

    control->SetImage(nullptr);
    EXPECT_EQ(control->image(), nullptr);
    EXPECT_EQ(control->grab().toImage().pixel(0, 0), shadow) << "the border stays without a bitmap";
}

TEST(BitmapControl, WithAnAnchorTakesItsPlaceAndShowsNoBorder)
{
    movalt::toolkit::testing::qtApplication();
    QWidget dialog;
    auto* anchor = new QLabel(&dialog);
    anchor->setGeometry(50, 40, 24, 16);
    QPixmap bitmap = *makeBitmap();
    auto* control = new TBitmapControl(&dialog, 7, &bitmap, 1, 1, 1, 1, true, false, anchor);
    dialog.show();
    EXPECT_EQ(control->geometry(), QRect(50, 40, 24, 16));
    const QImage image = control->grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255)) << "no border over the bitmap";
    EXPECT_EQ(image.pixel(23, 15), qRgb(0, 255, 0));
    anchor->setGeometry(10, 12, 40, 30);
    EXPECT_EQ(control->geometry(), QRect(10, 12, 40, 30));
    delete anchor;
    EXPECT_EQ(control->grab().toImage().pixel(0, 0), control->palette().color(QPalette::Dark).rgb())
        << "without its anchor it has its border again";
}
