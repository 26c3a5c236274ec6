/*
 * Builds the main window around one QAction per command, which the menus, the toolbars and the
 * shortcuts share. A triggered action goes to trigger, which runs it here or passes it to the
 * active document window. Signals from the document windows come back the other way and refresh
 * the tree, the status text and the action states. The settings are held in settings_ while the
 * designer runs and are written when the frame closes, after the document windows have gone; the
 * recent files are written at each change.
 */
#include "designer/app/plinth_frame.h"

#include "designer/app/command_texts.h"
#include "designer/app/control_pictures.h"
#include "designer/app/info_window.h"
#include "designer/app/my_mdi_client.h"
#include "designer/app/property_link.h"
#include "designer/core/pnk_file.h"
#include "designer/window/my_mdi_child.h"
#include "platform/file_dialogs.h"
#include "platform/ini_file.h"
#include "platform/language.h"
#include "toolkit/about_dialog.h"
#include "toolkit/command_action.h"
#include "toolkit/command_pictures.h"
#include "toolkit/help_window.h"
#include "toolkit/ui_text.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

// The pictures are linked in from a static library, whose resources register only when asked.
static void registerPictures()
{
    // Q_INIT_RESOURCE declares a function where it is used, so it has to stand outside every
    // namespace; inside movalt::designer the name would not link.
    Q_INIT_RESOURCE(plinth);
}

