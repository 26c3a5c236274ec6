/*
 * Fills the tool bar from a fixed table of command ids, with one button for each command and a
 * separator gadget for each zero. The buttons work through the registry's actions, so triggering
 * and enabling follow those actions. The bar also filters its buttons' events to hold back tool
 * tips unless the hint mode is 2.
 */
#include "ide/app/main_tool_bar.h"

#include <QAction>
#include <QEvent>

#include "ide/app/command_ids.h"
#include "ide/app/command_registry.h"
#include "toolkit/command_pictures.h"
#include "toolkit/my_button_gadget.h"
#include "toolkit/my_separator_gadget.h"
#include "toolkit/tool_direction.h"

namespace movalt::ide {

namespace {

using C = CommandId;
// Zero is reserved as the gap mark in the table, so a command with that id could not have a
// button.
constexpr CommandId separator = static_cast<CommandId>(0);

// clang-format off
constexpr CommandId buttons[] = {
    C::NewScript, C::Open, C::Save, C::SaveAs, separator,
    C::Compile, C::Make, separator,
    C::Run, separator,
    C::NextBreakpoint, C::RunToCursor, separator,
    C::Step, C::NextExpression, separator, C::StopDebugging, separator,
    C::AddSpy, C::ToggleBreakpoint, separator,
    C::Undo, C::Cut, C::Copy, C::Paste, separator,
    C::Find, C::Replace, C::FindNext, separator,
    C::HintMode, C::ToolBarPosition, separator,
    C::Help, separator, C::Win32Help, separator, C::WxWidgetsHelp,
};
// clang-format on

}  // namespace

MainToolBar::MainToolBar(const CommandRegistry& commands, QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("wnd-32041"));
    setMovable(false);
    setIconSize(QSize(19, 19));
    // True stands for a horizontal bar, as setVerticalLayout() shows by passing the opposite of
    // vertical.
    toolkit::SetToolDirection(true);
    for (CommandId id : buttons) {
        if (id == separator) {
            addWidget(new toolkit::TMySeparatorGadget);
            continue;
        }
        QAction* action = commands.action(id);
        // The picture goes on the registry's own action, so other places showing that action can
        // use it too. It must come before the button is made, which takes its icon from the
        // action.
        action->setIcon(toolkit::commandIcon(static_cast<uint32_t>(id)));
        const auto type = id == C::HintMode ? toolkit::TMyButtonGadget::NonExclusive : toolkit::TMyButtonGadget::Command;
        auto* button = new toolkit::TMyButtonGadget(action->icon(), static_cast<int>(id), type);
        button->setDefaultAction(action);
        button->installEventFilter(this);
        addWidget(button);
    }
}

void MainToolBar::setVerticalLayout(bool vertical)
{
    setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    toolkit::SetToolDirection(!vertical);
}

bool MainToolBar::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the event, so the button never shows its tip; the mode starts at 1,
    // so tips are off at first.
    if (event->type() == QEvent::ToolTip && hintMode_ != 2) return true;
    return QToolBar::eventFilter(watched, event);
}

}  // namespace movalt::ide
