#pragma once

#include <QRect>
#include <QString>

class QTabBar;
class QWidget;

namespace movalt::toolkit {

// A tab strip and the pages it switches between: each tab carries its page, selecting a tab
// hides every page and shows the selected one, and a tab without a label takes its page's
// window title. Pages are children of the strip's parent and are placed against the strip.
class TTabbedBase {
public:
    enum TTabPosition { Left = 0, Right = 1, Bottom = 2, Top = 3 };
    static constexpr int tabControlId = 1015;

    virtual ~TTabbedBase() = default;
    TTabbedBase(const TTabbedBase&) = delete;
    TTabbedBase& operator=(const TTabbedBase&) = delete;

    // Appends a tab for page; an empty label is filled in from the page's title by SetupPages.
    void Add(QWidget& page, const QString& label = {});
    // The page of tab index, or of the selected tab for -1; null when there is none.
    QWidget* GetPage(int index) const;
    virtual void AdjustPage(QWidget& page);
    void SetupPages();
    void ResetPages();

    QTabBar* tabStrip() const { return strip_; }
    TTabPosition tabPosition() const { return position_; }

protected:
    // With a null strip, one is made on parent at (x, y, width, height).
    TTabbedBase(QWidget* parent, int x, int y, int width, int height, TTabPosition position,
                QTabBar* strip = nullptr);
    // Pages start hidden and appear only through ResetPages.
    void HidePages();

private:
    QTabBar* strip_;
    TTabPosition position_;
};

// Where a page goes: its rectangle moved to the origin of the parent, keeping its right and
// bottom edges, then kept clear of the strip on the strip's side (rectangles in the parent).
QRect placePageBesideStrip(const QRect& strip, const QRect& page, TTabbedBase::TTabPosition position);

}  // namespace movalt::toolkit
