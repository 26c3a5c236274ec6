#include "ide/app/side_panel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLayout>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ide/app/command_registry.h"
#include "toolkit/command_pictures.h"
#include "toolkit/my_button_gadget.h"

namespace movalt::ide {

namespace {

using C = CommandId;

// Until the information tree and the debugger list exist, their places hold empty lists.
QWidget* emptyView()
{
    auto* view = new QTreeWidget;
    view->setHeaderHidden(true);
    return view;
}

}  // namespace

TMyDockableControlBar::TMyDockableControlBar(const CommandRegistry& commands, QWidget* parent)
    : QDockWidget(parent)
{
    setObjectName(QStringLiteral("side-panel"));
    setFeatures(QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setTitleBarWidget(new QWidget);  // no caption: the panel is part of the frame

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 0, 1, 0);
    layout->setSpacing(2);
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(emptyView());
    splitter_->addWidget(emptyView());
    splitter_->widget(0)->setObjectName(QStringLiteral("wnd-%1").arg(infoWindowId));
    splitter_->widget(1)->setObjectName(QStringLiteral("wnd-%1").arg(debugListId));
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    layout->addWidget(splitter_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    for (CommandId id : {C::ShowSpies, C::ShowBreakpoints, C::ShowBookmarks, C::ShowWorkspace, C::ShowProjectFiles}) {
        QAction* action = commands.action(id);
        action->setIcon(toolkit::commandIcon(static_cast<uint32_t>(id)));
        // The button of the view on show stays down; the command decides what shows.
        auto* button = new toolkit::TMyButtonGadget(action->icon(), static_cast<int>(id),
                                                    toolkit::TMyButtonGadget::Exclusive);
        const auto follow = [button, action] {
            button->setEnabled(action->isEnabled());
            button->setToolTip(action->text().remove(QLatin1Char('&')));
        };
        follow();
        connect(action, &QAction::changed, button, follow);
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
        viewButtons_.push_back(button);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    setWidget(content);
}

void TMyDockableControlBar::replace(int index, QWidget* window, int id)
{
    QWidget* old = splitter_->replaceWidget(index, window);
    window->setObjectName(QStringLiteral("wnd-%1").arg(id));
    // The stretch lives in the widget's size policy: the new one takes the old one's, so that the
    // tree, not the list, follows the panel's height.
    splitter_->setStretchFactor(index, index == 0 ? 1 : 0);
    delete old;
}

void TMyDockableControlBar::setInfoWindow(QWidget* window) { replace(0, window, infoWindowId); }
void TMyDockableControlBar::setDebugList(QWidget* window) { replace(1, window, debugListId); }
void TMyDockableControlBar::setVariableList(QWidget* window)
{
    window->setObjectName(QStringLiteral("variables"));
    window->hide();
    splitter_->addWidget(window);
    splitter_->setStretchFactor(2, 0);
}

void TMyDockableControlBar::setShownView(int command)
{
    for (toolkit::TMyButtonGadget* button : viewButtons_)
        button->setState(button->id() == command ? toolkit::TMyButtonGadget::Down : toolkit::TMyButtonGadget::Up);
}

QWidget* TMyDockableControlBar::infoWindow() const { return splitter_->widget(0); }
QWidget* TMyDockableControlBar::debugList() const { return splitter_->widget(1); }

int TMyDockableControlBar::treeWidth() const
{
    return infoWindow()->width();
}

int TMyDockableControlBar::widthForTree(int treeWidth) const
{
    const QMargins margins = widget()->layout()->contentsMargins();
    return treeWidth + margins.left() + margins.right();
}

int TMyDockableControlBar::listHeight() const
{
    return debugList()->height();
}

void TMyDockableControlBar::setListHeight(int height)
{
    const QList<int> sizes = splitter_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    splitter_->setSizes({std::max(total - height, 1), height});
}

}  // namespace movalt::ide
