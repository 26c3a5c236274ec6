#pragma once

#include <string>
#include <vector>

#include <QObject>

#include "toolkit/recent_files.h"

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;

namespace movalt::ide {

class CommandRegistry;

// The menu bar of the main window, made from lists of command ids in the language of the texts
// (French or English; the language entry offers the other one). The File menu ends with the
// recent files, the Window menu with the open windows.
class MainMenu : public QObject {
    Q_OBJECT
public:
    MainMenu(const CommandRegistry& commands, QMdiArea& client, QObject* parent = nullptr);

    // A new menu bar in language (0 French, 1 English); the caller installs it in the frame.
    QMenuBar* build(int language);
    void setRecentFiles(const std::vector<std::string>& files);

signals:
    void recentFileChosen(const QString& name);

private:
    void showRecentFiles();
    void fillWindowList();

    const CommandRegistry& commands_;
    QMdiArea& client_;
    std::vector<std::string> recent_;
    QMenu* fileMenu_ = nullptr;
    QAction* exitEntry_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    toolkit::RecentFileEntries recentEntries_;
    std::vector<QAction*> windowEntries_;
};

}  // namespace movalt::ide