namespace movalt::designer {

namespace {

// Five files, in the section [Recent File List] of their own file.
constexpr size_t kRecentFiles = 5;
constexpr const char* kRecentSection = "Recent File List";

constexpr int32_t id(CommandId command) { return static_cast<int32_t>(command); }

// The commands the application itself runs; the others belong to the active document window.
bool isApplicationCommand(CommandId command)
{
    // updateActions relies on this list: a command trigger runs itself but that is missing here
    // takes its state from the active document window, and so is disabled when there is none.
    switch (command) {
    case CommandId::New:
    case CommandId::Open:
    case CommandId::CloseAll:
    case CommandId::Quit:
    case CommandId::French:
    case CommandId::English:
    case CommandId::About:
    case CommandId::Help:
    case CommandId::HelpIndex: return true;
    default: return false;
    }
}

// Collects the commands that get an action, each once, from the toolbars and the menus. A 0 in a
// layout is a separator and is left out.
std::vector<CommandId> allCommands()
{
    std::vector<CommandId> commands;
    for (const auto& bar : {fileBar(), toolsBar(), arrangementBar()})
        for (int32_t command : bar)
            if (command != 0) commands.push_back(static_cast<CommandId>(command));
    for (const MenuLayout& menu : menuLayout(Language::English))
        for (int32_t command : menu.commands)
            if (command != 0) commands.push_back(static_cast<CommandId>(command));
    // Only the English menus are walked above, so the command English is added by hand; if it is
    // there already, the duplicate goes below.
    commands.push_back(CommandId::English);
    // unique drops only neighbours that are equal, hence the sort first.
    std::sort(commands.begin(), commands.end());
    commands.erase(std::unique(commands.begin(), commands.end()), commands.end());
    return commands;
}

}  // namespace

// The members are initialised in the order of their declaration: runs_ comes before
// programFolder_, so it copies the folder before the move takes it.
TPlinthFrame::TPlinthFrame(PlinthSettings settings, PlinthFiles files, ProgramLauncher& launcher,
                         std::filesystem::path programFolder)
    : TBmpMenuDecoratedMDIFrame(kProductName, new QMenuBar, new TMyMDIClient),
      settings_(std::move(settings)),
      files_(std::move(files)),
      recent_(kRecentSection, kRecentFiles),
      runs_(launcher, programFolder),
      programFolder_(std::move(programFolder)),
      tree_(new TInfoWindow),
      status_(new QLabel)
{
    // Has to come before the first picture is asked for, on the next line.
    registerPictures();
    setWindowIcon(controlPicture(kDialog));
    setAcceptDrops(true);
    recent_.read(platform::IniFile(files_.recentFiles));
    platform::setInterfaceLanguage(settings_.language);
    client()->placement = settings_.dialog;
    client()->onWindowMade = [this](TMyMDIChild& window) { windowMade(window); };
    connect(client(), &QMdiArea::subWindowActivated, this, &TPlinthFrame::activeWindowChanged);

    // The actions come first, because the menus and toolbars look them up and action() gives null
    // for a command that has none.
    makeActions();
    toolkit::followLanguage(this, [this] { showTexts(); });
    makeToolBars();

    status_->setObjectName("ctl-102");
    status_->setFrameShape(QFrame::Panel);
    status_->setFrameShadow(QFrame::Sunken);
    status_->setMinimumWidth(status_->fontMetrics().averageCharWidth() * 50);
    statusBar()->addWidget(status_);

    auto* dock = new QDockWidget(this);
    dock->setObjectName("control-tree");
    dock->setWidget(tree_);
    // DockWidgetClosable is left out, so the user can move or float the tree but not close it.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    tree_->setMinimumWidth(250);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    connect(tree_, &TInfoWindow::chosen, this, &TPlinthFrame::treeChosen);

    // Without a saved place the window takes four fifths of the free screen each way: 1920 x 1080
    // gives 1536 x 864.
    if (settings_.mainWindow) {
        setGeometry(settings_.mainWindow->x, settings_.mainWindow->y, settings_.mainWindow->w, settings_.mainWindow->h);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(screen->availableSize() * 4 / 5);
    }
    updateActions();
}

// Disconnecting by receiver also removes the lambda connections, since they were made with this
// frame as their context.
TPlinthFrame::~TPlinthFrame()
{
    // The windows go after this frame's own members: nothing they signal while going may reach it.
    for (QMdiSubWindow* window : client()->subWindowList()) window->disconnect(this);
    client()->disconnect(this);
}

// The cast holds because the constructor hands a TMyMDIClient to the base class.
TMyMDIClient* TPlinthFrame::client() const { return static_cast<TMyMDIClient*>(GetClientWindow()); }

QAction* TPlinthFrame::action(CommandId command) const
{
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

void TPlinthFrame::makeActions()
{
    auto* tools = new QActionGroup(this);
    tools->setExclusive(true);
    for (CommandId command : allCommands()) {
        auto* action = new QAction(this);
        toolkit::setCommandId(action, id(command));
        action->setIcon(toolkit::commandIcon(static_cast<uint32_t>(id(command))));
        // Commands with a tool are checkable and share the exclusive group, so choosing one
        // unchecks the one before.
        if (toolOf(command).type >= 0) {
            action->setCheckable(true);
            tools->addAction(action);
        }
        connect(action, &QAction::triggered, this, [this, command] { trigger(command); });
        actions_[command] = action;
    }
    // These four are used without a null check, so each has to stay in one of the layouts
    // allCommands walks.
    action(CommandId::New)->setShortcut(QKeySequence::New);
    action(CommandId::Open)->setShortcut(QKeySequence::Open);
    action(CommandId::Save)->setShortcut(QKeySequence::Save);
    action(CommandId::Quit)->setShortcut(QKeySequence::Quit);
}

void TPlinthFrame::showTexts()
{
    // The actions belong to the frame and not to the menu bar, so they outlast each bar and only
    // need new texts.
    for (auto& [command, action] : actions_) action->setText(commandText(command));
    // The two languages' menus differ in more than their texts: the bar is made anew.
    SetMenu(makeMenuBar());
}

QMenuBar* TPlinthFrame::makeMenuBar()
{
    auto* bar = new QMenuBar;
    for (const MenuLayout& layout : menuLayout(platform::interfaceLanguage())) {
        QMenu* menu = bar->addMenu(toolkit::uiText(layout.title));
        for (int32_t command : layout.commands) {
            if (command == 0) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(action(static_cast<CommandId>(command)));
            // The file menu is known by its Quit entry, as its title changes with the language.
            if (command == id(CommandId::Quit)) fileMenu_ = menu;
        }
    }
    // The recent files come before Quit.
    showRecentFiles();
    return bar;
}

void TPlinthFrame::showRecentFiles()
{
    // fileMenu_ is a QPointer: it is null before the first menu bar and becomes null again if its
    // menu is deleted.
    if (!fileMenu_) return;
    recentEntries_.show(*fileMenu_, action(CommandId::Quit), recent_.entries(),
                        [this](const std::string& file) { openFile(file, true); });
}

void TPlinthFrame::rememberRecent(const std::string& path)
{
    // The list is written out at once, so it does not depend on the frame being closed normally,
    // as the settings do.
    recent_.add(path);
    platform::IniFile ini(files_.recentFiles);
    recent_.write(ini);
    ini.save();
    showRecentFiles();
}

void TPlinthFrame::makeToolBars()
{
    const auto bar = [this](const char* name, const std::vector<int32_t>& commands, Qt::ToolBarArea area) {
        auto* toolBar = new QToolBar(name, this);
        toolBar->setObjectName(name);
        toolBar->setIconSize(QSize(20, 20));
        for (int32_t command : commands) {
            if (command == 0)
                toolBar->addSeparator();
            else
                toolBar->addAction(action(static_cast<CommandId>(command)));
        }
        addToolBar(area, toolBar);
    };
    bar("file-bar", fileBar(), Qt::TopToolBarArea);
    bar("tools-bar", toolsBar(), Qt::TopToolBarArea);
    bar("arrangement-bar", arrangementBar(), Qt::BottomToolBarArea);
}

// Application and tree commands are run here and return; what falls through the switch is offered
// to the active document window.
void TPlinthFrame::trigger(CommandId command)
{
    switch (command) {
    case CommandId::New: client()->newDocument(); return;
    case CommandId::Open: {
        std::string file;
        if (platform::MyGetOpenFileName(file, kDialogFileFilter, nullptr, nullptr, true, nullptr)) openFile(file, true);
        return;
    }
    case CommandId::CloseAll: client()->closeAllSubWindows(); return;
    case CommandId::Quit: close(); return;
    case CommandId::French: setLanguage(Language::French); return;
    case CommandId::English: setLanguage(Language::English); return;
    case CommandId::About: showAbout(); return;
    case CommandId::Help: showHelp(false); return;
    case CommandId::HelpIndex: showHelp(true); return;
    case CommandId::TreeSelect: treeChosen(false); return;
    case CommandId::TreeProperties: treeChosen(true); return;
    default: break;
    }
    // Qt has already toggled a checkable action by the time it triggers. When no window takes the
    // command, updateActions puts the check mark back.
    if (TMyMDIChild* window = client()->activeDocument(); window && window->handles(command)) window->run(command);
    else updateActions();
}

bool TPlinthFrame::openFile(const std::string& path, bool record)
{
    TMyMDIChild* window = client()->openDocument(path);
    if (!window) return false;
    // The path recorded is the one the document holds after reading, not the argument.
    if (record && window->document().path) rememberRecent(*window->document().path);
    return true;
}

void TPlinthFrame::receiveHandOver(const QString& text)
{
    // A later start without a file arrives as an empty text and leaves this window as it is.
    if (text.isEmpty()) return;
    // Raising and activating do not restore a minimised window, so that is done first.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    openFile(text.toStdString(), true);
}

void TPlinthFrame::openAtFirstIdle(const std::string& path)
{
    // A timer of 0 fires only once the event loop runs, and main calls this before exec. With the
    // frame as context, it is dropped if the frame goes first.
    QTimer::singleShot(0, this, [this, path] { openFile(path, true); });
}

void TPlinthFrame::showAbout()
{
    toolkit::TAboutDialog({5, {"About", "A Propos"}, 111, kProductName}, this).exec();
}

void TPlinthFrame::showHelp(bool index)
{
    toolkit::HelpWindow* book =
        help_.book(toolkit::helpBookContents(programFolder_), toolkit::englishInterface(), nullptr);
    if (!book) return;
    if (index)
        book->showIndex({});
    else
        book->showContents();
}

void TPlinthFrame::setLanguage(Language language)
{
    // Kept for closeEvent to save; the call below is what changes the texts now.
    settings_.language = language;
    // Every window follows, this one too.
    platform::setInterfaceLanguage(language);
}

void TPlinthFrame::windowMade(TMyMDIChild& window)
{
    new PropertyLink(window);
    window.setWindowIcon(controlPicture(kDialog));
    connect(&window, &TMyMDIChild::stateChanged, this, &TPlinthFrame::scheduleUpdate);
    connect(&window, &TMyMDIChild::controlsChanged, this, [this, &window] {
        // Forced, because an edit can leave the library name and the number of controls as they
        // were, and refresh would then skip it. A window in the background leaves the tree alone.
        if (client()->activeDocument() == &window) tree_->refresh(window.document(), true);
        status_->setText(QString::fromStdString(window.document().dialog.libraryName));
    });
    connect(&window, &TMyMDIChild::libraryRunRequested, this,
            [this, &window](CommandId command) { runs_.run(window, command); });
    connect(&window, &TMyMDIChild::closing, this, [this](DesignRect placement) {
        // settings_ carries the place to the next start, the client to the next window of this
        // run.
        settings_.dialog = placement;
        client()->placement = placement;
    });
}

void TPlinthFrame::activeWindowChanged()
{
    const std::vector<TMyMDIChild*> documents = client()->documents();
    if (TMyMDIChild* window = client()->activeDocument()) {
        tree_->refresh(window->document(), false);
        // No active window does not by itself mean that none is left: the tree and the status text
        // are cleared only when no document is visible, which also holds for an empty list.
        status_->setText(QString::fromStdString(window->document().dialog.libraryName));
    } else if (std::none_of(documents.begin(), documents.end(),
                            [](const TMyMDIChild* document) { return document->isVisible(); })) {
        // The last document window is closing.
        tree_->reset(QString());
        status_->clear();
    }
    updateActions();
}

void TPlinthFrame::treeChosen(bool properties)
{
    TMyMDIChild* window = client()->activeDocument();
    if (!window) return;
    const QString library = QString::fromStdString(window->document().dialog.libraryName);
    // The index only makes sense for the dialog the tree shows, so a root that names another
    // library ends it here. "MYDLG" and "MyDlg" count as the same.
    if (tree_->rootText().compare(library, Qt::CaseInsensitive) != 0) return;
    // Shift is read from the keyboard at this moment, as the tree's signal does not carry it.
    const bool keep = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    window->selectFromTree(tree_->selectedIndex(), properties, keep);
}

void TPlinthFrame::scheduleUpdate()
{
    if (updatePending_) return;
    updatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so a change signalled during it can schedule another. Three
        // signals within one event thus cost a single update.
        updatePending_ = false;
        updateActions();
    });
}

