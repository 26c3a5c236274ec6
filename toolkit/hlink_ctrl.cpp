#include "toolkit/hlink_ctrl.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "platform/ui_services.h"
#include "toolkit/command_action.h"
#include "toolkit/hlink_page.h"
#include "toolkit/hlink_sheet.h"
#include "toolkit/hyperlink_target.h"
#include "toolkit/internet_shortcut.h"
#include "toolkit/special_folders.h"
#include "toolkit/ui_text.h"
#include "toolkit/wait_cursor.h"

namespace movalt::toolkit {

namespace {

struct MenuEntry {
    int command;
    UiText text;
    UiText hint;
};

// Zero marks a separator.
constexpr MenuEntry menuEntries[] = {
    {THLinkCtrl::openCommand, {"&Open", "&Ouvrir"}, {"Opens this shortcut", "Ouvre ce raccourci"}},
    {0, {}, {}},
    {THLinkCtrl::copyShortcutCommand, {"Copy Shor&tcut", "Copier le &raccourci"},
     {"Copy this shortcut to the clipboard", "Copie ce raccourci dans le presse-papiers"}},
    {0, {}, {}},
    {THLinkCtrl::addToFavoritesCommand, {"Add to &Favorites", "Ajouter aux &Favoris"},
     {"Add this shortcut to your Favorites", "Ajoute ce raccourci à vos Favoris"}},
    {THLinkCtrl::addToDesktopCommand, {"Add to &Desktop", "Ajouter au &Bureau"},
     {"Add this shortcut to the Desktop", "Ajoute ce raccourci au Bureau"}},
    {0, {}, {}},
    {THLinkCtrl::propertiesCommand, {"P&roperties", "P&ropriétés"},
     {"Show the properties of this item", "Affiche les propriétés de cet élément"}},
};

}  // namespace

THLinkCtrl::THLinkCtrl(QWidget* parent, int id, const char* text, int x, int y, int width, int height,
                       unsigned textLimit, bool multiLine)
    : QLineEdit(parent), multiLine_(multiLine)
{
    init(id, textLimit);
    if (text) setText(QString::fromUtf8(text));
    setGeometry(x, y, width, height);
}

THLinkCtrl::THLinkCtrl(QWidget* parent, int resourceId, unsigned textLimit) : QLineEdit(parent)
{
    init(resourceId, textLimit);
}

void THLinkCtrl::init(int id, unsigned textLimit)
{
    setObjectName(QStringLiteral("ctl-%1").arg(id));
    if (textLimit > 0) setMaxLength(static_cast<int>(std::min<unsigned>(textLimit, 32767)));
    setReadOnly(true);
    setFrame(false);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void THLinkCtrl::SetHyperLinkDescription(const std::string& description)
{
    if (!description.empty()) setText(QString::fromStdString(description));
}

std::string THLinkCtrl::GetHyperLinkDescription() const
{
    return text().toStdString();
}

void THLinkCtrl::SetHyperLink(const std::string& target)
{
    target_ = target;
    if (text().isEmpty()) setText(QString::fromStdString(target));
    if (shrinkToFit_) ShrinkToFitEditBox();
}

void THLinkCtrl::SetHyperLink(const std::string& target, const std::string& description, bool shrinkToFit)
{
    shrinkToFit_ = shrinkToFit;
    target_ = target;
    SetHyperLinkDescription(description);
    if (shrinkToFit_) ShrinkToFitEditBox();
}

void THLinkCtrl::ShrinkToFitEditBox()
{
    if (!parentWidget()) return;
    // Measured in the font the text is painted with.
    QFont linkFont = font();
    linkFont.setUnderline(underline_);
    const int textWidth = QFontMetrics(linkFont).horizontalAdvance(text());
    const QRect place = geometry();
    const int newWidth = std::min(place.width(), textWidth);
    if (newWidth == place.width()) return;
    int left = place.left();
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        left = place.left() + place.width() - newWidth;
    else if (horizontal & Qt::AlignHCenter)
        left = place.left() + (place.width() - newWidth) / 2;
    setGeometry(left, place.top(), newWidth, place.height());
}

void THLinkCtrl::SetLinkColor(const ColorRef& color)
{
    look_.linkColor = color;
    update();
}

void THLinkCtrl::SetVisitedLinkColor(const ColorRef& color)
{
    look_.visitedColor = color;
    update();
}

void THLinkCtrl::SetHighlightLinkColor(const ColorRef& color)
{
    look_.highlightColor = color;
    update();
}

void THLinkCtrl::SetUseUnderlinedFont(bool underline)
{
    underline_ = underline;
    update();
}

void THLinkCtrl::SetUseShadow(bool shadow)
{
    shadow_ = shadow;
    update();
}

void THLinkCtrl::HighLight(bool on)
{
    if (look_.highlight(on)) update();
}

bool THLinkCtrl::Open() const
{
    const TWaitCursor busy;
    if (!mayOpenLinkTarget(QString::fromStdString(target_))) return false;
    return platform::ui().openUrl(target_);
}

bool THLinkCtrl::AddToSpecialFolder(int folder) const
{
    const auto place = specialFolder(folder);
    if (!place) return false;
    const auto file = shortcutPath(*place, GetHyperLinkDescription());
    return file && saveInternetShortcut(*file, target_);
}

bool THLinkCtrl::Save(const std::string& path) const
{
    return saveInternetShortcut(path, target_);
}

void THLinkCtrl::ShowProperties() const
{
    THLinkSheet sheet(parentWidget());
    sheet.page()->setLink(*this);
    sheet.exec();
}

void THLinkCtrl::runCommand(int command)
{
    switch (command) {
    case openCommand:
        if (Open()) {
            look_.markVisited();
            update();
        }
        break;
    case copyShortcutCommand: platform::ui().setClipboardText(target_); break;
    case propertiesCommand: ShowProperties(); break;
    case addToFavoritesCommand: AddToSpecialFolder(favoritesFolder); break;
    case addToDesktopCommand: AddToSpecialFolder(desktopFolder); break;
    default: break;
    }
}

QMenu* THLinkCtrl::createContextMenu()
{
    auto* menu = new QMenu(this);
    for (const MenuEntry& entry : menuEntries) {
        if (entry.command == 0) {
            menu->addSeparator();
            continue;
        }
        // Made when it opens, in the language of that moment.
        QAction* action = menu->addAction(uiText(entry.text));
        setCommandId(action, entry.command);
        action->setStatusTip(uiText(entry.hint));
        const int command = entry.command;
        // Queued, so that the menu has closed before a dialog or a question opens.
        connect(action, &QAction::triggered, this, [this, command] {
            QTimer::singleShot(0, this, [this, command] { runCommand(command); });
        });
    }
    return menu;
}

void THLinkCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    QFont linkFont = font();
    linkFont.setUnderline(underline_);
    painter.setFont(linkFont);

    QRect area = rect();
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight) area.adjust(0, 0, -2, 0);
    const int flags = static_cast<int>(horizontal) |
                      (multiLine_ ? (Qt::AlignTop | Qt::TextWordWrap) : static_cast<int>(Qt::AlignVCenter));
    if (look_.state() == HyperlinkState::Highlighted && shadow_) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawText(area.translated(2, 2), flags, text());
    }
    painter.setPen(fromColorRef(look_.textColor()));
    painter.drawText(area, flags, text());
}

void THLinkCtrl::mousePressEvent(QMouseEvent* event)
{
    // The field never takes a click as an edit: no caret, no selection.
    if (event->button() != Qt::LeftButton) return;
    QTimer::singleShot(0, this, [this] { runCommand(openCommand); });
}

void THLinkCtrl::mouseDoubleClickEvent(QMouseEvent*) {}

void THLinkCtrl::mouseReleaseEvent(QMouseEvent*) {}

void THLinkCtrl::mouseMoveEvent(QMouseEvent* event)
{
    HighLight(rect().contains(event->position().toPoint()));
}

void THLinkCtrl::leaveEvent(QEvent*)
{
    HighLight(false);
}

void THLinkCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    HighLight(false);
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(5, 5)) : event->globalPos();
    QPointer<QMenu> menu = createContextMenu();
    menu->exec(at);
    delete menu;
}

void THLinkCtrl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
}

void THLinkCtrl::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

}  // namespace movalt::toolkit
