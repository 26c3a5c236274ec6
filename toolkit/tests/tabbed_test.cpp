#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QTest>

#include "toolkit/tabbed_dialog.h"
#include "toolkit/tabbed_window.h"
#include "toolkit/testing/qt_application.h"

using namespace movalt::toolkit;

namespace {

class TabbedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { movalt::toolkit::testing::qtApplication(); }
};

QLabel* page(QWidget* parent, const QString& title)
{
    auto* label = new QLabel(title, parent);
    label->setWindowTitle(title);
    return label;
}

int visiblePages(const TTabbedBase& tabs)
{
    int visible = 0;
    for (int tab = 0; tab < tabs.tabStrip()->count(); ++tab)
        visible += tabs.GetPage(tab)->isVisible() ? 1 : 0;
    return visible;
}

}  // namespace

TEST(TabbedPagePlacement, PagesKeepClearOfTheStrip)
{
    const QRect page(20, 30, 200, 100);  // right edge 220, bottom 130 (exclusive)
    struct Case {
        TTabbedBase::TTabPosition position;
        QRect strip;
        QRect placed;
    };
    const Case cases[] = {
        {TTabbedBase::Bottom, QRect(0, 110, 300, 20), QRect(0, 0, 220, 110)},
        {TTabbedBase::Bottom, QRect(0, 150, 300, 20), QRect(0, 0, 220, 130)},  // strip already below
        {TTabbedBase::Top, QRect(0, 0, 300, 20), QRect(0, 20, 220, 130)},
        {TTabbedBase::Left, QRect(0, 0, 40, 300), QRect(40, 0, 220, 130)},
        {TTabbedBase::Right, QRect(180, 0, 40, 300), QRect(0, 0, 180, 130)},
        {TTabbedBase::Right, QRect(260, 0, 40, 300), QRect(0, 0, 220, 130)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placePageBesideStrip(c.strip, page, c.position), c.placed) << c.position;
}

TEST_F(TabbedTest, WindowLabelsPlacesAndSwitchesItsPages)
{
    TTabbedWindow window(nullptr, "Trial");
    window.resize(400, 300);
    QLabel* markers = page(&window, "Markers");
    QLabel* analog = page(&window, "Analog");
    QLabel* events = page(&window, "Events");
    window.Add(*markers, "Points");
    window.Add(*analog);
    window.Add(*events, "");
    window.tabStrip()->setCurrentIndex(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTabBar* strip = window.tabStrip();
    EXPECT_EQ(strip->objectName(), "ctl-1015");
    EXPECT_EQ(strip->tabText(0), "Points") << "a given label is kept";
    EXPECT_EQ(strip->tabText(1), "Analog") << "an empty label takes the page's title";
    EXPECT_EQ(strip->tabText(2), "Events");
    EXPECT_TRUE(analog->isVisible());
    EXPECT_EQ(visiblePages(window), 1);
    EXPECT_EQ(window.GetPage(-1), analog);
    EXPECT_EQ(window.GetPage(0), markers);
    EXPECT_EQ(window.GetPage(7), nullptr);

    // The strip runs along the bottom; the pages fill the rest.
    EXPECT_EQ(strip->geometry().bottom(), window.height() - 1);
    EXPECT_EQ(strip->width(), window.width());
    EXPECT_GE(strip->height(), window.fontMetrics().height());
    EXPECT_EQ(analog->geometry(), QRect(0, 0, window.width(), strip->y()));
    window.resize(500, 360);
    EXPECT_EQ(markers->geometry(), QRect(0, 0, 500, strip->y()));

    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(2).center());
    EXPECT_EQ(window.GetPage(-1), events);
    EXPECT_TRUE(events->isVisible());
    EXPECT_FALSE(analog->isVisible());
    EXPECT_EQ(visiblePages(window), 1);
}

TEST_F(TabbedTest, DialogPagesAppearAgainstTheStripItsCodePlaced)
{
    TTabbedDialog dialog(nullptr);
    dialog.resize(300, 200);
    dialog.tabStrip()->setGeometry(0, 170, 300, 30);
    QLabel* general = page(&dialog, "General");
    QLabel* paths = page(&dialog, "Paths");
    dialog.Add(*general);
    dialog.Add(*paths);
    dialog.tabStrip()->addTab("Stray");  // a tab that carries no page is left alone
    general->setGeometry(0, 0, 300, 200);
    paths->setGeometry(0, 0, 300, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(dialog.tabPosition(), TTabbedBase::Bottom);
    EXPECT_TRUE(general->isVisible());
    EXPECT_FALSE(paths->isVisible());
    EXPECT_EQ(general->geometry(), QRect(0, 0, 300, 170));
    EXPECT_EQ(paths->geometry(), QRect(0, 0, 300, 170));
    EXPECT_EQ(dialog.tabStrip()->tabText(1), "Paths");

    dialog.tabStrip()->setCurrentIndex(2);
    EXPECT_FALSE(general->isVisible());
    EXPECT_FALSE(paths->isVisible()) << "no page beside the selected tab";
    dialog.tabStrip()->setCurrentIndex(1);
    EXPECT_TRUE(paths->isVisible());
}
