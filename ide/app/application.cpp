/*
 * Turns command ids coming from menus, keys, the frame and the command line into work on the
 * windows, project and debugger of an MDI frame. InitMainWindow must build the frame before show,
 * whose zero-delay timer then runs the start-up steps. Commands pass through trigger: the debugger
 * may take an id outright, isEnabled judges it, and then the C++ build, the debugger, packaging
 * and the active document are tried in that order before the switch here. settings_.options is the
 * shared state that projects, dialogs and opened documents work from, and an agreed close writes
 * it back. State changes call scheduleUpdate, which gathers them into one later pass over the
 * actions.
 */
#include "ide/app/application.h"

#include <algorithm>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStyle>
#include <QTimer>

#include "engine/data_file/data_file_api.h"
#include "engine/debugger/debug_dialogs.h"
#include "engine/extensions/extension_manager.h"
#include "engine/extensions/startup_loading.h"
#include "engine/messages.h"
#include "engine/sources/package_file.h"
#include "ide/app/command_line.h"
#include "ide/app/command_registry.h"
#include "ide/app/extension_dialog.h"
#include "ide/app/extension_files.h"
#include "ide/app/frame_cpp_build.h"
#include "ide/app/frame_debugger.h"
#include "ide/app/frame_packaging.h"
#include "ide/app/frame_project_windows.h"
#include "ide/app/help_key_filter.h"
#include "ide/app/main_frame.h"
#include "ide/app/main_menu.h"
#include "ide/app/main_status_bar.h"
#include "ide/app/main_tool_bar.h"
#include "ide/app/side_panel.h"
#include "ide/app/tip_of_the_day_dialog.h"
#include "ide/dialogs/editor_font.h"
#include "ide/dialogs/function_dialog.h"
#include "ide/editing/new_extension.h"
#include "ide/project/options_dialog.h"
#include "ide/project/project_commands.h"
#include "ide/project/project_dialog.h"
#include "ide/project/project_file.h"
#include "ide/script_editor.h"
#include "ide/server_browser/open_server_browser.h"
#include "ide/views/function_documentation.h"
#include "ide/views/info_tree.h"
#include "ide/windows/document_services.h"
#include "ide/windows/find_replace_dialog.h"
#include "ide/windows/movalt_edit_file.h"
#include "platform/file_dialogs.h"
#include "platform/ini_file.h"
#include "platform/language.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "toolkit/about_dialog.h"
#include "toolkit/bmp_menu_mdi_child.h"
#include "toolkit/bmp_menu_mdi_client.h"
#include "toolkit/command_pictures.h"
#include "toolkit/ui_text.h"

// The pictures are linked in from a static library, whose resources register only when asked.
static void registerPictures()
{
    // This stays outside any namespace because the macro declares an external function, which
    // inside movalt::ide would name a symbol that does not exist and fail to link.
    Q_INIT_RESOURCE(zelbrin);
}

namespace movalt::ide {

namespace {

using C = CommandId;

// Side by side (vertical) or one above the other (horizontal), each window the client's full
// height or width.
void tile(QMdiArea& client, bool sideBySide)
{
    QList<QMdiSubWindow*> windows;
    // Minimised and hidden windows keep their place and take no share of the area, so the count
    // below covers just the windows being laid out.
    for (QMdiSubWindow* window : client.subWindowList())
        if (!window->isMinimized() && window->isVisible()) windows << window;
    if (windows.isEmpty()) return;
    const QRect area = client.viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int index = 0; index < count; ++index) {
        // A maximised window has to leave that state first, or the geometry set next would not be
        // what the user sees.
        windows[index]->showNormal();
        if (sideBySide) {
            // Both edges are computed from the index, so the rounding remainder is spread and no
            // gap is left at the far side. With a width of 1000 and three windows the left edges
            // are 0, 333 and 666 and the widths 333, 333 and 334.
            const int left = area.width() * index / count;
            windows[index]->setGeometry(left, 0, area.width() * (index + 1) / count - left, area.height());
        } else {
            const int top = area.height() * index / count;
            windows[index]->setGeometry(0, top, area.width(), area.height() * (index + 1) / count - top);
        }
    }
}

// Where a new window of that size goes: the first place of a cascade from the client's top left
// corner, a title bar's height down and right each time, that no other window starts at and from
// where the window is seen whole; the corner when there is none.
QPoint cascadedPlace(const QMdiArea& client, QSize size)
{
    const QRect area = client.viewport()->rect();
    QList<QPoint> taken;
    for (const QMdiSubWindow* window : client.subWindowList())
        if (window->isVisible() && !window->isMinimized()) taken << window->geometry().topLeft();
    // The step is at least 1: with a style that reports 0, a taken first place would be tested
    // again without end.
    const int step = std::max(client.style()->pixelMetric(QStyle::PM_TitleBarHeight), 1);
    // A client of 800 by 600, a window of 600 by 450 and a step of 30 give six places, from (0, 0)
    // to (150, 150); one step further the window's foot would lie below the client. A window as
    // large as the client fits at the corner alone.
    for (QPoint place = area.topLeft(); area.contains(QRect(place, size)); place += QPoint(step, step))
        if (!taken.contains(place)) return place;
    return area.topLeft();
}

// The minimised windows in a row along the client's foot, left to right, wrapping upwards.
void arrangeIcons(QMdiArea& client)
{
    const QRect area = client.viewport()->rect();
    int left = 0;
    int bottom = area.height();
    for (QMdiSubWindow* window : client.subWindowList()) {
        if (!window->isMinimized()) continue;
        const QSize size = window->size();
        // A window wider than the client stays at the start of its row, since wrapping it would
        // just leave an empty row. With a client width of 500 and windows 160 wide, three fit at
        // 0, 160 and 320; the fourth would end at 640, so it starts a new row above.
        if (left > 0 && left + size.width() > area.width()) {
            left = 0;
            bottom -= size.height();
        }
        window->move(left, bottom - size.height());
        left += size.width();
    }
}

}  // namespace

