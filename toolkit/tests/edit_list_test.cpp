/*
 * Follows an in-place edit of a list entry from opening to commit, both by the mouse and from the
 * program. An edit opens over the selected entry, and either loss of focus or EndEdit writes the
 * text back and emits itemChanged once. The steps build on one another: the signal count and the
 * selection carry over.
 */
#include "toolkit/edit_list.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "toolkit/testing/qt_application.h"

using movalt::toolkit::TEditList;

TEST(EditList, ADoubleClickEditsTheEntryInPlaceAndLeavingTheFieldReplacesIt)
{
    movalt::toolkit::testing::qtApplication();
    QWidget dialog;
    auto* list = new TEditList(&dialog, 120);
    list->addItems({"LASI", "RASI", "LPSI"});
    auto* elsewhere = new QPushButton("OK", &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(elsewhere);
    dialog.show();
    dialog.activateWindow();
    // Focus moves only within an active window, and the commit below depends on the field losing
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy changed(list, &QListWidget::itemChanged);

    QListWidgetItem* entry = list->item(1);
    const QPoint at = list->visualItemRect(entry).center();
    // The single click comes first, as with a real mouse, and selects the entry.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    auto* field = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->selectedText(), "RASI") << "the whole text selected";
    // Opening the field must not count as a change; only the commit does.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(list->visualItemRect(entry).intersects(field->geometry())) << "over the entry";

    field->setText("RASIS");
    elsewhere->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }));
    EXPECT_EQ(list->item(1)->text(), "RASIS");
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QListWidgetItem*>(), list->item(1));

    list->clearSelection();
    list->BeginEdit();
    QTest::qWait(0);
    // A closed field may still exist as a hidden child, so visibility is tested, not absence.
    for (const QLineEdit* open : list->viewport()->findChildren<QLineEdit*>())
        EXPECT_FALSE(open->isVisible()) << "nothing to edit without a selection";

    list->setCurrentRow(0);
    list->BeginEdit();
    QLineEdit* second = nullptr;
    for (QLineEdit* open : list->viewport()->findChildren<QLineEdit*>())
        if (open->isVisible()) second = open;
    ASSERT_NE(second, nullptr);
    second->setText("LASIS");
    list->EndEdit();
    EXPECT_EQ(list->item(0)->text(), "LASIS") << "ending the edit from the program";
    // One change from the first edit and one from this; the call without a selection added none.
    EXPECT_EQ(changed.count(), 2);
}