void TPlinthFrame::updateActions()
{
    TMyMDIChild* window = client()->activeDocument();
    for (auto& [command, action] : actions_) {
        if (isApplicationCommand(command)) {
            // Application commands are always enabled, except CloseAll, which needs a window to
            // close.
            action->setEnabled(command != CommandId::CloseAll || !client()->subWindowList().isEmpty());
            continue;
        }
        action->setEnabled(window && window->isEnabled(command));
        // setChecked does not emit triggered, so setting the mark here does not run the command.
        if (action->isCheckable())
            action->setChecked(window && window->isChecked(command));
    }
}

void TPlinthFrame::closeEvent(QCloseEvent* event)
{
    // Closing the documents comes first: each can store its place in settings_.dialog on the way,
    // and one that stays open stops the frame from closing before anything is saved.
    client()->closeAllSubWindows();
    if (!client()->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    settings_.zoomed = isMaximized();
    // A maximised window leaves mainWindow as it was, so the size of the full screen is not stored
    // as its normal place.
    if (!settings_.zoomed) {
        const QRect place = normalGeometry();
        settings_.mainWindow = DesignRect{place.x(), place.y(), place.width(), place.height()};
    }
    platform::IniFile ini(files_.settings);
    settings_.save(ini);
    ini.save();
    TBmpMenuDecoratedMDIFrame::closeEvent(event);
}

void TPlinthFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Any URL is accepted here; dropEvent then skips those that are not local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TPlinthFrame::dropEvent(QDropEvent* event)
{
    // Each dropped file gets its own window, and none is put among the recent files.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) openFile(url.toLocalFile().toStdString(), false);
}

}  // namespace movalt::designer