TMDIFileApp::TMDIFileApp(Settings settings, std::vector<std::string> arguments)
    : settings_(std::move(settings)), arguments_(std::move(arguments)), commands_(std::make_unique<CommandRegistry>())
{
    // Registration comes before any icon is looked up by its resource path, as InitMainWindow does
    // for the frame.
    registerPictures();
    connect(commands_.get(), &CommandRegistry::triggered, this, &TMDIFileApp::trigger);
    // The callbacks look debugger_ up when they are called, because it is created later, in
    // InitMainWindow. The running test answers false until then, whereas the one that publishes
    // files needs the debugger to exist.
    services_ = std::make_unique<DocumentServices>(DocumentServices{
        settings_.options, printing_, help_, [this](int command) { trigger(static_cast<CommandId>(command)); },
        [this](const std::filesystem::path& file) { OpenDocument(file.string(), false, true); },
        [this] { applyEditorFont(); }, [this] { return debugger_ && debugger_->controller().isRunning(); },
        [this](TMovaltEditFile& document) { debugger_->publishFiles(document); }});
    projectWindows_ = std::make_unique<FrameProjectWindows>(*this);
    packaging_ = std::make_unique<FramePackaging>(*this);
    cppBuild_ = std::make_unique<FrameCppBuild>(*this);
}

TMDIFileApp::~TMDIFileApp()
{
    // CanClose may have removed the filter already; Qt ignores a second removal. It has to be gone
    // before helpKeys_ is destroyed, and the pointer is null when InitMainWindow did not run.
    if (helpKeys_) qApp->removeEventFilter(helpKeys_.get());
    // The documents go before the frame's widgets they report to, without questions: the frame
    // asked them when it closed.
    if (!frame_) return;
    for (TMovaltEditFile* document : documents()) document->setCloseAgreed(true);
    frame_->GetClientWindow()->closeAllSubWindows();
}

void TMDIFileApp::InitMainWindow()
{
    // The frame comes first: the debugger, the menu and the signal connections below all use it,
    // and trigger does nothing of its own while it is null.
    frame_ = std::make_unique<TMyOneFrame>(*commands_, new QMenuBar);
    debugger_ = std::make_unique<FrameDebugger>(*this, *frame_);
    connect(debugger_.get(), &FrameDebugger::stateChanged, this, &TMDIFileApp::scheduleUpdate);
    menu_ = new MainMenu(*commands_, *frame_->GetClientWindow(), this);
    connect(menu_, &MainMenu::recentFileChosen, this, [this](const QString& name) { openChosenFile(name.toStdString()); });
    frame_->setCloseQuestion([this] { return CanClose(); });
    connect(frame_.get(), &TMyOneFrame::commandSent, this, [this](int command) { trigger(static_cast<CommandId>(command)); });
    connect(frame_.get(), &TMyOneFrame::filesDropped, this, [this](const QStringList& paths) {
        for (const QString& path : paths) openChosenFile(path.toStdString());
    });
    // During a run the debugger is not told to follow the newly activated window, so clicking
    // around does not move it off the script being run. The status bar and the actions follow the
    // active window in either case.
    connect(frame_->GetClientWindow(), &QMdiArea::subWindowActivated, this, [this] {
        if (!debugger_->controller().isRunning()) debugger_->followActiveDocument();
        updateStatus();
        scheduleUpdate();
    });

    // Reading comes before the steps below, which take the font, the frame's placement and the
    // writable flag from settings_.
    readSettings(settings_);
    debugger_->panes().setMessageFont(editorFont(settings_.options));
    // The C++ paths start from the program folder's SDK until a project names a tool root.
    cppBuild_->toolRootChanged();
    if (settings_.placement) {
        const FramePlacement& place = *settings_.placement;
        frame_->setGeometry(place.x, place.y, place.width, place.height);
    } else {
        frame_->resize(1000, 720);
    }
    // The recent files live in the settings file: none from a file that was not read.
    if (settings_.writable) recent_.read(platform::IniFile(settings_.settingsPath));
    // The command texts get their language before the menu is built from those commands;
    // setLanguage keeps the same order when the user changes it.
    commands_->setLanguage(_get_lang());
    frame_->SetMenu(menu_->build(_get_lang()));
    menu_->setRecentFiles(recent_.entries());
    frame_->setWindowIcon(QIcon(QStringLiteral(":/commands/101.bmp")));

    // One find dialog serves the whole session, so the last search text is still there when
    // FindNext comes from a menu or key with the dialog closed.
    finder_ = new FindReplaceDialog(frame_.get());
    connect(finder_, &FindReplaceDialog::findNext, this, &TMDIFileApp::findNext);
    connect(finder_, &FindReplaceDialog::replaceOne, this, [this] { replace(false); });
    connect(finder_, &FindReplaceDialog::replaceAll, this, [this] { replace(true); });

    helpKeys_ = std::make_unique<HelpKeyFilter>([this] { openHelp(); });
    // Installed on the application object, the filter sees the events of dialogs and menus too,
    // not just those of the frame.
    qApp->installEventFilter(helpKeys_.get());
    // Called directly rather than scheduled, so the frame first appears with its commands already
    // enabled and ticked as they should be.
    updateActions();
}

