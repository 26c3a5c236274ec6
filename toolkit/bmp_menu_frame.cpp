/*
 * Showing the window for the first time passes its menu bar to EvInitMenu, which has the painter
 * remap it, connects the bar's submenus and refreshes the tooltips. When a connected submenu is
 * about to open, the same pass runs again over the whole bar. Tooltips come through GetHintText,
 * which asks the painter first and falls back on the action's status tip.
 */
#include "toolkit/bmp_menu_frame.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

#include "platform/text.h"
#include "toolkit/bmp_menu.h"
#include "toolkit/command_action.h"

namespace movalt::toolkit {

namespace {

constexpr uint32_t lastHintedCommand = 50000;
constexpr int hintBufferSize = 256;

// Searches depth first in menu order, testing an action before the submenu it opens, so the first
// of several entries with the same id wins.
QAction* findCommand(const QWidget* menu, int32_t id)
{
    for (QAction* action : menu->actions()) {
        if (commandId(action) == id)
            return action;
        if (const QMenu* submenu = action->menu()) {
            if (QAction* found = findCommand(submenu, id))
                return found;
        }
    }
    return nullptr;
}

}  // namespace

BmpMenuFrame::BmpMenuFrame(QWidget* parent, const QString& title, bool trackMenuSelection)
    : QMainWindow(parent), menuPainter_(std::make_unique<TBmpMenu>()), trackMenuSelection_(trackMenuSelection)
{
    setWindowTitle(title);
}

BmpMenuFrame::~BmpMenuFrame() = default;

void BmpMenuFrame::showEvent(QShowEvent* event)
{
    if (!setUp_) {
        setUp_ = true;
        if (auto* bar = qobject_cast<QMenuBar*>(menuWidget()))
            EvInitMenu(bar);
    }
    QMainWindow::showEvent(event);
}

void BmpMenuFrame::EvInitMenu(QWidget* menu)
{
    if (menu == nullptr)
        return;
    menuPainter_->RemapMenu(menu, false);
    watchMenus(menu);
    applyToolTips(menu);
}

void BmpMenuFrame::watchMenus(QWidget* menu)
{
    for (QAction* action : menu->actions()) {
        QMenu* submenu = action->menu();
        // Passes repeat on every opening, so the property keeps a submenu from being connected
        // twice. Only the direct submenus of the given widget are connected; deeper ones are not.
        if (submenu == nullptr || submenu->property("movaltFrameWatched").toBool())
            continue;
        submenu->setProperty("movaltFrameWatched", true);
        connect(submenu, &QMenu::aboutToShow, this, [this] {
            EvInitMenu(qobject_cast<QMenuBar*>(menuWidget()));
        });
    }
}

void BmpMenuFrame::applyToolTips(QWidget* menu)
{
    char hint[hintBufferSize];
    for (QAction* action : menu->actions()) {
        if (QMenu* submenu = action->menu()) {
            applyToolTips(submenu);
            continue;
        }
        const int32_t id = commandId(action);
        // Ids of 0 and below are dropped before the cast, which would turn a negative id into a
        // huge unsigned one. An empty hint leaves the action's present tooltip alone.
        if (id <= 0 || GetHintText(static_cast<uint32_t>(id), hint, hintBufferSize, THintText::Tooltip) == 0)
            continue;
        const QString tip = QString::fromUtf8(hint);
        if (action->toolTip() != tip)
            action->setToolTip(tip);
    }
}

int BmpMenuFrame::GetHintText(uint32_t id, char* buffer, int size, THintText kind) const
{
    // These rejections leave the buffer untouched, whereas a search that finds nothing stores an
    // empty string in it.
    if (id > lastHintedCommand || buffer == nullptr || size <= 0)
        return 0;
    const auto* bar = qobject_cast<const QMenuBar*>(menuWidget());
    if (bar != nullptr) {
        if (const int length = menuPainter_->PreGetHintText(bar, id, buffer, size, kind); length > 0)
            return length;
        // This fallback ignores kind, so a tooltip request can also be answered with the status
        // tip.
        if (const QAction* action = findCommand(bar, static_cast<int32_t>(id)); action != nullptr) {
            platform::copyBounded(buffer, static_cast<size_t>(size), action->statusTip().toStdString());
            return static_cast<int>(std::char_traits<char>::length(buffer));
        }
    }
    buffer[0] = '\0';
    return 0;
}

bool BmpMenuFrame::event(QEvent* event)
{
    // Without menu tracking the status bar keeps its own text while the user browses the menus.
    if (event->type() == QEvent::StatusTip && !trackMenuSelection_)
        return true;
    return QMainWindow::event(event);
}

}  // namespace movalt::toolkit
