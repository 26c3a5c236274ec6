#pragma once

#include <QWidget>

#include "ide/views/debug_list.h"
#include "ide/views/info_tree.h"

class QButtonGroup;
class QToolButton;

namespace movalt::ide {

// What the main frame docks beside its documents: the information tree above the debugger list,
// and under the list one button for each thing the list can show.
class DebuggerPanel : public QWidget {
    Q_OBJECT
public:
    // The view buttons, by the commands they stand for.
    static constexpr int ShowSpies = 260;
    static constexpr int ShowBreakpoints = 237;
    static constexpr int ShowBookmarks = 242;
    static constexpr int ShowDependencies = 281;
    static constexpr int ShowWorkspace = 273;

    explicit DebuggerPanel(SpyTable& spies, QWidget* parent = nullptr);

    InfoTree& infoTree() { return *tree_; }
    DebugList& debugList() { return *list_; }
    // Shows what the command asks for (its button goes down); false for another command. The
    // project's files come from the panel's owner, which dependenciesRequested asks.
    bool show(int command);
    QToolButton* button(int command) const;
    // The view of that command is the one on show: its button goes down, the others up.
    void setShown(int command);

signals:
    void dependenciesRequested();
    // Another view went on show (a button, a command, a list that switched by itself).
    void viewShown(int command);

private:
    InfoTree* tree_;
    DebugList* list_;
    QButtonGroup* buttons_;
};

}  // namespace movalt::ide
