#include "toolkit/bmp_menu_mdi_client.h"

#include <iterator>

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenu>

#include "toolkit/bmp_menu_mdi_frame.h"
#include "toolkit/ui_text.h"

namespace movalt::toolkit {

namespace {

// Qt names the entries of a document window's own menu when it makes the window, and never again:
// they are named anew, in the order Qt puts them, through its translation of the same words.
void showWindowMenuTexts(QMdiSubWindow& window)
{
    static constexpr const char* entries[] = {"&Restore",  "&Move",        "&Size", "Mi&nimize",
                                              "Ma&ximize", "Stay on &Top", "&Close"};
    QMenu* menu = window.systemMenu();
    if (!menu) return;
    QList<QAction*> actions;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) actions << action;
    if (actions.size() != static_cast<qsizetype>(std::size(entries))) return;
    for (qsizetype i = 0; i < actions.size(); ++i)
        actions[i]->setText(QCoreApplication::translate("QMdiSubWindow", entries[i]));
}

}  // namespace

TBmpMenuMDIClient::TBmpMenuMDIClient(QWidget* parent) : QMdiArea(parent)
{
    followLanguage(this, [this] {
        for (QMdiSubWindow* window : subWindowList()) showWindowMenuTexts(*window);
    });
}

TBmpMenu* TBmpMenuMDIClient::GetBmpMenu() const
{
    const auto* frame = dynamic_cast<const TBmpMenuDecoratedMDIFrame*>(parentWidget());
    return frame != nullptr ? frame->GetBmpMenu() : nullptr;
}

}  // namespace movalt::toolkit
