#pragma once

#include <string>

#include <QLineEdit>

#include "toolkit/hyperlink_state.h"

class QMenu;

namespace movalt::toolkit {

// A hyperlink label: an edit field that shows its text (the description) in link colours, opens
// its target (an address or a document) on a click through the user services, and offers a menu
// to open it, copy it, store it as an Internet shortcut in the favorites or on the desktop, and
// show its properties. The alignment of the field (left, centre, right) places the text.
class THLinkCtrl : public QLineEdit {
public:
    // The commands of the context menu; the menu's actions are named "cmd-<id>".
    static constexpr int copyShortcutCommand = 32771;
    static constexpr int propertiesCommand = 32773;
    static constexpr int addToFavoritesCommand = 32774;
    static constexpr int addToDesktopCommand = 32775;
    static constexpr int openCommand = 32776;

    // A link made at run time at a place of its parent, showing text. A text limit of 0 leaves the
    // length free.
    THLinkCtrl(QWidget* parent, int id, const char* text, int x, int y, int width, int height,
               unsigned textLimit = 0, bool multiLine = false);
    // A link that a dialog places itself (in a layout or with setGeometry).
    THLinkCtrl(QWidget* parent, int resourceId, unsigned textLimit = 0);

    void SetActualHyperLink(const std::string& target) { target_ = target; }
    const std::string& GetActualHyperLink() const { return target_; }
    // An empty description leaves the text as it is.
    void SetHyperLinkDescription(const std::string& description);
    std::string GetHyperLinkDescription() const;
    // The target, also shown when the field has no text yet.
    void SetHyperLink(const std::string& target);
    void SetHyperLink(const std::string& target, const std::string& description, bool shrinkToFit);
    // Narrows the field to its text, keeping its right edge or centre as its alignment says; a
    // field never grows.
    void ShrinkToFitEditBox();

    void SetLinkColor(const ColorRef& color);
    void SetVisitedLinkColor(const ColorRef& color);
    void SetHighlightLinkColor(const ColorRef& color);
    void SetUseUnderlinedFont(bool underline);
    void SetUseShadow(bool shadow);
    void HighLight(bool on);
    // 0 not visited, 1 visited, 2 under the mouse.
    int state() const { return look_.state(); }
    ColorRef textColor() const { return look_.textColor(); }

    // Opens the target through the user services; programs and desktop launchers are refused.
    bool Open() const;
    // Stores the target as "<description>.URL" in the desktop (0) or the favorites (6).
    bool AddToSpecialFolder(int folder) const;
    // Stores the target as an Internet shortcut file; an existing file is replaced only on the
    // user's yes.
    bool Save(const std::string& path) const;
    void ShowProperties() const;
    // Runs a command of the context menu, as choosing it does.
    void runCommand(int command);
    // The context menu, owned by the caller.
    QMenu* createContextMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void init(int id, unsigned textLimit);

    std::string target_;
    HyperlinkState look_;
    bool shrinkToFit_ = true;
    bool underline_ = true;
    bool shadow_ = true;
    bool multiLine_ = false;
};

}  // namespace movalt::toolkit
