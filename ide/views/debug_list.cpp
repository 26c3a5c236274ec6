/*
 * Shows one kind of entry at a time in a flat list: breakpoints, bookmarks, spies or the
 * workspace. Each show function switches mode_ and the title, builds a new set of rows and
 * replaces those in the model, so a change elsewhere appears only after the next call. mode_ also
 * decides what a double click and the Delete key do. The spies come from a SpyTable that is held
 * by reference and must outlive the view.
 */
#include "ide/views/debug_list.h"

#include <cstdio>
#include <filesystem>

#include <QHeaderView>
#include <QKeyEvent>

#include "engine/debugger/mark_list.h"
#include "engine/messages.h"
#include "engine/sources/source_folders.h"
#include "ide/views/view_icons.h"
#include "ide/views/workspace_rows.h"

namespace movalt::ide {

namespace {

QString engineText(engine::Message entry)
{
    return QString::fromUtf8(engine::message(entry));
}

}  // namespace

DebugList::DebugList(SpyTable& spies, QWidget* parent) : QTreeView(parent), spies_(spies)
{
    setObjectName(QStringLiteral("debug-list"));
    setModel(&model_);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(true);
    updateTitle();
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (mode_ == Mode::Breakpoints || mode_ == Mode::Bookmarks)
            emit markActivated(index.data(DebugListModel::FileRole).toString(), index.data(DebugListModel::LineRole).toInt());
    });
}

bool DebugList::hasSelectedMark() const
{
    return (mode_ == Mode::Breakpoints || mode_ == Mode::Bookmarks) && currentIndex().isValid();
}

void DebugList::activateCurrent()
{
    // Sends the view's own double-click signal, so that both ways of activating a mark share the
    // handler connected in the constructor.
    if (hasSelectedMark()) emit doubleClicked(currentIndex());
}

void DebugList::updateTitle()
{
    switch (mode_) {
    case Mode::None: model_.setTitle(QStringLiteral("Informations")); break;
    case Mode::Breakpoints: model_.setTitle(engineText(engine::Message::Breakpoints)); break;
    case Mode::Bookmarks: model_.setTitle(engineText(engine::Message::Bookmarks)); break;
    case Mode::Spies: model_.setTitle(engineText(engine::Message::Spies)); break;
    case Mode::Workspace: model_.setTitle(QStringLiteral("Workspace")); break;
    }
}

void DebugList::switchTo(Mode mode)
{
    // Compared before mode_ is overwritten, so showing the same mode again refreshes the title
    // without emitting modeChanged. The show functions replace the rows after this returns, so a
    // directly connected slot still sees the old ones.
    const bool changed = mode != mode_;
    mode_ = mode;
    updateTitle();
    if (changed) emit modeChanged(mode);
}

void DebugList::showMarks(Mode mode)
{
    switchTo(mode);
    std::vector<DebugListModel::Row> rows;
    const TMarkList* marks = mode == Mode::Breakpoints ? _GetBreakPoints() : _GetBookMarks();
    // A null list gives no rows, which empties the view.
    for (int i = 0; marks && i < marks->GetCount(); ++i) {
        char name[1024];
        char file[1024];
        const int line = marks->GetItemInfo(name, file, sizeof file, i);
        // Entries with a negative line are left out, so a row number need not match the index in
        // the mark list.
        if (line < 0) continue;
        // Only the file name is displayed; the row keeps the full path for markActivated.
        const std::string shown = std::filesystem::path(file).filename().string();
        // The formats come from the engine's messages, so their placeholders must fit these
        // arguments: a string and an int for LineRow, two strings and an int for MarkRow.
        char text[2200];
        // The lists hold the editor's 0-based lines.
        if (mode == Mode::Breakpoints)
            std::snprintf(text, sizeof text, engine::message(engine::Message::LineRow), shown.c_str(), line + 1);
        else
            std::snprintf(text, sizeof text, engine::message(engine::Message::MarkRow), name, shown.c_str(), line + 1);
        rows.push_back({QString::fromUtf8(text), mode == Mode::Breakpoints ? ImageBreakpoint : ImageBookmark,
                        QString::fromUtf8(file), line + 1});
    }
    model_.setRows(std::move(rows));
}

void DebugList::showBreakpoints()
{
    showMarks(Mode::Breakpoints);
}

void DebugList::showBookmarks()
{
    showMarks(Mode::Bookmarks);
}

void DebugList::showSpies()
{
    // Comes before the entries are read, so that the rows show the table after it has followed the
    // engine's list.
    spies_.followEngineList();
    switchTo(Mode::Spies);
    std::vector<DebugListModel::Row> rows;
    for (const SpyTable::Entry& entry : spies_.entries())
        rows.push_back({QString::fromStdString(entry.name + " = " + entry.value), ImageSpy, {}, 0});
    model_.setRows(std::move(rows));
}

void DebugList::showWorkspace()
{
    switchTo(Mode::Workspace);
    std::vector<DebugListModel::Row> rows;
    for (const WorkspaceRow& row : workspaceRows(_GetWorkspacePath())) rows.push_back({QString::fromStdString(row.text), row.image, {}, 0});
    model_.setRows(std::move(rows));
}

void DebugList::setSpyValue(const QString& name, const QString& value)
{
    spies_.followEngineList();
    // When setValue returns true the spies are shown, also if the list was in another mode.
    if (spies_.setValue(name.toStdString(), value.toUtf8().constData())) showSpies();
}

void DebugList::keyPressEvent(QKeyEvent* event)
{
    // The row can serve as the table index because showSpies() adds one row per entry, in order.
    // Rebuilding after the removal keeps the two in step for the next Delete.
    if (event->key() == Qt::Key_Delete && mode_ == Mode::Spies && currentIndex().isValid()) {
        spies_.removeAt(currentIndex().row());
        showSpies();
        return;
    }
    QTreeView::keyPressEvent(event);
}

}  // namespace movalt::ide
