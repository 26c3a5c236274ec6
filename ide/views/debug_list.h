#pragma once

#include <QTreeView>

#include "ide/views/debug_list_model.h"
#include "ide/views/spy_table.h"

namespace movalt::ide {

// The debugger list beside the documents: the breakpoints, the bookmarks, the spied variables with
// their last values, or the variables saved in the workspace folder.
class DebugList : public QTreeView {
    Q_OBJECT
public:
    static constexpr int windowId = 445;
    enum class Mode { None = 0, Breakpoints = 5, Bookmarks = 6, Spies = 7, Workspace = 8 };

    explicit DebugList(SpyTable& spies, QWidget* parent = nullptr);

    Mode mode() const noexcept { return mode_; }
    DebugListModel& listModel() { return model_; }

    // Each switches the list to what it shows and fills it anew.
    void showBreakpoints();
    void showBookmarks();
    void showSpies();
    void showWorkspace();
    // A spied variable's new value: the list shows the spies; other names change nothing.
    void setSpyValue(const QString& name, const QString& value);
    // Whether a breakpoint or bookmark is selected, and what a double click on it does.
    bool hasSelectedMark() const;
    void activateCurrent();
    // The column title in the engine's current language.
    void updateTitle();

signals:
    // A double click on a breakpoint or bookmark: its file and 1-based line.
    void markActivated(const QString& file, int line);
    void modeChanged(movalt::ide::DebugList::Mode mode);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void switchTo(Mode mode);
    void showMarks(Mode mode);

    SpyTable& spies_;
    DebugListModel model_;
    Mode mode_ = Mode::None;
};

}  // namespace movalt::ide
