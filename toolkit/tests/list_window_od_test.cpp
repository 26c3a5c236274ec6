#include "toolkit/list_window_od.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "toolkit/testing/qt_application.h"

using movalt::toolkit::TListWindowOD;

TEST(ListWindowOD, PaintsAlternateGreyRowsAndTheSelectedRowHighlighted)
{
    movalt::toolkit::testing::qtApplication();
    QWidget dialog;
    TListWindowOD list(&dialog, 140, 0, 0, 300, 160);
    list.setHeaderLabels({"Marker", "Frames"});
    for (const char* name : {"LASI", "RASI", "LPSI", "RPSI"}) list.addTopLevelItem(new QTreeWidgetItem({name, "120"}));
    list.topLevelItem(0)->setTextAlignment(1, Qt::AlignRight);
    list.setCurrentItem(list.topLevelItem(2));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    const QImage image = list.viewport()->grab().toImage();
    const auto colourAt = [&](int row, int column) {
        const QRect r = list.visualItemRect(list.topLevelItem(row));
        return image.pixel(list.header()->sectionPosition(column) + 1, r.top() + 2);
    };
    EXPECT_EQ(colourAt(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(colourAt(1, 0), qRgb(220, 220, 220));
    EXPECT_EQ(colourAt(1, 1), qRgb(220, 220, 220)) << "the whole row";
    EXPECT_EQ(colourAt(3, 0), qRgb(220, 220, 220));
    // The style may shade its highlight a little; the row is in the highlight colour, not grey.
    const QColor highlight = list.palette().color(QPalette::Highlight);
    const QColor painted(colourAt(2, 0));
    EXPECT_LT(std::abs(painted.red() - highlight.red()) + std::abs(painted.green() - highlight.green()) +
                  std::abs(painted.blue() - highlight.blue()),
              20);
    EXPECT_EQ(colourAt(2, 1), colourAt(2, 0)) << "every column from the label on";

    const QRect selected = list.visualItemRect(list.topLevelItem(2));
    bool focusMarks = false;
    for (int x = selected.left(); x < selected.right(); ++x) focusMarks |= image.pixel(x, selected.top()) != colourAt(2, 0);
    EXPECT_TRUE(focusMarks) << "a focus rectangle around the selected row";
}

TEST(ListWindowOD, OnlyTheLabelIsEditedInPlace)
{
    movalt::toolkit::testing::qtApplication();
    QWidget dialog;
    TListWindowOD list(&dialog, 141, 0, 0, 300, 160);
    list.setHeaderLabels({"Marker", "Frames"});
    list.addTopLevelItem(new QTreeWidgetItem({"LASI", "120"}));
    list.setCurrentItem(list.topLevelItem(0));
    list.editItem(list.topLevelItem(0), 1);
    EXPECT_EQ(list.viewport()->findChild<QLineEdit*>(), nullptr);
    list.editItem(list.topLevelItem(0), 0);
    EXPECT_NE(list.viewport()->findChild<QLineEdit*>(), nullptr);
}
