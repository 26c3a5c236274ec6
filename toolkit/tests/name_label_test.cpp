#include "toolkit/name_label.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/testing/qt_application.h"

using namespace movalt::toolkit;

TEST(NameLabel, IsPlacedBesideThePointerInsideTheScreen)
{
    const QSize screen(1280, 1024);
    const QSize label(100, 20);
    struct Case {
        QPoint cursor;
        QPoint expected;
    };
    for (const Case& c : {Case{{200, 300}, {200, 300 + 20 + 10}}, Case{{1250, 300}, {1180, 330}},
                          Case{{200, 990}, {200, 990 - 20 + 10}}, Case{{1270, 1000}, {1180, 990}}})
        EXPECT_EQ(nameLabelPosition(c.cursor, label, screen, 20), c.expected) << c.cursor.x() << "," << c.cursor.y();
}

TEST(NameLabel, ShowsItsTextInAToolTipWindowUntilHidden)
{
    movalt::toolkit::testing::qtApplication();
    TNameLabel label;
    EXPECT_TRUE(label.isHidden());
    label.ShowActiveTip("RASI");
    EXPECT_FALSE(label.isHidden());
    EXPECT_TRUE(label.isVisible());
    EXPECT_EQ(label.text(), "RASI");
    EXPECT_EQ(label.size(), QSize(label.fontMetrics().horizontalAdvance("RASI") + 8, label.fontMetrics().height() + 4));
    EXPECT_TRUE(label.windowFlags() & Qt::WindowStaysOnTopHint);

    const QImage image = label.grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), label.palette().color(QPalette::ToolTipText).rgb()) << "framed";
    EXPECT_EQ(image.pixel(1, 1), label.palette().color(QPalette::ToolTipBase).rgb());

    label.ShowActiveTip(nullptr);
    EXPECT_EQ(label.text(), "RASI") << "a null text keeps the text";
    label.ShowActiveTip(std::string(100, 'x').c_str());
    EXPECT_EQ(label.text().size(), TNameLabel::maxTextLength);
    label.HideActiveTip();
    EXPECT_TRUE(label.isHidden());
    EXPECT_FALSE(label.isVisible());
}
