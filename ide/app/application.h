#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QStringList>

#include "ide/app/command_ids.h"
#include "ide/app/settings.h"
#include "ide/dialogs/print_commands.h"
#include "ide/editing/help_lookup.h"
#include "ide/script_document.h"
#include "toolkit/recent_files.h"

class QMdiSubWindow;

namespace movalt::ide {

class CommandRegistry;
class FindReplaceDialog;
class FrameCppBuild;
class FrameDebugger;
class FramePackaging;
class FrameProjectWindows;
struct DocumentServices;
class HelpKeyFilter;
class MainMenu;
class TMovaltEditFile;
class TMyOneFrame;

// The development environment's application: its settings, the main window and its commands,
// the documents it opens (from the command line, a second start, the recent files, drops) and
// its orderly end.
class TMDIFileApp : public QObject {
    Q_OBJECT
public:
    // arguments: the words of the command line after the program's name.
    TMDIFileApp(Settings settings, std::vector<std::string> arguments);
    ~TMDIFileApp() override;

    // Reads the settings and builds the main window (not yet shown); shows the tip of the day
    // when the tips file asks for it.
    void InitMainWindow();
    // Shows the main window; the first idle moment then runs the command line.
    void show();

    // Opens name in a new document window, or brings up the window that already shows that file.
    // Imported documents are untitled, so that saving asks for a name. Null when name is empty.
    TMovaltEditFile* OpenDocument(const std::string& name, bool imported, bool addToRecent);
    // A new window showing a document made elsewhere (an imported package), kept out of the recent
    // files.
    TMovaltEditFile* openUntitled(ScriptDocument document);
    // A command line that a second start handed over: its names are opened, its switches ignored.
    void CmOpenForwarded(const QStringList& arguments);
    // A recent-file entry or a dropped file: a project is loaded, anything else opened.
    void openChosenFile(const std::string& name);
    // Returns 0 when the command line held nothing it acted on.
    int ProcessCommandLine();
    void LoadExtensionsNow();
    // Loads a project (a .kzp, or pavok.ini itself); the user is told when it cannot be.
    void LoadProject(const std::string& path);
    // Asks every document whether it may close, then closes them all; false (nothing closed)
    // when one refused.
    bool closeAllDocuments();
    // Whether the program may end: every document agreed; the settings are then written.
    bool CanClose();
    void SaveSettingsAndProject();

    // Runs a command when its state allows it, whichever way it came (menu, key, tool bar, a
    // script's SendCommand, the command line).
    void trigger(CommandId id);
    // Whether the command may run now: what the menus and tool bar show.
    bool isEnabled(CommandId id) const;
    // Recomputes every command's enabled and checked state (combined into one pass per burst).
    void updateActions();

    TMyOneFrame* frame() const { return frame_.get(); }
    const CommandRegistry& commands() const { return *commands_; }
    const Settings& settings() const { return settings_; }
    IdeOptions& options() { return settings_.options; }
    const toolkit::RecentFiles& recentFiles() const { return recent_; }
    TMovaltEditFile* activeDocument() const;
    FindReplaceDialog* finder() const { return finder_; }
    FrameDebugger& debugger() const { return *debugger_; }
    FrameCppBuild& cppBuild() const { return *cppBuild_; }
    std::vector<TMovaltEditFile*> documents() const;
    DocumentServices& documentServices() const { return *services_; }
    // True once the first idle moment's work is done.
    bool started() const { return started_; }

signals:
    void documentOpened(TMovaltEditFile* document);

private:
    void firstIdle();
    // A new document window in the client, filled by fill before it shows.
    TMovaltEditFile* addDocumentWindow(const std::function<void(TMovaltEditFile&)>& fill);
    void newDocument(DocumentKind kind);
    // The document window showing file, null when none does.
    TMovaltEditFile* documentShowing(const std::filesystem::path& file) const;
    // Brings a document window up and gives it the focus.
    void activate(TMovaltEditFile& document);
    void openChosenFiles();
    void setLanguage(int language);
    void showTipOfTheDay();
    void startDialogDesigner();
    void showAbout();
    void openHelp();
    void saveProject(bool askForName);
    // Asks every document; when one refuses, none is marked as agreed.
    bool documentsAgreeToClose();
    void showOptions();
    void showProjectParameters();
    void addFilesToMaster();
    void newExtension();
    void applyEditorFont();
    void openFinder(bool replace);
    // The next match of the last search in the active document; false (the user told) when none.
    bool findNext();
    void replace(bool all);
    void updateStatus();
    void scheduleUpdate();
    void rememberRecent(const std::string& name);
    // Make and run work on the Master file's window (opened when it exists but is not open), else
    // on the active document: that window becomes the active one.
    void focusProjectTarget();
    void captureFrameState();
    bool runsHere(CommandId id) const;
    void refuse(CommandId id);

    Settings settings_;
    std::vector<std::string> arguments_;
    // Nine files, in the settings file's section [Recent Files].
    toolkit::RecentFiles recent_{"Recent Files", 9};
    std::unique_ptr<CommandRegistry> commands_;
    PrintCommands printing_;
    HelpLookup help_;
    std::unique_ptr<DocumentServices> services_;
    std::unique_ptr<FrameProjectWindows> projectWindows_;
    // Goes after the frame, whose side panel and client hold its views and panes.
    std::unique_ptr<FrameDebugger> debugger_;
    std::unique_ptr<FramePackaging> packaging_;
    std::unique_ptr<FrameCppBuild> cppBuild_;
    std::unique_ptr<TMyOneFrame> frame_;
    MainMenu* menu_ = nullptr;
    std::unique_ptr<HelpKeyFilter> helpKeys_;
    FindReplaceDialog* finder_ = nullptr;
    bool updatePending_ = false;
    bool started_ = false;
};

}  // namespace movalt::ide
