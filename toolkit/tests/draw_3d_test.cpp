/*
 * Checks the two drawing helpers pixel by pixel. Each case paints on a small white image, which
 * picture() turns into rows of letters, so that a wrong strip length or corner shows up directly
 * in the failed comparison. Calls without a painter must simply return.
 */
#include "toolkit/draw_3d.h"

#include <string>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace movalt::toolkit;

namespace {

// The image as rows of letters: '.' background, 'T' top-left colour, 'B' bottom-right colour.
std::string picture(const QImage& image)
{
    std::string rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            rows += pixel == qRgb(255, 0, 0) ? 'T' : pixel == qRgb(0, 0, 255) ? 'B' : '.';
        }
        rows += '\n';
    }
    return rows;
}

}  // namespace

TEST(Draw3d, FrameStripsAndTheirLengths)
{
    QImage image(9, 7, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read or filled again.
        QPainter painter(&image);
        // Covers columns 1 to 6 and rows 1 to 5. The top strip is 5 long, one less than the width,
        // so the top right and bottom left corners take the second colour.
        Draw3dRect(&painter, 1, 1, 6, 5, Qt::red, Qt::blue);
    }
    EXPECT_EQ(picture(image),
              ".........\n"
              ".TTTTTB..\n"
              ".T....B..\n"
              ".T....B..\n"
              ".T....B..\n"
              ".BBBBBB..\n"
              ".........\n");

    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Draw3dRect(&painter, QRect(0, 0, 3, 3), Qt::red, Qt::blue);
        FillSolidRect(&painter, 5, 4, 2, 2, Qt::blue);
        FillSolidRect(&painter, 5, 1, 0, 2, Qt::red);  // an empty rectangle paints nothing
    }
    EXPECT_EQ(picture(image),
              "TTB......\n"
              "T.B......\n"
              "BBB......\n"
              ".........\n"
              ".....BB..\n"
              ".....BB..\n"
              ".........\n");
}

TEST(Draw3d, NothingWithoutAPainter)
{
    FillSolidRect(nullptr, 0, 0, 5, 5, Qt::red);
    Draw3dRect(nullptr, 0, 0, 5, 5, Qt::red, Qt::blue);
    Draw3dRect(nullptr, QRect(0, 0, 5, 5), Qt::red, Qt::blue);
    SUCCEED();
}
