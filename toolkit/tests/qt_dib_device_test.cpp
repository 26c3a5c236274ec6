#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/dib/bmp_file.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/dib/my_dib.h"
#include "toolkit/qt_dib_device.h"

namespace {

TEST(QtDibDevice, RendersTheBottomLeftPartOfTheImageTopRowFirst)
{
    TMyDib image(3, 3, 8, 0);  // system palette: 9 red, 10 green, 12 blue
    image.SetTopDown(false);
    image.PutPixelRGB(0, 0, 255, 0, 0);  // bottom-left
    image.PutPixelRGB(1, 1, 0, 255, 0);
    image.PutPixelRGB(2, 2, 0, 0, 255);  // top-right: outside a 2 x 2 rendering
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    movalt::toolkit::QtDibDevice device(painter);
    ASSERT_TRUE(image.Render(device, 2, 2));
    painter.end();
    EXPECT_EQ(target.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(2, 0), qRgb(255, 255, 255)) << "nothing drawn beyond w x h";
    EXPECT_FALSE(image.Render(device, 2, 2)) << "a painter that has ended draws nothing";
}

TEST(QtDibDevice, QtsReaderAndOursAgreeOnEachOthersFiles)
{
    movalt::platform::testing::TempDir folder;
    QImage made(5, 3, QImage::Format_RGB888);  // 15-byte rows, padded in the file
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) made.setPixel(x, y, qRgb(x * 50, y * 100, 255 - x * 40));
    const auto fromQt = folder / "qt.bmp";
    ASSERT_TRUE(made.save(QString::fromStdString(fromQt.string()), "BMP"));
    TDib dib;
    std::string error;
    ASSERT_TRUE(movalt::dib::readBmpFile(fromQt, dib, error)) << error;
    const TMyDib image(dib);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            int r, g, b;
            ASSERT_TRUE(image.GetPixelRGB(x, y, r, g, b));
            EXPECT_EQ(qRgb(r, g, b), made.pixel(x, y)) << x << "," << y;
        }

    TMyDib ours(3, 2, 16, 0);
    ours.PutPixelRGB(2, 1, 255, 64, 8);
    const auto written = folder / "ours.bmp";
    ASSERT_TRUE(movalt::dib::writeBmpFile(ours, written, error)) << error;
    const QImage read(QString::fromStdString(written.string()));
    ASSERT_FALSE(read.isNull());
    // Qt widens 5-bit components over the full range: their top five bits are ours.
    const QRgb pixel = read.pixel(2, 1);
    EXPECT_EQ(qRed(pixel) >> 3, 31);
    EXPECT_EQ(qGreen(pixel) >> 3, 8);
    EXPECT_EQ(qBlue(pixel) >> 3, 1);
}

}  // namespace
