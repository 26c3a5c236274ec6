/*
 * Walks a menu tree, keeps records of the entries to be drawn here and puts one shared style on
 * the menus that hold them. RemapMenu first drops dead records, then the recursive walk loads
 * pictures, creates records and binds them to their entries. items_ owns the records and
 * ownerDrawn_ only points into it, so a record must leave ownerDrawn_ before it is erased. Signal
 * handlers keep the texts current and remove the bindings of destroyed menus and actions. A
 * background has to be set before the remap that should give separators their records.
 */
#include "toolkit/bmp_menu.h"

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "platform/text.h"
#include "toolkit/bmp_menu_style.h"
#include "toolkit/command_action.h"
#include "toolkit/command_pictures.h"

namespace movalt::toolkit {

namespace {

// Which level of a menu tree the remapping is on, shared by every painter of the process: 1 for
// the menu given to RemapMenu, 2 for its submenus and so on.
int remapNesting = 0;

// Counts the level for the lifetime of one RemapMenuRecursiv call, so the level falls back however
// the call is left: 1 in the menu bar, 2 while in a submenu, then 1 again for the next entry of
// the bar.
struct NestingLevel {
    NestingLevel() { ++remapNesting; }
    ~NestingLevel() { --remapNesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};

bool isMenu(const QWidget* widget)
{
    return qobject_cast<const QMenu*>(widget) != nullptr || qobject_cast<const QMenuBar*>(widget) != nullptr;
}

// The entry's text as a menu shows it: the label with its '&', then a tab and the shortcut.
// A menu bar shows no shortcuts. Read cut to what a record holds.
std::string entryText(const QAction* action, const QWidget* menu)
{
    QString text = action->text();
    const bool inMenuBar = qobject_cast<const QMenuBar*>(menu) != nullptr;
    // An "&Open" with the shortcut Ctrl+O becomes "&Open\tCtrl+O"; a text that already has a tab
    // brings its own shortcut and gets no second one.
    if (!inMenuBar && !text.contains(QLatin1Char('\t')) && !action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    return std::string(platform::boundedText(text.toStdString(), maxMenuTextBytes));
}

QString picturePath(const QString& folder, uint32_t id)
{
    return folder + QLatin1Char('/') + QString::number(id) + QStringLiteral(".bmp");
}

}  // namespace

TBmpMenu::TBmpMenu(const QString& resourceFolder)
    : resourceFolder_(resourceFolder), style_(std::make_unique<BmpMenuStyle>(*this))
{
}

// A widget does not own the style set on it, so the menus must let go of style_ before it is
// destroyed. Menus already gone read as null here, and a menu with several records is restored at
// the first one, after which its style differs.
TBmpMenu::~TBmpMenu()
{
    for (const auto& item : items_) {
        QWidget* menu = item->menu.data();
        if (menu != nullptr && menu->style() == style_.get()) {
            menu->removeEventFilter(style_.get());
            menu->setStyle(nullptr);
        }
    }
}

void TBmpMenu::RemapMenu(QWidget* menu, bool popup)
{
    // Runs before the new walk, and even when menu is not a menu, so that records of vanished
    // menus and entries do not pile up.
    SyncronizeAllMenuItems();
    if (!isMenu(menu))
        return;
    popup_ = popup;
    RemapMenuRecursiv(menu);
}

void TBmpMenu::RemapMenuRecursiv(QWidget* menu)
{
    NestingLevel level;
    const QList<QAction*> actions = menu->actions();
    for (qsizetype position = actions.size() - 1; position >= 0; --position) {
        QAction* action = actions[position];
        const auto at = static_cast<uint32_t>(position);
        if (QMenu* submenu = action->menu()) {
            // The submenu is walked before the check for an existing record, so entries added
            // deeper down are found even when this entry was remapped earlier.
            RemapMenuRecursiv(submenu);
            const std::string text = entryText(action, menu);
            if (text.empty() || recordOf(menu, action) != nullptr)
                continue;
            // With popup_ clear, File in the menu bar is on level 1 and gets
            // menuBarSubmenuCommand, while a submenu inside File is on level 2 and gets
            // popupSubmenuCommand.
            const int32_t kind = (!popup_ && remapNesting == 1) ? menuBarSubmenuCommand : popupSubmenuCommand;
            makeOwnerDrawn(menu, action, AddMenuItem(menu, text.c_str(), kind, at));
            continue;
        }
        if (recordOf(menu, action) != nullptr)
            continue;
        if (action->isSeparator()) {
            // Separators need a record only over a background bitmap; otherwise the application
            // style draws them.
            if (hasBackBitmap())
                makeOwnerDrawn(menu, action, AddMenuItem(menu, "--", separatorCommand, at));
            continue;
        }
        // An action without a command id is not a command of the program: it keeps the usual look.
        const int32_t command = commandId(action);
        const std::string text = entryText(action, menu);
        if (command == 0 || text.empty())
            continue;
        // Must come before AddMenuItem, which looks the picture up once and stores its index in
        // the record.
        TryToLoadBmpResource(static_cast<uint32_t>(command));
        makeOwnerDrawn(menu, action, AddMenuItem(menu, text.c_str(), command, at));
    }
}

void TBmpMenu::makeOwnerDrawn(QWidget* menu, QAction* action, TBmpMenuItem* record)
{
    ownerDrawn_.insert({menu, action}, record);
    // The style doubles as the mark that a menu is already set up, so the filter and the
    // connection below are made once, at its first bound entry.
    if (menu->style() != style_.get()) {
        menu->setStyle(style_.get());
        if (qobject_cast<QMenu*>(menu) != nullptr)
            menu->installEventFilter(style_.get());
        // style_ is the context object of the connection and the last member, so it is destroyed
        // first and the handler cannot run on a map that is gone. The pointer is only compared
        // here, not followed.
        QObject::connect(menu, &QObject::destroyed, style_.get(), [this, menu] {
            ownerDrawn_.removeIf([menu](const auto& entry) { return entry.key().menu == menu; });
        });
    }
    followTextChanges(action);
    menu->update();
}

void TBmpMenu::followTextChanges(QAction* action)
{
    // The property on the action stops further remaps, and other menus that hold the same action,
    // from connecting the handlers again.
    if (action->property("movaltBmpMenuFollowed").toBool())
        return;
    action->setProperty("movaltBmpMenuFollowed", true);
    // The application renames its actions (Undo <what>, recent files): the records follow, as the
    // entries would through SetMenuItemText.
    QObject::connect(action, &QAction::changed, style_.get(), [this, action] {
        // The whole map is searched because one action can sit in several menus, each with its own
        // record.
        for (auto entry = ownerDrawn_.begin(); entry != ownerDrawn_.end(); ++entry) {
            if (entry.key().action != action || entry.value()->command == separatorCommand)
                continue;
            const std::string text = entryText(action, entry.key().menu);
            if (entry.value()->text != text) {
                entry.value()->text = text;
                const_cast<QWidget*>(entry.key().menu)->update();
            }
        }
    });
    // Without this a new action allocated at the same address would find the old action's record.
    QObject::connect(action, &QObject::destroyed, style_.get(), [this, action] {
        ownerDrawn_.removeIf([action](const auto& entry) { return entry.key().action == action; });
    });
}

const TBmpMenuItem* TBmpMenu::recordOf(const QWidget* menu, const QAction* action) const
{
    return ownerDrawn_.value({menu, action}, nullptr);
}

// Finds the entry that a record stands for now. Commands are looked up by id, so they survive
// entries being inserted or moved; submenus and separators have no id and are taken by position,
// which gives null past the end.
QAction* TBmpMenu::entryOf(const TBmpMenuItem& record) const
{
    const QList<QAction*> actions = record.menu->actions();
    if (record.command > 0) {
        const auto found = std::find_if(actions.begin(), actions.end(),
                                        [&](const QAction* a) { return commandId(a) == record.command; });
        return found == actions.end() ? nullptr : *found;
    }
    return actions.value(static_cast<qsizetype>(record.position), nullptr);
}

void TBmpMenu::forgetRecord(const TBmpMenuItem* record)
{
    ownerDrawn_.removeIf([record](const auto& entry) { return entry.value() == record; });
}

void TBmpMenu::SyncronizeAllMenuItems()
{
    // Both passes run from the back, so erasing a record leaves the indexes still to be visited
    // unchanged. This one removes records whose menu is gone, because entryOf in the second pass
    // follows the menu pointer.
    for (size_t i = items_.size(); i-- > 0;) {
        if (isMenu(items_[i]->menu.data()))
            continue;
        forgetRecord(items_[i].get());
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = items_.size(); i-- > 0;) {
        const TBmpMenuItem& record = *items_[i];
        const QAction* entry = entryOf(record);
        bool remove = entry == nullptr;
        if (!remove) {
            const bool hasSubmenu = entry->menu() != nullptr;
            bool stale = false;
            if (record.command > 0)
                stale = hasSubmenu;
            else if (record.command == separatorCommand)
                stale = !hasBackBitmap();
            else
                stale = !hasSubmenu;
            // A record of the wrong kind for its entry goes only when nothing is bound to that
            // entry; a record whose entry cannot be found goes in any case.
            remove = stale && recordOf(record.menu, entry) == nullptr;
        }
        if (remove) {
            forgetRecord(&record);
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Returns the existing record when menu, command, position and text all match, so repeated calls
// add no duplicates. Records are held by pointer, so the returned address stays valid while items_
// grows, until the record is erased.
TBmpMenuItem* TBmpMenu::AddMenuItem(QWidget* menu, const char* text, int32_t command, uint32_t position)
{
    const std::string copied(platform::boundedText(text == nullptr ? "" : text, maxMenuTextBytes));
    for (const auto& item : items_) {
        if (item->menu == menu && item->command == command && item->position == position && item->text == copied)
            return item.get();
    }
    auto item = std::make_unique<TBmpMenuItem>();
    item->menu = menu;
    item->command = command;
    item->position = position;
    item->text = copied;
    // A negative command is stored as the image too; drawing takes a negative image as no picture.
    item->image = command < 0 ? command : FindImageItem(command);
    items_.push_back(std::move(item));
    return items_.back().get();
}

void TBmpMenu::AddImageItem(int32_t image, uint16_t command)
{
    if (image >= 0)
        imageItems_.push_back({image, command});
}

int32_t TBmpMenu::FindImageItem(int32_t command) const
{
    for (const TBmpMenuImageItem& item : imageItems_) {
        if (static_cast<int64_t>(item.command) == command)
            return item.image;
    }
    return -1;
}

// Returns true only when a picture was newly loaded; one already present gives false, like a
// missing or excluded one. As an example of the alias, 70000 cut to 16 bits would be 4464.
bool TBmpMenu::TryToLoadBmpResource(uint32_t command)
{
    // An image record keeps 16 bits of the command: a larger id would alias another command's
    // picture and be loaded again at every remap, so it gets none.
    if (command > 0xFFFF || FindImageItem(static_cast<int32_t>(command)) >= 0 ||
        std::find(excluded_.begin(), excluded_.end(), command) != excluded_.end())
        return false;
    const QImage source = commandImage(command, resourceFolder_);
    if (source.isNull())
        return false;
    // A fresh transparent canvas brings the picture to the menu's size: a smaller one keeps clear
    // edges and a larger one is cropped at the right and bottom.
    QImage picture(menuImageSize, menuImageSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter(&picture).drawImage(0, 0, source);
    images_.push_back(picture);
    // The index stays valid because pictures are only ever appended to images_.
    AddImageItem(static_cast<int32_t>(images_.size() - 1), static_cast<uint16_t>(command));
    return true;
}

void TBmpMenu::ExcludeBitmap(uint32_t command)
{
    // Exclusion is checked only at loading, so a picture that is already in the image list stays
    // in use.
    if (std::find(excluded_.begin(), excluded_.end(), command) == excluded_.end())
        excluded_.push_back(command);
}

void TBmpMenu::IncludeBitmap(uint32_t command)
{
    excluded_.erase(std::remove(excluded_.begin(), excluded_.end(), command), excluded_.end());
}

bool TBmpMenu::SetBackBitmap(uint32_t resourceId)
{
    // The old background is cleared first, so id 0 removes it and a failed load leaves none; both
    // return false.
    background_ = QPixmap();
    if (resourceId != 0)
        background_.load(picturePath(resourceFolder_, resourceId));
    return hasBackBitmap();
}

bool TBmpMenu::FindKeyboardShortcut(const QString& key, const QWidget* menu, int32_t& result) const
{
    if (!isMenu(menu) || key.isEmpty())
        return false;
    const QList<QAction*> actions = menu->actions();
    std::vector<const std::string*> texts;
    texts.reserve(static_cast<size_t>(actions.size()));
    for (const QAction* action : actions) {
        const TBmpMenuItem* record = recordOf(menu, action);
        const bool hasId = commandId(action) != 0 || action->menu() != nullptr;
        // Entries that cannot be chosen get a null in their place rather than being left out, so
        // the index found below is also the position in the menu.
        texts.push_back(hasId && record != nullptr ? &record->text : nullptr);
    }
    const int position = findMnemonicPosition(texts, key.left(1).toStdString());
    if (position < 0)
        return false;
    result = mnemonicResult(position);
    return true;
}

int TBmpMenu::PreGetHintText(const QWidget* menu, uint32_t command, char* buffer, int size, THintText kind) const
{
    if (kind != THintText::Tooltip || !isMenu(menu) || buffer == nullptr || size <= 0)
        return 0;
    // The first record with this command answers, whichever menu it belongs to. The test for a
    // positive command comes before the cast, since -1 would turn into 4294967295 and could match
    // a large id.
    const auto record = std::find_if(items_.begin(), items_.end(), [command](const auto& item) {
        return item->command > 0 && static_cast<uint32_t>(item->command) == command;
    });
    if (record == items_.end())
        return 0;
    return menuHintText((*record)->text, buffer, size, hintShortcut);
}

bool TBmpMenu::SetMenuItemText(QWidget* menu, uint32_t position, const char* text)
{
    const std::string_view newText = text == nullptr ? "" : text;
    // The record holds 127 bytes: a longer text is refused rather than cut or overrun.
    if (newText.size() > maxMenuTextBytes || !isMenu(menu))
        return false;
    QAction* entry = menu->actions().value(static_cast<qsizetype>(position), nullptr);
    if (entry == nullptr || recordOf(menu, entry) == nullptr)
        return false;
    for (const auto& item : items_) {
        if (item->menu != menu || item->position != position)
            continue;
        // Position alone is not enough, as a record may date from before entries moved: a command
        // record must still have the entry's id, and another record needs an entry with a submenu.
        const bool matches = item->command > 0 ? commandId(entry) == item->command : entry->menu() != nullptr;
        if (!matches)
            continue;
        if (item->text != newText) {
            item->text = std::string(newText);
            // insert replaces the earlier binding, so the entry is drawn from the record that was
            // just changed.
            ownerDrawn_.insert({menu, entry}, item.get());
            menu->update();
        }
        return true;
    }
    return false;
}

}  // namespace movalt::toolkit
