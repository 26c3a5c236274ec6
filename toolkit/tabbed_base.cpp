#include "toolkit/tabbed_base.h"

#include <QPointer>
#include <QTabBar>
#include <QWidget>

namespace movalt::toolkit {

namespace {

constexpr int maxLabelCharacters = 260;

QTabBar::Shape shapeFor(TTabbedBase::TTabPosition position)
{
    switch (position) {
    case TTabbedBase::Left:
        return QTabBar::RoundedWest;
    case TTabbedBase::Right:
        return QTabBar::RoundedEast;
    case TTabbedBase::Top:
        return QTabBar::RoundedNorth;
    case TTabbedBase::Bottom:
        break;
    }
    return QTabBar::RoundedSouth;
}

}  // namespace

QRect placePageBesideStrip(const QRect& strip, const QRect& page, TTabbedBase::TTabPosition position)
{
    // Edges as right and bottom exclusive, as the strip's neighbours meet it.
    int left = 0;
    int top = 0;
    int right = page.x() + page.width();
    int bottom = page.y() + page.height();
    switch (position) {
    case TTabbedBase::Left:
        left += strip.width();
        right += strip.width();
        break;
    case TTabbedBase::Right:
        if (strip.left() < right)
            right = strip.left();
        break;
    case TTabbedBase::Top:
        top += strip.height();
        bottom += strip.height();
        break;
    case TTabbedBase::Bottom:
        if (strip.top() < bottom)
            bottom = strip.top();
        break;
    }
    return QRect(left, top, right - left, bottom - top);
}

TTabbedBase::TTabbedBase(QWidget* parent, int x, int y, int width, int height, TTabPosition position,
                         QTabBar* strip)
    : strip_(strip), position_(position)
{
    if (strip_ == nullptr) {
        strip_ = new QTabBar(parent);
        strip_->setObjectName(QStringLiteral("ctl-%1").arg(tabControlId));
        strip_->setGeometry(x, y, width, height);
    }
    strip_->setShape(shapeFor(position));
    strip_->setDrawBase(false);
    QObject::connect(strip_, &QTabBar::currentChanged, strip_, [this] { ResetPages(); });
}

void TTabbedBase::Add(QWidget& page, const QString& label)
{
    const int index = strip_->addTab(label);
    strip_->setTabData(index, QVariant::fromValue(QPointer<QWidget>(&page)));
}

QWidget* TTabbedBase::GetPage(int index) const
{
    const int tab = index == -1 ? strip_->currentIndex() : index;
    return strip_->tabData(tab).value<QPointer<QWidget>>().data();
}

void TTabbedBase::AdjustPage(QWidget& page)
{
    page.setGeometry(placePageBesideStrip(strip_->geometry(), page.geometry(), position_));
}

void TTabbedBase::SetupPages()
{
    for (int tab = 0; tab < strip_->count(); ++tab) {
        // A tab that carries no page (a strip filled by someone else) is left as it is.
        QWidget* page = GetPage(tab);
        if (page == nullptr)
            continue;
        if (page->parentWidget() != strip_->parentWidget())
            page->setParent(strip_->parentWidget());
        if (strip_->tabText(tab).isEmpty())
            strip_->setTabText(tab, page->windowTitle().left(maxLabelCharacters));
        AdjustPage(*page);
    }
    ResetPages();
}

void TTabbedBase::HidePages()
{
    for (int tab = 0; tab < strip_->count(); ++tab) {
        if (QWidget* page = GetPage(tab))
            page->hide();
    }
}

void TTabbedBase::ResetPages()
{
    if (strip_->count() == 0)
        return;
    HidePages();
    if (QWidget* selected = GetPage(-1))
        selected->show();
}

}  // namespace movalt::toolkit
