#include "toolkit/tabbed_window.h"

#include <algorithm>

#include <QFontMetrics>
#include <QTabBar>

namespace movalt::toolkit {

TTabbedWindow::TTabbedWindow(QWidget* parent, const QString& title)
    : QWidget(parent), TTabbedBase(this, 0, 0, 0, 0, Bottom)
{
    setWindowTitle(title);
}

bool TTabbedWindow::Create()
{
    created_ = true;
    HidePages();
    layOut();
    SetupPages();
    return true;
}

void TTabbedWindow::showEvent(QShowEvent* event)
{
    if (!created_)
        Create();
    QWidget::showEvent(event);
}

void TTabbedWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void TTabbedWindow::layOut()
{
    // One line of text high at the least; the tabs' own frames may ask for a little more.
    const int stripHeight = std::max(QFontMetrics(font()).height(), tabStrip()->sizeHint().height());
    tabStrip()->setGeometry(0, height() - stripHeight, width(), stripHeight);
    for (int tab = 0; tab < tabStrip()->count(); ++tab) {
        if (QWidget* page = GetPage(tab)) {
            page->setGeometry(rect());
            AdjustPage(*page);
        }
    }
}

}  // namespace movalt::toolkit
