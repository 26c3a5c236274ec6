/*
 * Lays out the information tree above the debugger list and its row of view buttons, with a
 * splitter between them. A button click runs show(), which refills the list and ends in
 * setShown(), or for the dependencies only emits a request. A mode change in the list reaches
 * setShown() too, so the buttons and viewShown follow both paths.
 */
#include "ide/views/debugger_panel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/values/ctype.h"
#include "ide/views/view_icons.h"
#include "toolkit/ui_text.h"

namespace movalt::ide {

namespace {

struct ViewButton {
    int command;
    toolkit::UiText tip;
    int image;
};

// In the order they stand under the list.
constexpr ViewButton viewButtons[] = {
    {DebuggerPanel::ShowSpies, {"Show Spies", "Afficher les espions"}, ImageSpy},
    {DebuggerPanel::ShowBreakpoints, {"Show Breakpoints", "Afficher les points d'arr\u00eat"}, ImageBreakpoint},
    {DebuggerPanel::ShowBookmarks, {"Show Bookmarks", "Afficher les marque-pages"}, ImageBookmark},
    {DebuggerPanel::ShowDependencies, {"Show Dependencies", "Afficher les d\u00e9pendances"}, ImageFile},
    {DebuggerPanel::ShowWorkspace, {"Show Workspace", "Afficher l'espace de travail"}, CType::ArrayCode},
};

}  // namespace

DebuggerPanel::DebuggerPanel(SpyTable& spies, QWidget* parent)
    : QWidget(parent), tree_(new InfoTree), list_(new DebugList(spies)), buttons_(new QButtonGroup(this))
{
    auto* lower = new QWidget;
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(2);
    lowerLayout->addWidget(list_);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    for (const ViewButton& view : viewButtons) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("cmd-%1").arg(view.command));
        button->setIcon(viewIcon(view.image));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The command serves as the button's id: idClicked passes it straight to show(), and
        // button() finds the widget by it.
        buttons_->addButton(button, view.command);
        row->addWidget(button);
    }
    lowerLayout->addLayout(row);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(tree_);
    splitter->addWidget(lower);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    // idClicked comes from a click, not from setChecked(), so setShown() can press a button
    // without running show() again.
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int command) { show(command); });
    // The list also switches by itself (a spied value comes in): its button follows.
    connect(list_, &DebugList::modeChanged, this, [this](DebugList::Mode mode) {
        const int command = mode == DebugList::Mode::Spies         ? ShowSpies
                            : mode == DebugList::Mode::Breakpoints ? ShowBreakpoints
                            : mode == DebugList::Mode::Bookmarks   ? ShowBookmarks
                            : mode == DebugList::Mode::Workspace   ? ShowWorkspace
                                                                   : 0;
        // Mode None gives 0, which stands for no view: the buttons stay as they are and viewShown
        // is not emitted.
        if (command) setShown(command);
    });
    toolkit::followLanguage(this, [this] {
        // The result of button() is used without a null test, which holds because the loop above
        // made a button for each entry of viewButtons.
        for (const ViewButton& view : viewButtons) button(view.command)->setToolTip(toolkit::uiText(view.tip));
    });
}

QToolButton* DebuggerPanel::button(int command) const
{
    return qobject_cast<QToolButton*>(buttons_->button(command));
}

bool DebuggerPanel::show(int command)
{
    switch (command) {
    case ShowSpies: list_->showSpies(); break;
    case ShowBreakpoints: list_->showBreakpoints(); break;
    case ShowBookmarks: list_->showBookmarks(); break;
    case ShowWorkspace: list_->showWorkspace(); break;
    // Returns before setShown(), so viewShown is not emitted here and the list keeps its rows.
    // Once the files are on show, setShown() can be called from outside.
    case ShowDependencies: emit dependenciesRequested(); return true;
    default: return false;
    }
    setShown(command);
    return true;
}

void DebuggerPanel::setShown(int command)
{
    // A QButtonGroup is exclusive by default, so checking this button releases the one that was
    // down. A command without a button still emits viewShown.
    if (QToolButton* pressed = button(command)) pressed->setChecked(true);
    emit viewShown(command);
}

}  // namespace movalt::ide
