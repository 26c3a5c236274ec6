#pragma once

#include <QWidget>

#include "toolkit/tabbed_base.h"

namespace movalt::toolkit {

// Pages filling the area above a tab strip that runs along the bottom edge.
class TTabbedWindow : public QWidget, public TTabbedBase {
public:
    TTabbedWindow(QWidget* parent, const QString& title);

    // Hides the pages, then labels, places and shows them; done by the first show when not before.
    bool Create();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    bool created_ = false;
};

}  // namespace movalt::toolkit
