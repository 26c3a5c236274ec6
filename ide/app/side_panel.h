#pragma once

#include <vector>

#include <QDockWidget>

class QSplitter;

namespace movalt::toolkit {
class TMyButtonGadget;
}

namespace movalt::ide {

class CommandRegistry;

// The side panel docked at the frame's right edge: the information tree (window 444) above the
// debugger list (window 445), and under them the five view buttons (spies, breakpoints,
// bookmarks, workspace, project files). The user drags the panel's edge to change its width and
// the line between tree and list to change the list's height.
class TMyDockableControlBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int infoWindowId = 444;
    static constexpr int debugListId = 445;

    explicit TMyDockableControlBar(const CommandRegistry& commands, QWidget* parent = nullptr);

    // Puts a window in the tree's or the list's place; the panel takes it over.
    void setInfoWindow(QWidget* window);
    void setDebugList(QWidget* window);
    QWidget* infoWindow() const;
    QWidget* debugList() const;
    // Puts the list of the variables in scope under the debugger list; the panel takes it over.
    // It shows only while the debugger holds: its owner shows and hides it.
    void setVariableList(QWidget* window);

    // WL and HL: the tree's width and the list's height, in pixels.
    int treeWidth() const;
    // The panel's width that gives the tree that width.
    int widthForTree(int treeWidth) const;
    int listHeight() const;
    void setListHeight(int height);

    QSplitter* splitter() const { return splitter_; }
    // The button of the view shown (by its command) goes down, the others up.
    void setShownView(int command);

private:
    void replace(int index, QWidget* window, int id);

    QSplitter* splitter_;
    std::vector<toolkit::TMyButtonGadget*> viewButtons_;
};

}  // namespace movalt::ide