void TMDIFileApp::show()
{
    if (settings_.zoomed)
        frame_->showMaximized();
    else
        frame_->show();
    // The sizes of docks hold once the window has been laid out, which is after it is shown and
    // the event loop turns. The tip dialog blocks here, so firstIdle opens the project and the
    // files after the user has closed it.
    QTimer::singleShot(0, this, [this] {
        TMyDockableControlBar* panel = frame_->sidePanel();
        frame_->resizeDocks({panel}, {panel->widthForTree(settings_.sidePanelWidth)}, Qt::Horizontal);
        panel->setListHeight(settings_.listHeight);
        if (TipsFile(settings_.tipsPath).showAtStartup()) showTipOfTheDay();
        firstIdle();
    });
}

void TMDIFileApp::firstIdle()
{
    // The start-up steps run once; started_ is set when they are through, and a later call returns
    // here.
    if (started_) return;
    if (!settings_.readProblem.empty())
        platform::ui().messageBox(settings_.readProblem, "Movalt", platform::mb::Ok | platform::mb::IconWarning, nullptr);
    // When the command line named nothing to act on, the settings file itself is loaded as the
    // project, provided it is writable. A named file or project takes the place of that default.
    if (ProcessCommandLine() == 0 && settings_.writable) LoadProject(settings_.settingsPath.string());
    // This follows the command line because that is where noRun is decided.
    debugger_->controller().setRestricted(settings_.options.noRun);
    // Language 1 is English. Going through the command rebuilds the menu and renames the windows
    // that the steps above have opened.
    if (_get_lang() == 1) trigger(C::English);
    if (settings_.options.loadExtensionsAtStart) LoadExtensionsNow();
    started_ = true;
}

int TMDIFileApp::ProcessCommandLine()
{
    // Whatever value noRun had is dropped, so that at this point just the steps of this command
    // line can turn it on.
    settings_.options.noRun = false;
    const CommandLinePlan plan = planCommandLine(arguments_);
    for (const CommandLineStep& step : plan.steps) {
        switch (step.kind) {
        case CommandLineStep::Kind::LoadProject: LoadProject(step.name); break;
        case CommandLineStep::Kind::OpenDocument: OpenDocument(step.name, false, true); break;
        case CommandLineStep::Kind::NoRun: settings_.options.noRun = true; break;
        case CommandLineStep::Kind::AutoRun:
            // This just sets a flag. The next OpenDocument takes it and starts the run, so the
            // step works on a document opened after it in the plan.
            settings_.autoRun = true;
            frame_->showMinimized();
            break;
        case CommandLineStep::Kind::NewScript:
            settings_.options.noRun = true;
            newDocument(DocumentKind::Script);
            break;
        }
    }
    // firstIdle reads 0 as leave to load the default project.
    return plan.actedOn ? 1 : 0;
}

void TMDIFileApp::CmOpenForwarded(const QStringList& arguments)
{
    // A start without arguments hands over nothing to act on, not even a raise.
    if (arguments.isEmpty()) return;
    frame_->bringToFront();
    std::vector<std::string> words;
    for (const QString& argument : arguments) words.push_back(argument.toStdString());
    // Only documents and projects are taken from a forwarded start. Steps such as NoRun, AutoRun
    // or NewScript are passed over, so a second start does not change how this session runs
    // scripts.
    for (const CommandLineStep& step : planCommandLine(words, true).steps) {
        if (step.kind == CommandLineStep::Kind::OpenDocument) OpenDocument(step.name, false, true);
        if (step.kind == CommandLineStep::Kind::LoadProject) LoadProject(step.name);
    }
}

void TMDIFileApp::openChosenFile(const std::string& name)
{
    // The tests go from the special to the general: a package is imported, a project is loaded,
    // and whatever is left is opened as a document.
    if (_IsMovaltExe(name.c_str())) {
        packaging_->importPackage(name);
        return;
    }
    if (isProjectFile(name)) {
        LoadProject(name);
        // LoadProject does not touch the recent files, so the project is added here; OpenDocument
        // adds its own files when told to.
        rememberRecent(name);
        return;
    }
    OpenDocument(name, false, true);
}

void TMDIFileApp::LoadProject(const std::string& path)
{
    // The options and windows are changed in place. An empty string means success; any other text
    // is shown to the user, and the actions are brought up to date in both cases.
    const std::string error = loadProject(path, settings_.options, *projectWindows_);
    if (!error.empty())
        platform::ui().messageBox(error, "Movalt", platform::mb::Ok | platform::mb::IconError, nullptr);
    scheduleUpdate();
}

TMovaltEditFile* TMDIFileApp::addDocumentWindow(const std::function<void(TMovaltEditFile&)>& fill)
{
    auto* window = new TMovaltEditFile(*services_);
    // The active window is noted before the new one exists, since its maximised state decides
    // below how the new one is shown.
    QMdiSubWindow* active = frame_->GetClientWindow()->activeSubWindow();
    auto* child = new toolkit::TBmpMenuMDIChild(*frame_->GetClientWindow(), QString(), window);
    child->setWindowIcon(toolkit::commandIcon(static_cast<uint32_t>(C::NewScript)));
    connect(window, &TMovaltEditFile::statusChanged, this, [this] {
        updateStatus();
        scheduleUpdate();
    });
    // Watching starts before the document is filled, so the debugger is already attached while the
    // content arrives.
    debugger_->watch(*window);
    fill(*window);
    if (active && active->isMaximized()) {
        child->showMaximized();
    } else {
        QMdiArea& client = *frame_->GetClientWindow();
        const QSize area = client.viewport()->size();
        // Three quarters of the client, at least 320 by 200, but not larger than the client. A
        // client 1000 wide gives 750; one 400 wide gives 300, raised to 320; one 300 wide gives
        // 225, raised to 320 and cut back to 300. The inner 1 keeps the size positive when the
        // client has no area yet.
        const QSize size(std::min(std::max(area.width() * 3 / 4, 320), std::max(area.width(), 1)),
                         std::min(std::max(area.height() * 3 / 4, 200), std::max(area.height(), 1)));
        child->setGeometry(QRect(cascadedPlace(client, size), size));
        child->show();
    }
    window->setFocus();
    // Listeners are told last, when the document has its content and its window is visible and
    // focused.
    emit documentOpened(window);
    return window;
}

