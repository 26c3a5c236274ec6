#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "toolkit/bmp_menu_rules.h"
#include "toolkit/command_pictures.h"

class QAction;
class QPainter;
class QStyleOptionMenuItem;

namespace movalt::toolkit {

class BmpMenuStyle;

// One owner-drawn entry: the menu (a QMenu or QMenuBar) that holds it, its picture, its command
// (or one of the special values of bmp_menu_rules.h), its position and its text as read.
struct TBmpMenuItem {
    QPointer<QWidget> menu;
    int32_t image = -1;
    int32_t command = 0;
    uint32_t position = 0;
    std::string text;  // at most maxMenuTextBytes, mnemonic '&' and "\t<shortcut>" included
};

// Which picture belongs to which command.
struct TBmpMenuImageItem {
    int32_t image = -1;
    uint32_t command = 0;  // a 16-bit command id, widened
};

// Turns the menus of a window into bitmap menus: each command entry shows the 19x19 picture
// named after its command id (<resource folder>/<id>.bmp, light grey transparent), check marks
// and radio dots sit in a sunken box, disabled pictures are embossed, shortcuts are right-aligned,
// the default entry is bold, and a tiled background can lie under the whole menu.
//
// A remapped menu gets this painter's style, which asks DrawItem and MeasureItem for the entries
// that have a record and leaves the others to the application style. The owning frame remaps its
// menu bar as it changes and forwards popups; the object must outlive the menus it remapped, or
// be destroyed first (it then hands them back to the application style).
class TBmpMenu {
public:
    explicit TBmpMenu(const QString& resourceFolder = commandPictureFolder);
    ~TBmpMenu();
    TBmpMenu(const TBmpMenu&) = delete;
    TBmpMenu& operator=(const TBmpMenu&) = delete;

    // When set, tooltips end with the entry's shortcut in parentheses.
    bool hintShortcut = true;
    // When set, menu-bar entries are flat and look pressed while selected; when clear they take
    // the selection colour.
    bool bar3d = true;

    void RemapMenu(QWidget* menu, bool popup);
    void RemapMenuRecursiv(QWidget* menu);
    void SyncronizeAllMenuItems();

    // Draw or measure the entry of option.rect in menu; false when the entry is not owner-drawn
    // here, so that the application style handles it.
    bool DrawItem(QPainter& painter, const QStyleOptionMenuItem& option, const QWidget* menu) const;
    bool MeasureItem(const QStyleOptionMenuItem& option, const QWidget* menu, QSize& size) const;

    // The entry of menu that the typed key (its first character) executes; result gets the
    // position and "execute" as the owner's answer.
    bool FindKeyboardShortcut(const QString& key, const QWidget* menu, int32_t& result) const;
    int PreGetHintText(const QWidget* menu, uint32_t command, char* buffer, int size, THintText kind) const;
    bool SetMenuItemText(QWidget* menu, uint32_t position, const char* text);

    bool SetBackBitmap(uint32_t resourceId);
    void ExcludeBitmap(uint32_t command);
    void IncludeBitmap(uint32_t command);
    bool TryToLoadBmpResource(uint32_t command);

    TBmpMenuItem* AddMenuItem(QWidget* menu, const char* text, int32_t command, uint32_t position);
    void AddImageItem(int32_t image, uint16_t command);
    int32_t FindImageItem(int32_t command) const;

    void DrawCheckmark(QPainter& painter, int x, int y, const QColor& colour) const;
    void DrawRadioDot(QPainter& painter, int x, int y, const QColor& colour) const;
    // Paints picture embossed in rect: its ink in the 3-D highlight colour one pixel down and
    // right, then in the 3-D shadow colour, on the 3-D face colour.
    void DrawDisabledButton(QPainter& painter, const QRect& rect, const QImage& picture,
                            const QPalette& palette) const;

    const std::vector<std::unique_ptr<TBmpMenuItem>>& menuItems() const { return items_; }
    int imageCount() const { return static_cast<int>(images_.size()); }
    bool hasBackBitmap() const { return !background_.isNull(); }
    // The record that makes this entry of menu owner-drawn, null when it is drawn as usual.
    const TBmpMenuItem* recordOf(const QWidget* menu, const QAction* action) const;

private:
    struct EntryKey {
        const QWidget* menu;
        const QAction* action;
        bool operator==(const EntryKey&) const = default;
    };
    friend size_t qHash(const EntryKey& key, size_t seed) { return qHashMulti(seed, key.menu, key.action); }

    void makeOwnerDrawn(QWidget* menu, QAction* action, TBmpMenuItem* record);
    void forgetRecord(const TBmpMenuItem* record);
    void followTextChanges(QAction* action);
    QAction* entryOf(const TBmpMenuItem& record) const;
    const TBmpMenuItem* measuredRecord(const QStyleOptionMenuItem& option, const QWidget* menu) const;
    void drawMenuBarEntry(QPainter& painter, const QStyleOptionMenuItem& option,
                          const TBmpMenuItem& record) const;
    void drawPopupEntry(QPainter& painter, const QStyleOptionMenuItem& option, const TBmpMenuItem& record,
                        bool isDefault) const;
    void drawBackground(QPainter& painter, const QRect& rect, const QColor& menuColour) const;

    QString resourceFolder_;
    bool popup_ = false;
    std::vector<QImage> images_;  // the image list: 19x19, grey made transparent
    QPixmap background_;
    std::vector<uint32_t> excluded_;
    std::vector<std::unique_ptr<TBmpMenuItem>> items_;
    std::vector<TBmpMenuImageItem> imageItems_;
    QHash<EntryKey, TBmpMenuItem*> ownerDrawn_;
    std::unique_ptr<BmpMenuStyle> style_;
};

}  // namespace movalt::toolkit
