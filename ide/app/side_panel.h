#pragma once

#include <functional>
#include <vector>

#include <QDockWidget>

namespace movalt::toolkit {
class TMyButtonGadget;
}

namespace movalt::ide {

class CommandRegistry;

// The side panel docked at the frame's right edge: the information tree (window 444) above the
// debugger list (window 445), and under the list the five view buttons (spies, breakpoints,
// bookmarks, project files, workspace), each a fifth of the list's width. The user drags the
// panel's left edge (its first five pixels) to change the tree's width (WL) and the band at the
// top of the list to change the list's height (HL); each step of a drag sends command 8338, whose
// handler applies it (applyDrag), and a resized document area sends 8350, which lays the panel out
// again for the area's height. Dragged by any other place, the panel moves to the frame's edge
// nearer to where it is let go.
class TMyDockableControlBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int infoWindowId = 444;
    static constexpr int debugListId = 445;
    // The strip at the left edge that drags the width, and the band around the list's top edge
    // that drags the height (from 2 pixels above it to 8 below).
    static constexpr int widthStrip = 5;
    static constexpr int bandAbove = 2;
    static constexpr int bandBelow = 8;

    // sendCommand delivers 8338 to the main window while the user drags.
    TMyDockableControlBar(const CommandRegistry& commands, std::function<void(int)> sendCommand,
                          QWidget* parent = nullptr);

    // Puts a window in the tree's or the list's place; the panel takes it over.
    void setInfoWindow(QWidget* window);
    void setDebugList(QWidget* window);
    QWidget* infoWindow() const { return tree_; }
    QWidget* debugList() const { return list_; }
    // Puts the list of the variables in scope under the tree; the panel takes it over. It shows
    // only while the debugger holds: its owner shows and hides it, and the panel follows.
    void setVariableList(QWidget* window);

    // WL and HL: the tree's width and the list's height (its view buttons included), in pixels.
    int treeWidth() const;
    // The panel's width that gives the tree that width.
    int widthForTree(int treeWidth) const;
    int listHeight() const { return listHeight_; }
    void setListHeight(int height);

    // The document area's height, which the panel's parts are placed against (8350).
    void setReferenceHeight(int height);
    int referenceHeight() const { return referenceHeight_; }
    // Applies the deltas of the drag under way to WL or HL and lays the panel out again (8338).
    void applyDrag();
    // Places the tree, the list and the view buttons.
    void layOut();

    // The button of the view shown (by its command) goes down, the others up.
    void setShownView(int command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, Width, Height, Panel };

    void adopt(QWidget*& place, QWidget* window, int id);
    // The height the parts are placed in: the document area's, within the panel's own.
    int layoutHeight() const;
    bool dragEvent(QObject* watched, QEvent* event);
    // The panel docks at the frame's left or right edge, whichever is nearer to the pointer.
    void dockNearest(const QPointF& pointer);

    std::function<void(int)> sendCommand_;
    QWidget* area_;
    QWidget* tree_ = nullptr;
    QWidget* list_ = nullptr;
    QWidget* variables_ = nullptr;
    // The drag handles, over the tree and the list.
    QWidget* widthGrip_;
    QWidget* heightGrip_;
    std::vector<toolkit::TMyButtonGadget*> viewButtons_;
    int listHeight_ = 150;
    int referenceHeight_ = 0;
    Drag drag_ = Drag::None;
    // Width drags follow the pointer on the screen (the panel moves under it); height drags the
    // pointer's last place in the panel.
    int dragStartX_ = 0;
    int dragStartWidth_ = 0;
    int lastY_ = 0;
    int widthDelta_ = 0;
    int heightDelta_ = 0;
};

}  // namespace movalt::ide