TMovaltEditFile* TMDIFileApp::OpenDocument(const std::string& given, bool imported, bool addToRecent)
{
    const std::string unquoted = platform::unquotedPath(given);
    // An empty name is the one case in which this returns null.
    if (unquoted.empty()) return nullptr;
    std::error_code error;
    // The error code form does not throw; if no absolute path can be made, the name is used as
    // given. From the folder /work, "a/../b.kzs" becomes "/work/b.kzs", so that spelling finds the
    // same window as the plain name.
    std::filesystem::path file = std::filesystem::absolute(unquoted, error);
    if (error) file = unquoted;
    file = file.lexically_normal();

    // One file has one window: opening it again brings that window up, with its edits.
    TMovaltEditFile* window = imported ? nullptr : documentShowing(file);
    if (window)
        activate(*window);
    else
        window = addDocumentWindow([&](TMovaltEditFile& document) { document.Read(file); });
    if (!imported && addToRecent) rememberRecent(file.string());
    // An opened script shows the functions, unless the tree lists errors that the user is going
    // through (the error's file being opened now).
    if (!imported && window->document().kind() == DocumentKind::Script && !debugger_->controller().isRunning() &&
        debugger_->panel().infoTree().mode() != InfoTree::Mode::Errors)
        debugger_->showFunctions();
    if (imported) window->makeUntitled();
    // -x: the first document runs once the window has settled, its compile showing no results.
    if (settings_.autoRun) {
        // The flag is cleared before the timer is set, so a second file opened from the same
        // command line does not start another run.
        settings_.autoRun = false;
        QTimer::singleShot(0, this, [this] {
            // trigger does its work before it returns, which is why showing results can be
            // switched off and on around it.
            debugger_->controller().setShowResults(false);
            trigger(C::Run);
            debugger_->controller().setShowResults(true);
        });
    }
    return window;
}

TMovaltEditFile* TMDIFileApp::documentShowing(const std::filesystem::path& file) const
{
    // Names are compared as the file system compares them: a link or another spelling of the same
    // file finds its window, and two files whose names differ only in case keep one each.
    for (TMovaltEditFile* document : documents()) {
        if (!document->document().hasFileName()) continue;
        const std::filesystem::path& shown = document->document().fileName();
        std::error_code error;
        // The plain comparison comes first because it also matches a file that is not on disk;
        // there equivalent reports an error and yields false.
        if (shown == file || std::filesystem::equivalent(shown, file, error)) return document;
    }
    return nullptr;
}

void TMDIFileApp::activate(TMovaltEditFile& document)
{
    auto* child = qobject_cast<QMdiSubWindow*>(document.parentWidget());
    if (!child) return;
    // Only a minimised window is restored; calling showNormal on a maximised one would shrink it.
    if (child->isMinimized()) child->showNormal();
    frame_->GetClientWindow()->setActiveSubWindow(child);
    document.setFocus();
}

TMovaltEditFile* TMDIFileApp::openUntitled(ScriptDocument document)
{
    return addDocumentWindow([&](TMovaltEditFile& window) { window.adopt(std::move(document)); });
}

void TMDIFileApp::newDocument(DocumentKind kind)
{
    addDocumentWindow([&](TMovaltEditFile& document) { document.startNew(kind); });
}

void TMDIFileApp::openChosenFiles()
{
    platform::FileChoice choice;
    choice.kind = platform::FileChoice::Kind::OpenFiles;
    choice.filter = engine::message(engine::Message::ScriptFilter);
    choice.defaultExtension = "kzs";
    // The title is the menu text without its mnemonic mark, "&Open" becoming "Open", kept within
    // 260 by boundedText.
    choice.title = platform::boundedText(commandText(C::Open, _get_lang()).remove(QLatin1Char('&')).toStdString(), 260);
    if (!platform::ui().chooseFiles(choice, nullptr)) return;
    for (const std::string& file : choice.chosen) OpenDocument(file, false, true);
}

// trigger calls this before it judges Make or Run, so that the enabling test looks at the
// project's target rather than at whichever window was in front.
void TMDIFileApp::focusProjectTarget()
{
    const std::string& master = settings_.options.masterFile;
    // Finding the target can open the Master's window. Comparing the number of documents before
    // and after shows whether it did, so a Master that was already open is not added again.
    const size_t before = documents().size();
    const std::string caption = buildTargetCaption(settings_.options, *projectWindows_);
    // A Master opened for the build is a file the user works on: it joins the recent files.
    if (!master.empty() && documents().size() > before) rememberRecent(caption);
    // An empty caption means there is no project target; the active window then stays in front and
    // is the one the debugger follows.
    if (!caption.empty()) projectWindows_->activate(caption);
    debugger_->followActiveDocument();
}

void TMDIFileApp::rememberRecent(const std::string& name)
{
    recent_.add(name);
    menu_->setRecentFiles(recent_.entries());
}

