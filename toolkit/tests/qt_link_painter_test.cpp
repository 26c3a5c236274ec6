#include "toolkit/qt_link_painter.h"

#include <QImage>

#include <gtest/gtest.h>

#include "data/tstructure.h"
#include "toolkit/testing/qt_application.h"

using movalt::toolkit::QtLinkPainter;

TEST(QtLinkPainter, DrawsTheLinksInTheColoursOfTheirSegments)
{
    movalt::toolkit::testing::qtApplication();
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    TStructure links("1-2,3", 3, -1.0f);
    links.SetData(5, 10, 1);
    links.SetData(35, 10, 2);
    links.SetData(20, 30, 3);
    {
        QPainter painter(&image);
        QtLinkPainter linkPainter(painter);
        links.DrawLinks(linkPainter, true, 1);
    }
    EXPECT_EQ(image.pixelColor(20, 10), QColor(128, 128, 128)) << "the first segment's line is gray";
    EXPECT_EQ(image.pixelColor(20, 28), QColor(0, 0, 255)) << "the second segment's mark is light blue";
    EXPECT_EQ(image.pixelColor(20, 30), QColor(Qt::white)) << "a mark is an outline";
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
}
