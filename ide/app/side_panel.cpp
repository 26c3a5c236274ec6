/*
 * Builds the side panel, places its parts by hand and turns mouse drags into new sizes or a new
 * dock side. Mouse events of the area and its two grips pass through eventFilter to dragEvent,
 * which stores a delta and sends a command; the receiver is expected to call applyDrag, which
 * turns the delta into a size. layOut computes the positions afresh from the area's size,
 * listHeight_ and referenceHeight_. A drag of the panel itself sends no command and docks on
 * release.
 */
#include "ide/app/side_panel.h"

#include <algorithm>

#include <QAction>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTreeWidget>

#include "ide/app/command_registry.h"
#include "toolkit/command_pictures.h"
#include "toolkit/my_button_gadget.h"

namespace movalt::ide {

namespace {

using C = CommandId;

// The panel's margins: left 2, right 1, none above or below.
constexpr int leftMargin = 2;
constexpr int rightMargin = 1;
// The view buttons start this far from the panel's left edge.
constexpr int buttonsLeft = 4;
constexpr int gap = 2;
// Neither the tree nor the list is dragged smaller than this.
constexpr int smallestPart = 40;

// Until the information tree and the debugger list exist, their places hold empty lists.
QWidget* emptyView()
{
    auto* view = new QTreeWidget;
    view->setHeaderHidden(true);
    return view;
}

struct ViewButton {
    CommandId command;
    // The picture the button shows (the spies' and breakpoints' buttons show their editing
    // commands' pictures).
    int picture;
};

// In the order they stand under the list.
constexpr ViewButton viewButtons[] = {
    {C::ShowSpies, 259}, {C::ShowBreakpoints, 229}, {C::ShowBookmarks, 242},
    {C::ShowProjectFiles, 281}, {C::ShowWorkspace, 273},
};

}  // namespace

TMyDockableControlBar::TMyDockableControlBar(const CommandRegistry& commands, std::function<void(int)> sendCommand,
                                             QWidget* parent)
    : QDockWidget(parent), sendCommand_(std::move(sendCommand)), area_(new QWidget)
{
    setObjectName(QStringLiteral("side-panel"));
    setFeatures(QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setTitleBarWidget(new QWidget);  // no caption: the panel is part of the frame
    area_->setObjectName(QStringLiteral("side-panel-area"));
    // The parts are placed by hand: the area's least size is that of the smallest tree and list.
    area_->setMinimumSize(leftMargin + smallestPart + rightMargin, 2 * smallestPart);
    area_->installEventFilter(this);
    widthGrip_ = new QWidget(area_);
    widthGrip_->setObjectName(QStringLiteral("width-grip"));
    widthGrip_->setCursor(Qt::SizeHorCursor);
    heightGrip_ = new QWidget(area_);
    heightGrip_->setObjectName(QStringLiteral("height-grip"));
    heightGrip_->setCursor(Qt::SizeVerCursor);
    for (QWidget* grip : {widthGrip_, heightGrip_}) grip->installEventFilter(this);

    // The grips must exist by now, since adopt calls layOut. The first call returns early there
    // because list_ is still null; the second places the two views while there are no buttons yet.
    adopt(tree_, emptyView(), infoWindowId);
    adopt(list_, emptyView(), debugListId);
    for (const ViewButton& view : viewButtons) {
        QAction* action = commands.action(view.command);
        action->setIcon(toolkit::commandIcon(static_cast<uint32_t>(view.command)));
        // The button of the view on show stays down; the command decides what shows.
        auto* button = new toolkit::TMyButtonGadget(toolkit::commandIcon(static_cast<uint32_t>(view.picture)),
                                                    static_cast<int>(view.command), toolkit::TMyButtonGadget::Exclusive);
        button->setParent(area_);
        const auto follow = [button, action] {
            button->setEnabled(action->isEnabled());
            button->setToolTip(action->text().remove(QLatin1Char('&')));
        };
        // Called once by hand, because changed reports later changes and not the present state.
        follow();
        connect(action, &QAction::changed, button, follow);
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
        viewButtons_.push_back(button);
    }

    setWidget(area_);
}

// Deletes the old window first, so window must not be the one already in place. setParent hides a
// widget, hence the show.
void TMyDockableControlBar::adopt(QWidget*& place, QWidget* window, int id)
{
    delete place;
    place = window;
    window->setParent(area_);
    window->setObjectName(QStringLiteral("wnd-%1").arg(id));
    window->show();
    layOut();
}

void TMyDockableControlBar::setInfoWindow(QWidget* window) { adopt(tree_, window, infoWindowId); }
void TMyDockableControlBar::setDebugList(QWidget* window) { adopt(list_, window, debugListId); }

void TMyDockableControlBar::setVariableList(QWidget* window)
{
    window->setObjectName(QStringLiteral("variables"));
    window->setParent(area_);
    // An explicit hide keeps the list hidden when the area is shown later; setParent alone would
    // not.
    window->hide();
    window->installEventFilter(this);
    variables_ = window;
    layOut();
}

int TMyDockableControlBar::treeWidth() const
{
    return tree_->width();
}

int TMyDockableControlBar::widthForTree(int treeWidth) const
{
    return treeWidth + leftMargin + rightMargin;
}

void TMyDockableControlBar::setListHeight(int height)
{
    // The lower limit alone is applied here. layOut cuts a height that is too big for the moment
    // without changing listHeight_, so the list grows back with the panel.
    listHeight_ = std::max(height, smallestPart);
    layOut();
}

// Stores the height and places nothing; layOut has to follow. With 0 or less, layoutHeight uses
// the area's own height.
void TMyDockableControlBar::setReferenceHeight(int height)
{
    referenceHeight_ = height;
}

int TMyDockableControlBar::layoutHeight() const
{
    const int own = area_->height();
    return referenceHeight_ > 0 ? std::min(referenceHeight_, own) : own;
}

// Take an area of 203 by 600, no reference height and a list height of 150: inner is 200, the list
// starts at 450 and the tree gets 448. With the variables on show the tree takes 224, and they
// take 222 from 226 on. The five buttons are 40 wide and start at 4, 44, 84, 124 and 164. The
// lower bounds of 1 keep sizes positive and the clamp's limits in order in a tiny panel.
void TMyDockableControlBar::layOut()
{
    if (!tree_ || !list_) return;
    const int width = area_->width();
    const int height = layoutHeight();
    const int inner = std::max(width - leftMargin - rightMargin, 1);
    // The list keeps its height while the tree has room; the tree gives way below that.
    const int list = std::clamp(listHeight_, 1, std::max(height - smallestPart, 1));
    const int listTop = height - list;
    const int buttonHeight = viewButtons_.empty() ? 0 : viewButtons_.front()->sizeHint().height();
    const int treeHeight = std::max(listTop - gap, 1);
    if (variables_ && variables_->isVisibleTo(area_)) {
        const int half = std::max(treeHeight / 2, 1);
        tree_->setGeometry(leftMargin, 0, inner, half);
        variables_->setGeometry(leftMargin, half + gap, inner, std::max(treeHeight - half - gap, 1));
    } else {
        tree_->setGeometry(leftMargin, 0, inner, treeHeight);
    }
    list_->setGeometry(leftMargin, listTop, inner, std::max(list - buttonHeight - gap, 1));
    // The constructor's first layout has no buttons yet, so the divisor is at least 1.
    const int buttonWidth = inner / static_cast<int>(std::max<size_t>(viewButtons_.size(), 1));
    for (size_t i = 0; i < viewButtons_.size(); ++i)
        viewButtons_[i]->setGeometry(buttonsLeft + static_cast<int>(i) * buttonWidth, height - buttonHeight,
                                     buttonWidth, buttonHeight);
    widthGrip_->setGeometry(0, 0, widthStrip, height);
    heightGrip_->setGeometry(widthStrip, listTop - bandAbove, std::max(width - widthStrip, 1), bandAbove + bandBelow);
    // A window put in place later is a newer child and lies above the grips; without raising them
    // it would take their mouse events.
    widthGrip_->raise();
    heightGrip_->raise();
}

void TMyDockableControlBar::applyDrag()
{
    if (widthDelta_ != 0) {
        const int wanted = std::max(treeWidth() + widthDelta_, smallestPart);
        widthDelta_ = 0;
        if (auto* frame = qobject_cast<QMainWindow*>(parentWidget()))
            frame->resizeDocks({this}, {widthForTree(wanted)}, Qt::Horizontal);
        else
            resize(widthForTree(wanted), height());
    }
    if (heightDelta_ != 0) {
        // With a height of 600 the list may be 40 to 560. The inner max keeps the upper limit from
        // falling below the lower one, which std::clamp does not allow.
        listHeight_ = std::clamp(listHeight_ + heightDelta_, smallestPart, std::max(layoutHeight() - smallestPart, smallestPart));
        heightDelta_ = 0;
    }
    layOut();
}

void TMyDockableControlBar::setShownView(int command)
{
    for (toolkit::TMyButtonGadget* button : viewButtons_)
        button->setState(button->id() == command ? toolkit::TMyButtonGadget::Down : toolkit::TMyButtonGadget::Up);
}

bool TMyDockableControlBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_ && event->type() == QEvent::Resize) layOut();
    if (watched == variables_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        layOut();
    if (watched == widthGrip_ || watched == heightGrip_ || watched == area_) return dragEvent(watched, event);
    return QDockWidget::eventFilter(watched, event);
}

bool TMyDockableControlBar::dragEvent(QObject* watched, QEvent* event)
{
    // Events of other types arrive here too, so mouse may be used in the mouse cases alone.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton) return false;
        widthDelta_ = heightDelta_ = 0;
        if (watched == area_) {
            drag_ = Drag::Panel;
        } else if (watched == widthGrip_) {
            drag_ = Drag::Width;
            dragStartX_ = static_cast<int>(mouse->globalPosition().x());
            dragStartWidth_ = treeWidth();
        } else {
            drag_ = Drag::Height;
            // Measured in the window, since the grip itself moves with the list's edge during the
            // drag.
            lastY_ = static_cast<int>(mouse->scenePosition().y());
        }
        return true;
    case QEvent::MouseMove: {
        if (drag_ == Drag::Width) {
            // Measured from the start of the drag, so moves that arrive before the last one is
            // applied do not add up. A press at x 1000 with a tree of 200, then a move to 980,
            // wants 220, a delta of 20: leftwards is wider.
            const int wanted = dragStartWidth_ + dragStartX_ - static_cast<int>(mouse->globalPosition().x());
            if (wanted == treeWidth()) return true;
            widthDelta_ = wanted - treeWidth();
        } else if (drag_ == Drag::Height) {
            const int y = static_cast<int>(mouse->scenePosition().y());
            if (y == lastY_) return true;
            // Unlike the width, this is the step since the last move, and it replaces the former
            // delta, so applyDrag must run before the next move or a step is lost. From y 500 to
            // 490 the list grows by 10.
            heightDelta_ = lastY_ - y;
            lastY_ = y;
        } else {
            return drag_ == Drag::Panel;
        }
        if (sendCommand_) sendCommand_(static_cast<int>(C::SidePanelDragged));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (drag_ == Drag::None) return false;
        if (drag_ == Drag::Panel) dockNearest(mouse->globalPosition());
        drag_ = Drag::None;
        return true;
    default:
        return false;
    }
}

void TMyDockableControlBar::dockNearest(const QPointF& pointer)
{
    auto* frame = qobject_cast<QMainWindow*>(parentWidget());
    if (!frame) return;
    // In a frame 1200 wide, x 599 means left and 600 means right.
    const Qt::DockWidgetArea nearest =
        frame->mapFromGlobal(pointer).x() < frame->width() / 2 ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea;
    if (frame->dockWidgetArea(this) == nearest) return;
    // Taken before the move, because docking anew may give the panel another width.
    const int width = widthForTree(treeWidth());
    frame->addDockWidget(nearest, this);
    frame->resizeDocks({this}, {width}, Qt::Horizontal);
}

}  // namespace movalt::ide
