/*
 * Builds the menu bar from lists of command ids, taking each entry's action from the registry, so
 * that a menu entry shares its state with other users of that action. build() makes a whole new
 * bar for a language and remembers the File and Window menus, which change afterwards. Recent
 * files are kept in recent_ and shown again whenever the list or the bar changes, while the window
 * list is made anew each time the Window menu opens.
 */
#include "ide/app/main_menu.h"

#include <initializer_list>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "ide/app/command_registry.h"

namespace movalt::ide {

namespace {

using C = CommandId;
// In a list of entries, a separator.
constexpr CommandId separator = static_cast<CommandId>(0);

struct Titles {
    const char* english;
    const char* french;
};

QString titleIn(Titles titles, int language)
{
    // Language 0 takes the French title and any other value the English one.
    return QString::fromUtf8(language == 0 ? titles.french : titles.english);
}

void addEntries(QMenu* menu, const CommandRegistry& commands, std::initializer_list<CommandId> ids)
{
    // The actions belong to the registry and are only added to the menu; separators are made by
    // the menu itself.
    for (CommandId id : ids) {
        if (id == separator)
            menu->addSeparator();
        else
            menu->addAction(commands.action(id));
    }
}

}  // namespace

MainMenu::MainMenu(const CommandRegistry& commands, QMdiArea& client, QObject* parent)
    : QObject(parent), commands_(commands), client_(client)
{
}

QMenuBar* MainMenu::build(int language)
{
    // Created without a parent, so it belongs to the caller.
    auto* bar = new QMenuBar;
    auto menu = [&](Titles titles) { return bar->addMenu(titleIn(titles, language)); };
    auto submenu = [&](QMenu* parent, Titles titles) { return parent->addMenu(titleIn(titles, language)); };

    fileMenu_ = menu({"&File", "&Fichier"});
    addEntries(submenu(fileMenu_, {"&New", "&Nouveau"}), commands_, {C::NewScript, C::NewCpp});
    addEntries(submenu(fileMenu_, {"&Open", "&Ouvrir"}), commands_, {C::Open, C::OpenProject});
    addEntries(fileMenu_, commands_,
               {C::Save, C::SaveAs, C::SaveWithIncludes, C::SaveAll, separator, C::Print, C::PrintPreview,
                C::PrinterSetup, separator});
    // Kept because showRecentFiles() passes it on as the reference point for the recent entries.
    exitEntry_ = commands_.action(C::Exit);
    fileMenu_->addAction(exitEntry_);
    // Shows the names already held, so a bar rebuilt in the other language has its recent files at
    // once.
    showRecentFiles();

    QMenu* edit = menu({"&Edit", "&Edition"});
    addEntries(edit, commands_,
               {C::Undo, separator, C::Cut, C::Copy, C::Paste, C::SelectAll, C::Delete, C::DeleteAll, separator,
                C::Find, C::Replace, C::FindNext, C::GotoLine, separator, language == 0 ? C::English : C::French});

    QMenu* project = menu({"&Project", "&Projet"});
    addEntries(project, commands_, {C::Compile, C::Make, C::Run});
    // The English menu alone sets the compile and run commands apart from the packaging ones.
    if (language == 1) project->addSeparator();
    addEntries(project, commands_,
               {C::MakeKqx, C::MakeExe, C::MakeInstall, C::AddFiles, separator, C::SaveProject, C::SaveProjectAs,
                C::ProjectParameters, separator, C::Step, C::NextExpression, C::NextBreakpoint, C::RunToCursor,
                C::StopDebugging, separator, C::AddSpy, C::ToggleBreakpoint, separator, C::NewDebugWindow,
                C::NextError, C::PreviousError});

    QMenu* options = menu({"&Options", "&Options"});
    addEntries(options, commands_, {C::CompilerOptions, C::DebuggerOptions, C::CppCompiler});
    addEntries(submenu(options, {"&View", "&Barres"}), commands_, {C::StatusBar, C::ToolBar});
    addEntries(options, commands_,
               {C::HintMode, C::Font, separator, C::ShowBreakpoints, C::ShowBookmarks, C::ShowSpies});

    QMenu* tools = menu({"&Tools", "O&utils"});
    addEntries(tools, commands_,
               {C::ImportKqx, C::RunKqx, C::ActiveXInspector, C::DialogDesigner, separator, C::LoadExtensionsNow,
                C::LoadExtensionsAtStart, C::ShowExtensions, C::InstallExtension, C::UninstallExtension});

    windowMenu_ = menu({"&Window", "Fe&n\u00eatre"});
    addEntries(windowMenu_, commands_,
               {C::Cascade, C::Tile, C::TileHorizontal, C::ArrangeIcons, C::CloseAll, separator,
                C::NewOutputWindow, C::ClearOutputWindow, C::NewMessageWindow, C::ClearMessages});
    // Entries left from an earlier bar are children of its Window menu, so they are forgotten here
    // and not deleted. fillWindowList() deletes whatever this list holds, so it must hold only
    // entries of the present menu.
    windowEntries_.clear();
    connect(windowMenu_, &QMenu::aboutToShow, this, &MainMenu::fillWindowList);

    QMenu* help = menu({"&Help", "&Aide"});
    addEntries(help, commands_,
               {C::Help, C::HelpContents, C::HelpIndex, C::UsingHelp, separator, C::Win32Help, C::WxWidgetsHelp,
                separator, C::ListFunctions, C::TipOfTheDay, C::About});
    return bar;
}

void MainMenu::setRecentFiles(const std::vector<std::string>& files)
{
    recent_ = files;
    showRecentFiles();
}

void MainMenu::showRecentFiles()
{
    // Names may be set before the first build(); they then wait in recent_ until there is a File
    // menu.
    if (!fileMenu_) return;
    recentEntries_.show(*fileMenu_, exitEntry_, recent_,
                        [this](const std::string& name) { emit recentFileChosen(QString::fromStdString(name)); });
}

// The open windows at the end of the Window menu, the active one checked, as MDI programs list them.
void MainMenu::fillWindowList()
{
    // Deleting an action also takes it out of the menu, so the old separator and window entries
    // vanish before new ones are added.
    for (QAction* entry : windowEntries_) delete entry;
    windowEntries_.clear();
    const QList<QMdiSubWindow*> windows = client_.subWindowList();
    // Without open windows the menu gets no trailing separator either.
    if (windows.isEmpty()) return;
    windowEntries_.push_back(windowMenu_->addSeparator());
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QString title = window->windowTitle();
        // Qt's "[*]" in a window title marks where the modified sign goes, and a menu would show
        // it literally. "a.txt[*]" becomes "a.txt*" when modified and "a.txt" otherwise.
        title.replace(QStringLiteral("[*]"), window->isWindowModified() ? QStringLiteral("*") : QString());
        // The ampersand makes the first digit the access key: the second window reads "2 a.txt"
        // and answers to 2, while the tenth shares the key 1 with the first.
        QAction* entry = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(title));
        entry->setCheckable(true);
        entry->setChecked(window == client_.activeSubWindow());
        connect(entry, &QAction::triggered, &client_, [this, window] { client_.setActiveSubWindow(window); });
        windowEntries_.push_back(entry);
    }
}

}  // namespace movalt::ide