TMovaltEditFile* TMDIFileApp::activeDocument() const
{
    // The current window stays known while another program has the focus.
    QMdiSubWindow* current = frame_ ? frame_->GetClientWindow()->currentSubWindow() : nullptr;
    return current ? qobject_cast<TMovaltEditFile*>(current->widget()) : nullptr;
}

// The result is a snapshot, so callers may open or close windows without disturbing the list they
// are walking. Subwindows holding another kind of widget are left out. The frame must exist.
std::vector<TMovaltEditFile*> TMDIFileApp::documents() const
{
    std::vector<TMovaltEditFile*> found;
    for (QMdiSubWindow* window : frame_->GetClientWindow()->subWindowList())
        if (auto* document = qobject_cast<TMovaltEditFile*>(window->widget())) found.push_back(document);
    return found;
}

// The last resort of isEnabled, for commands that no other part handles. A command added to the
// switch in trigger needs an entry here as well: with the default false it would be refused before
// reaching that switch.
bool TMDIFileApp::runsHere(CommandId id) const
{
    switch (id) {
    case C::NewScript: case C::NewCpp: case C::Open: case C::Exit: case C::French: case C::English:
    case C::HintMode: case C::ToolBarPosition: case C::StatusBar: case C::ToolBar: case C::Cascade: case C::Tile:
    case C::TileHorizontal: case C::ArrangeIcons: case C::CloseAll: case C::TipOfTheDay: case C::About:
    case C::OpenProject: case C::SaveProject: case C::SaveProjectAs: case C::ProjectParameters:
    case C::CompilerOptions: case C::NewExtension: case C::SaveAll: case C::AddFilesToMaster:
        return true;
    case C::LoadExtensionsNow:
        // Loading is offered while no extension is loaded; LoadExtensionsNow tests the same count
        // again because it is also called directly.
        return _GetExtensionNumber() == 0 && !debugger_->controller().isRunning();
    case C::ActiveXInspector: case C::DebuggerOptions:
        return !debugger_->controller().isRunning();
    case C::FunctionDocumentation:
        // A negative index means no function has been looked up yet; 0 is a valid one.
        return help_.lastFunction() >= 0;
    case C::ShowExtensions: case C::DialogDesigner: case C::HelpIndex: case C::HelpContents: case C::UsingHelp:
        return true;
    case C::LoadExtensionsAtStart: case C::InstallExtension: case C::UninstallExtension:
        return !debugger_->controller().isRunning();
    case C::ListFunctions: case C::SidePanelDragged: case C::LayOutSidePanel:
        return true;
    case C::Find: case C::Replace: case C::FindNext:
        return activeDocument() != nullptr;
    default:
        return false;
    }
}

