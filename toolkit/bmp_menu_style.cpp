/*
 * Offers the drawing and measuring of menu entries to the painter first and passes them to the
 * underlying style when the painter declines. As an event filter it also turns a typed mnemonic
 * into the activation of an entry.
 */
#include "toolkit/bmp_menu_style.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStyleOptionMenuItem>

#include "toolkit/bmp_menu.h"

namespace movalt::toolkit {

// Passing the style's name makes the proxy create its own base instance; passing the application's
// style object would take ownership of it. The painter is held by reference and must outlive this
// style.
BmpMenuStyle::BmpMenuStyle(const TBmpMenu& painter)
    : QProxyStyle(QApplication::style()->name()), painter_(painter)
{
}

void BmpMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (element == CE_MenuItem || element == CE_MenuBarItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (item != nullptr && painter != nullptr && painter_.DrawItem(*painter, *item, widget))
            return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize BmpMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                     const QWidget* widget) const
{
    if (type == CT_MenuItem || type == CT_MenuBarItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        QSize size;
        if (item != nullptr && painter_.MeasureItem(*item, widget, size)) {
            // The menu bar keeps the application style's spacing between its entries.
            return type == CT_MenuBarItem ? QProxyStyle::sizeFromContents(type, option, size, widget) : size;
        }
    }
    return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

bool BmpMenuStyle::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu == nullptr || event->type() != QEvent::KeyPress)
        return QProxyStyle::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys have no text and Escape no printable one, so both stay with the menu, as do Ctrl
    // and Meta combinations.
    if (key->text().isEmpty() || !key->text().at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0)
        return false;
    int32_t result = 0;
    if (!painter_.FindKeyboardShortcut(key->text(), menu, result))
        return false;
    // The low 16 bits are the entry's position in the menu's action list.
    menu->setActiveAction(menu->actions().at(result & 0xFFFF));
    // This event carries no text, so if it passes through this filter again it is let through to
    // the menu. It lives on the stack, which sendEvent allows because it delivers before
    // returning.
    QKeyEvent execute(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &execute);
    return true;
}

}  // namespace movalt::toolkit
