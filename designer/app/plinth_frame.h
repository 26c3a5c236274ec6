#pragma once

#include "designer/app/library_runs.h"
#include "designer/app/plinth_settings.h"
#include "designer/window/design_commands.h"
#include "toolkit/bmp_menu_mdi_frame.h"
#include "toolkit/program_help.h"
#include "toolkit/recent_files.h"

#include <map>

#include <QPointer>

class QLabel;
class QMenu;
class QMenuBar;

namespace movalt::designer {

inline constexpr const char* kProductName = "Movalt Panelwright 1.2";

class TInfoWindow;
class TMyMDIChild;
class TMyMDIClient;

// The designer's main window: the document windows, the control tree docked at the right, the
// menus in French or English, the file and tools bars at the top, the arrangement bar and the
// status bar at the bottom. Document commands go to the active document window.
class TPlinthFrame : public toolkit::TBmpMenuDecoratedMDIFrame {
    Q_OBJECT

public:
    TPlinthFrame(PlinthSettings settings, PlinthFiles files, ProgramLauncher& launcher,
                std::filesystem::path programFolder);
    ~TPlinthFrame() override;

    TMyMDIClient* client() const;
    TInfoWindow* tree() const { return tree_; }
    QLabel* statusText() const { return status_; }
    QAction* action(CommandId command) const;
    const PlinthSettings& settings() const { return settings_; }
    const toolkit::RecentFiles& recentFiles() const { return recent_; }

    // What every menu entry, tool button and tree event comes to.
    void trigger(CommandId command);
    // Opens a dialog file, and on success records it among the recent files when asked.
    bool openFile(const std::string& path, bool record);
    // A later start handed its argument over: it is opened and the window comes to the front.
    void receiveHandOver(const QString& text);

    // The application's idle work: the file of the command line is opened once the window shows.
    void openAtFirstIdle(const std::string& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void makeActions();
    QMenuBar* makeMenuBar();
    void makeToolBars();
    // The menus and the commands' texts in the interface language.
    void showTexts();
    void setLanguage(Language language);
    void showAbout();
    // The help book beside the programs, at its contents or its index.
    void showHelp(bool index);
    // Puts the file first among the recent files, kept at once in their own file.
    void rememberRecent(const std::string& path);
    void showRecentFiles();
    void windowMade(TMyMDIChild& window);
    void activeWindowChanged();
    void treeChosen(bool properties);
    // Sets every command's state from the active document window; bursts are combined.
    void scheduleUpdate();
    void updateActions();

    PlinthSettings settings_;
    PlinthFiles files_;
    toolkit::RecentFiles recent_;
    toolkit::RecentFileEntries recentEntries_;
    QPointer<QMenu> fileMenu_;
    LibraryRuns runs_;
    std::filesystem::path programFolder_;
    toolkit::ProgramHelp help_;
    std::map<CommandId, QAction*> actions_;
    TInfoWindow* tree_;
    QLabel* status_;
    bool updatePending_ = false;
};

}  // namespace movalt::designer