void TMDIFileApp::trigger(CommandId id)
{
    // The debugger sees the raw number before any enabling test, so what it takes here is not
    // subject to isEnabled.
    if (debugger_ && debugger_->handleEngineCommand(static_cast<int>(id))) {
        scheduleUpdate();
        return;
    }
    if (!frame_) return;
    // While a script or a build runs, the target is left alone: neither the project's Master nor
    // the active window is made the debugger's document.
    const bool idle = !debugger_->controller().isRunning() && !cppBuild_->isBuilding();
    if ((id == C::Make || id == C::Run) && idle)
        focusProjectTarget();
    else if (idle)
        debugger_->followActiveDocument();
    // A command that its state refuses does nothing, whichever way it came: a key, a menu, a
    // script's SendCommand, the command line.
    if (!isEnabled(id)) {
        refuse(id);
        return;
    }
    // The parts are asked in the same order as in isEnabled. The two must stay in step, or a
    // command known to two parts could be judged by one and run by the other.
    if (cppBuild_->handles(id)) {
        cppBuild_->run(id);
        scheduleUpdate();
        return;
    }
    if (debugger_->handles(id)) {
        debugger_->run(id);
        scheduleUpdate();
        return;
    }
    if (packaging_->handles(id)) {
        packaging_->run(id);
        scheduleUpdate();
        return;
    }
    if (TMovaltEditFile* document = activeDocument(); document && document->handles(id)) {
        document->run(id);
        scheduleUpdate();
        return;
    }
    QMdiArea& client = *frame_->GetClientWindow();
    switch (id) {
    case C::NewScript: newDocument(DocumentKind::Script); break;
    case C::NewCpp: newDocument(DocumentKind::Cpp); break;
    case C::Open: openChosenFiles(); break;
    case C::Exit: frame_->close(); break;
    case C::French: setLanguage(0); break;
    case C::English: setLanguage(1); break;
    // The hint mode goes back and forth between 1 and 2; updateActions ticks the menu entry for 2.
    case C::HintMode: frame_->toolBar()->setHintMode(frame_->toolBar()->hintMode() == 1 ? 2 : 1); break;
    // Three positions in a circle: 0, 1, 2 and back to 0.
    case C::ToolBarPosition: frame_->setToolBarPosition((frame_->toolBarPosition() + 1) % 3); break;
    case C::StatusBar: frame_->statusBar()->setVisible(!frame_->statusBar()->isVisible()); break;
    case C::ToolBar: frame_->toolBar()->setVisible(!frame_->toolBar()->isVisible()); break;
    case C::Cascade: client.cascadeSubWindows(); break;
    case C::Tile: tile(client, true); break;
    case C::TileHorizontal: tile(client, false); break;
    case C::ArrangeIcons: arrangeIcons(client); break;
    case C::AddFilesToMaster: addFilesToMaster(); break;
    case C::SidePanelDragged: frame_->sidePanel()->applyDrag(); break;
    case C::LayOutSidePanel: frame_->sidePanel()->layOut(); break;
    case C::CloseAll:
        settings_.options.currentProjectPath.clear();
        closeAllDocuments();
        frame_->setWindowTitle(QStringLiteral("Movalt"));
        break;
    case C::OpenProject: {
        std::string file;
        // A cancelled file dialog ends the test before anything is opened, and a project enters
        // the recent files only if opening it succeeded.
        if (platform::MyGetOpenFileName(file, engine::message(engine::Message::ProjectFilter), nullptr, nullptr, true, nullptr) &&
            openProjectCommand(file, settings_.options, *projectWindows_))
            rememberRecent(file);
        break;
    }
    case C::SaveProject: saveProject(false); break;
    case C::SaveProjectAs: saveProject(true); break;
    case C::ProjectParameters: showProjectParameters(); break;
    case C::CompilerOptions: showOptions(); break;
    case C::NewExtension: newExtension(); break;
    case C::SaveAll:
        // The command goes straight to the documents, not through trigger, which would reach just
        // the active one.
        for (TMovaltEditFile* document : documents()) document->run(C::SaveIfNeeded);
        break;
    case C::TipOfTheDay: showTipOfTheDay(); break;
    case C::About: showAbout(); break;
    case C::LoadExtensionsNow: LoadExtensionsNow(); break;
    case C::FunctionDocumentation: showFunctionDocumentation(help_.lastFunction(), debugger_->panes()); break;
    case C::ListFunctions: {
        OutEditFile& messages = debugger_->panes().ensureMessageWindow();
        messages.clear();
        for (const QString& name : registeredFunctionNames()) messages.appendLine(name);
        break;
    }
    case C::DebuggerOptions: ShowDebugOptions(); break;
    case C::ShowExtensions: debugger_->panel().infoTree().showExtensions(); break;
    case C::LoadExtensionsAtStart:
        settings_.options.loadExtensionsAtStart = !settings_.options.loadExtensionsAtStart;
        // The extensions are closed first because LoadExtensionsNow returns at once while their
        // count is not 0. The list is shown again after switching off too, when nothing is loaded.
        _CloseExtension(true);
        if (settings_.options.loadExtensionsAtStart) LoadExtensionsNow();
        trigger(C::ShowExtensions);
        break;
    case C::DialogDesigner: startDialogDesigner(); break;
    case C::HelpContents: openHelp(); break;
    case C::HelpIndex: help_.openIndex(settings_.options); break;
    case C::UsingHelp: help_.openPage("using-help.html", settings_.options); break;
    case C::InstallExtension: case C::UninstallExtension: {
        TExtensionDlg dialog(settings_.programFolder, id == C::InstallExtension, frame_.get());
        dialog.exec();
        break;
    }
    case C::ActiveXInspector: openServerBrowser(frame_.get(), [this] { trigger(C::PasteCode); }); break;
    case C::Find: openFinder(false); break;
    case C::Replace: openFinder(true); break;
    case C::FindNext:
        if (finder_->search().text.isEmpty())
            openFinder(false);
        else
            findNext();
        break;
    default: break;
    }
    scheduleUpdate();
}

// However many changes arrive before the event loop turns, one update follows: ten calls in a row
// set one timer.
void TMDIFileApp::scheduleUpdate()
{
    if (updatePending_) return;
    updatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        // The flag is cleared before the work, so a change made during the update can ask for
        // another pass instead of being lost.
        updatePending_ = false;
        updateActions();
    });
}

bool TMDIFileApp::isEnabled(CommandId id) const
{
    if (cppBuild_->handles(id)) return cppBuild_->isEnabled(id);
    // No script compile or run starts while a C++ build runs.
    if (debugger_->handles(id)) return debugger_->isEnabled(id) && !cppBuild_->isBuilding();
    if (packaging_->handles(id)) return packaging_->isEnabled(id);
    if (TMovaltEditFile* document = activeDocument(); document && document->handles(id)) return document->isEnabled(id);
    return runsHere(id);
}

// A refused run says why; other refused commands do nothing, as a greyed menu entry does.
void TMDIFileApp::refuse(CommandId id)
{
    switch (id) {
    case C::Run: case C::Step: case C::NextBreakpoint: case C::RunToCursor: case C::NextExpression:
    case C::Compile: case C::Make:
        break;
    default: return;
    }
    // A run or build in progress explains the refusal of these commands, so it is tested before
    // the start option.
    if (debugger_->controller().isRunning() || cppBuild_->isBuilding()) {
        platform::ui().messageBox(engine::message(engine::Message::StopDebuggingFirst),
                                  engine::message(engine::Message::StillRunning),
                                  platform::mb::Ok | platform::mb::IconInformation, nullptr);
        return;
    }
    // The start option is named just for commands that would run a script. Compile and Make do not
    // run one, and a missing target or a C++ document is refused without a message.
    const TMovaltEditFile* target = debugger_->targetWindow();
    if (settings_.options.noRun && target && target->document().kind() == DocumentKind::Script && id != C::Compile &&
        id != C::Make)
        platform::ui().messageBox(platform::inInterfaceLanguage({"Scripts are not run: Movalt was started with -r or -n.",
                                                                 "Les scripts ne sont pas lancés : Movalt a été démarré avec -r ou -n."}),
                                  "Movalt", platform::mb::Ok | platform::mb::IconInformation, nullptr);
}

void TMDIFileApp::updateActions()
{
    for (const auto& [id, action] : commands_->actions()) action->setEnabled(isEnabled(id));
    // isVisibleTo tells whether the bar would show if the frame did. InitMainWindow updates the
    // actions before the frame is shown, when isVisible would be false and the tick would be
    // missing.
    commands_->action(C::StatusBar)->setChecked(frame_->statusBar()->isVisibleTo(frame_.get()));
    commands_->action(C::ToolBar)->setChecked(frame_->toolBar()->isVisibleTo(frame_.get()));
    commands_->action(C::HintMode)->setChecked(frame_->toolBar()->hintMode() == 2);
    commands_->action(C::LoadExtensionsAtStart)->setChecked(settings_.options.loadExtensionsAtStart);
}

void TMDIFileApp::updateStatus()
{
    MainStatusBar* status = frame_->statusBarFields();
    TMovaltEditFile* document = activeDocument();
    status->setFieldText(MainStatusBar::lineField, document ? document->lineStatus() : QStringLiteral("Line"));
    status->setFieldText(MainStatusBar::modifiedField, document ? document->modifiedStatus() : QString());
    status->setOvertype(document && document->editor()->overwriteMode());
}

void TMDIFileApp::setLanguage(int language)
{
    // The language is switched before anything is rebuilt, so that titles and texts fetched below
    // come out in the new one.
    _set_lang(language);
    debugger_->panel().debugList().updateTitle();
    commands_->setLanguage(language);
    frame_->SetMenu(menu_->build(language));
    // Qt replaces "[*]" in a window title with the modified mark, or with nothing when the
    // document is unmodified.
    for (TMovaltEditFile* document : documents()) document->setWindowTitle(document->displayName() + "[*]");
    updateStatus();
    updateActions();
}

// The designer runs on its own; the user is told only when it cannot start.
void TMDIFileApp::startDialogDesigner()
{
    const std::filesystem::path program = settings_.programFolder / "plinth";
    std::error_code error;
    std::optional<engine::Message> problem;
    // The error code form yields false for a missing or unreadable path instead of throwing. A
    // program that exists but cannot be started gets the second message.
    if (!std::filesystem::is_regular_file(program, error))
        problem = engine::Message::DesignerNotFound;
    else if (!QProcess::startDetached(QString::fromStdString(program.string()), {}))
        problem = engine::Message::BadFileFormat;
    if (problem)
        platform::ui().messageBox(engine::message(*problem), engine::message(engine::Message::Error),
                                  platform::mb::Ok | platform::mb::IconWarning, nullptr);
}

void TMDIFileApp::showTipOfTheDay()
{
    TTipOfTheDayDialog dialog(settings_.tipsPath, frame_.get());
    dialog.exec();
}

void TMDIFileApp::showAbout()
{
    toolkit::TAboutDialog dialog({103, {"About Movalt", "A propos de Movalt"}, 103,
                                  QString::asprintf("%s %d.%d.%d", "Movalt", 4, 6, 0)},
                                 frame_.get());
    dialog.exec();
}

// F1 outside the text of a script, in a dialog or in a menu: the contents of the help.
void TMDIFileApp::openHelp()
{
    help_.openContents(settings_.options);
}

void TMDIFileApp::saveProject(bool askForName)
{
    saveProjectCommand(settings_.options, *projectWindows_, askForName);
}

void TMDIFileApp::showOptions()
{
    OptionsDialog dialog(settings_.options, frame_.get());
    // After a cancel neither the open editors nor the tool paths are refreshed.
    if (dialog.exec() != QDialog::Accepted) return;
    applyEditorFont();
    if (dialog.toolRootChanged()) cppBuild_->toolRootChanged();
}

void TMDIFileApp::showProjectParameters()
{
    ProjectDialog dialog(settings_.options, projectWindows_->captions(), [this] { trigger(C::AddFilesToMaster); },
                         frame_.get());
    dialog.exec();
}

// A new C++ extension module from the SDK's template, in a document window of its own.
void TMDIFileApp::newExtension()
{
    std::optional<NewExtension> made = newExtensionFromTemplate(settings_.programFolder, settings_.options);
    if (!made) return;
    // The name is copied before the document is moved into its window, after which made->document
    // can no longer be relied on for it.
    const std::filesystem::path file = made->document.fileName();
    addDocumentWindow([&](TMovaltEditFile& document) {
        document.adopt(std::move(made->document));
        document.packageFiles().files = made->addedFiles;
    });
    if (!file.empty()) rememberRecent(file.string());
    if (made->saveProject) saveProject(false);
}

// The Master file's window (opened when it is not) shows its add-files dialog.
void TMDIFileApp::addFilesToMaster()
{
    const std::string& master = settings_.options.masterFile;
    // The lookup runs again after the Master has been opened, so the caption used is the one its
    // window really has. Case is ignored in the comparison, and an empty result means no such
    // window.
    const auto masterWindow = [&] {
        for (const std::string& caption : projectWindows_->captions())
            if (platform::equalsNoCase(caption, master)) return caption;
        return std::string();
    };
    if (master.empty()) return;
    std::string caption = masterWindow();
    std::error_code error;
    if (caption.empty() && std::filesystem::is_regular_file(master, error)) {
        OpenDocument(master, false, true);
        caption = masterWindow();
    }
    if (caption.empty()) return;
    // The Master's window must be in front first, since AddFiles is sent as an ordinary command
    // and takes effect on the active document.
    projectWindows_->activate(caption);
    trigger(C::AddFiles);
}

void TMDIFileApp::applyEditorFont()
{
    for (TMovaltEditFile* document : documents()) document->applyEditorFont();
    debugger_->panes().setMessageFont(editorFont(settings_.options));
}

void TMDIFileApp::openFinder(bool replace)
{
    TMovaltEditFile* document = activeDocument();
    const QString selection = document ? document->editor()->selectedText() : QString();
    // A selection within one line is offered as the search text; one that spans lines is passed on
    // as empty text.
    finder_->open(replace, selection.contains(QLatin1Char('\n')) ? QString() : selection);
}

bool TMDIFileApp::findNext()
{
    TMovaltEditFile* document = activeDocument();
    const TextSearch search = finder_->search();
    // Without a document or a search text this fails silently; the message below is for a search
    // that was made and found nothing.
    if (!document || search.text.isEmpty()) return false;
    if (document->editor()->find(search.text, search.caseSensitive, search.wholeWord)) return true;
    const std::string text = std::string(platform::inInterfaceLanguage({"Cannot find \"", "Impossible de trouver \""})) +
                             search.text.toStdString() + "\".";
    platform::ui().messageBox(text, "Movalt", platform::mb::Ok | platform::mb::IconInformation, nullptr);
    return false;
}

void TMDIFileApp::replace(bool all)
{
    TMovaltEditFile* document = activeDocument();
    const TextSearch search = finder_->search();
    if (!document || search.text.isEmpty()) return;
    ScriptEditor& editor = *document->editor();
    if (!all) {
        editor.replaceAndFind(search.text, search.replacement, search.caseSensitive, search.wholeWord);
        return;
    }
    const int count = editor.replaceAll(search.text, search.replacement, search.caseSensitive, search.wholeWord);
    // The number of replacements stays in the status bar for 5000 milliseconds, five seconds, so
    // no dialog has to be dismissed.
    frame_->statusBar()->showMessage(
        toolkit::uiText({"%1 replaced", "%1 remplac\u00e9(s)"}).arg(count), 5000);
}

void TMDIFileApp::LoadExtensionsNow()
{
    if (_GetExtensionNumber() != 0) return;
    loadExtensionFolder(extensionFolder(settings_.programFolder));
    trigger(C::ShowExtensions);
}

// Asks the documents before any of them closes, so closing is all or nothing. If the second of
// three refuses, the agreement of the first is withdrawn and all three stay open. The agreement
// recorded here is what lets closeAllSubWindows proceed without asking again.
bool TMDIFileApp::documentsAgreeToClose()
{
    const std::vector<TMovaltEditFile*> open = documents();
    for (TMovaltEditFile* document : open) {
        if (!document->CanClose()) {
            for (TMovaltEditFile* asked : open) asked->setCloseAgreed(false);
            return false;
        }
        document->setCloseAgreed(true);
    }
    return true;
}

bool TMDIFileApp::closeAllDocuments()
{
    if (!documentsAgreeToClose()) return false;
    frame_->GetClientWindow()->closeAllSubWindows();
    return true;
}

bool TMDIFileApp::CanClose()
{
    // The engine's run is on this thread's stack: it ends first, then the user closes again. A
    // build ends the same way.
    if (debugger_->controller().isRunning() || cppBuild_->isBuilding()) {
        // Both are just asked to stop and the close is refused: tearing down the frame now would
        // destroy objects that the calls further up the stack still use.
        debugger_->controller().requestStop();
        cppBuild_->stop();
        return false;
    }
    // Saving and shutting down wait for this answer, because a refusal must leave the session
    // fully working.
    if (!documentsAgreeToClose()) return false;
    SaveSettingsAndProject();
    CloseData();
    // From here on the help key no longer calls back into an application that is going away.
    qApp->removeEventFilter(helpKeys_.get());
    return true;
}

void TMDIFileApp::captureFrameState()
{
    settings_.zoomed = frame_->isMaximized();
    // normalGeometry is the size the frame returns to from a maximised state. A frame of 1000 by
    // 720 that is now maximised is saved as zoomed with 1000 by 720, not with the screen's size;
    // when Qt has no valid value, the current geometry serves.
    const QRect normal = frame_->normalGeometry().isValid() ? frame_->normalGeometry() : frame_->geometry();
    settings_.placement = FramePlacement{normal.x(), normal.y(), normal.width(), normal.height()};
    settings_.sidePanelWidth = frame_->sidePanel()->treeWidth();
    settings_.listHeight = frame_->sidePanel()->listHeight();
}

void TMDIFileApp::SaveSettingsAndProject()
{
    // A settings file marked as not writable is left untouched, and the project is not saved on
    // this path either.
    if (!settings_.writable) return;
    captureFrameState();
    bool written = writeSettings(settings_, settings_.settingsPath);
    if (written) {
        // The file is opened after writeSettings has finished, so the recent files are added to
        // the new content; a copy read earlier would put the old settings back when saved. written
        // stays true only if both writes succeed.
        platform::IniFile file(settings_.settingsPath);
        recent_.write(file);
        written = file.save();
    }
    // The project's keys go to its own file, or into the settings file that serves as the project.
    const std::filesystem::path project = settings_.options.currentProjectPath;
    const bool ownProject = isProjectFile(project.string());
    // A project with its own file is saved even if the settings could not be written. Without one
    // the project would go into the settings file that has just failed, so it is not tried and the
    // message at the end covers the loss.
    if (written || ownProject) {
        const std::string error =
            ide::saveProject(ownProject ? project : settings_.settingsPath, settings_.options, *projectWindows_);
        if (!error.empty())
            platform::ui().messageBox(error, "Movalt", platform::mb::Ok | platform::mb::IconWarning, nullptr);
    }
    if (!written)
        platform::ui().messageBox("Unable to write the settings file " + settings_.settingsPath.string() +
                                      ": the options and recent files of this session are not kept.",
                                  "Movalt", platform::mb::Ok | platform::mb::IconWarning, nullptr);
}

}  // namespace movalt::ide
