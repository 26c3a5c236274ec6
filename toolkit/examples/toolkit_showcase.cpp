// The toolkit in one window: a main frame with bitmap menus and a tool bar of flat gadgets, a
// tabbed window and the data-file browser over a folder of trials.
//   toolkit_showcase [folder of trials]      (default: the current folder)
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "toolkit/bmp_menu_mdi_child.h"
#include "toolkit/bmp_menu_mdi_client.h"
#include "toolkit/bmp_menu_mdi_frame.h"
#include "platform/ui_services.h"
#include "qt/qt_ui_services.h"
#include "toolkit/command_action.h"
#include "toolkit/data_base_window.h"
#include "toolkit/file_lang.h"
#include "toolkit/flat_combo_box.h"
#include "toolkit/my_button_gadget.h"
#include "toolkit/my_separator_gadget.h"
#include "toolkit/tabbed_window.h"
#include "toolkit/tool_direction.h"

using namespace movalt::toolkit;

namespace {

// The commands of the example; each has its picture in the resources under its number.
enum Command {
    NewSession = 101,
    OpenTrial = 102,
    TileWindows = 110,
    CascadeWindows = 111,
    Zoom = 120,
    About = 130,
    Exit = 140,
    ShowToolBar = 150,
    ShowStatusBar = 151,
    Metres = 152,
    Millimetres = 153,
    UnitsBox = 160,
};

// Creates the one action that stands for a command. The tool bar does not make its own but looks
// this one up by its id through commandAction, so text, state and handler are shared. Without a
// shortcut argument the empty key sequence leaves the action without a key.
QAction* addCommand(QMenu* menu, Command id, const QString& text, const QString& statusTip,
                    const QKeySequence& shortcut = {})
{
    auto* action = menu->addAction(text);
    setCommandId(action, id);
    action->setStatusTip(statusTip);
    action->setShortcut(shortcut);
    return action;
}

// A command's picture for tool bars and window icons, light grey made transparent as in the menus.
QPixmap picture(int id)
{
    QPixmap pixmap = QPixmap::fromImage(QImage(QStringLiteral(":/commands/%1.bmp").arg(id)));
    // Only pixels of exactly this grey become transparent; a neighbouring shade stays opaque.
    pixmap.setMask(pixmap.createMaskFromColor(QColor(192, 192, 192)));
    return pixmap;
}

QStringList trialsIn(const QString& folder)
{
    // Gives bare file names without the folder, sorted regardless of case; subfolders are not
    // searched.
    return QDir(folder).entryList({"*.c3d", "*.C3D", "*.trc", "*.vsk"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The main window of the example. The menu actions are the centre of it: tool bar buttons and the
// units box act through them, and runHostCommand receives what the browser asks for.
class ShowcaseFrame : public TBmpMenuDecoratedMDIFrame {
public:
    explicit ShowcaseFrame(const QString& folder)
        : TBmpMenuDecoratedMDIFrame("Movalt toolkit", new QMenuBar, new TBmpMenuMDIClient, true), folder_(folder)
    {
        // The menus come first: buildToolBar looks up their actions and uses toolBarShown_, both
        // of which would be null before this call.
        buildMenus();
        buildToolBar();
        statusBar()->showMessage(tr("Ready"));
        // No show() is needed here, because child windows made before the frame is shown appear
        // together with it. Windows opened later have to be shown explicitly.
        openSessionWindow();
        openFolderWindow();
        // Comes last so that both windows exist when the area is divided.
        GetClientWindow()->tileSubWindows();
    }

    // What the browser asks of the main window.
    void runHostCommand(int command)
    {
        // A new file is treated like the New session command. Commands other than these two are
        // ignored, and so is an open request while there is no browser.
        if (command == TMyDataBaseWindow::hostNewFile) {
            openSessionWindow()->show();
        } else if (command == TMyDataBaseWindow::hostOpenFile && browser_ != nullptr) {
            const QString file = QString::fromStdString(browser_->browser().selectedFile());
            // Copies the text that the info line holds at this moment, so a later selection in the
            // browser does not alter this window.
            auto* summary = new QLabel(browser_->infoLine()->text());
            summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            summary->setWordWrap(true);
            summary->setMargin(8);
            auto* child = new TBmpMenuMDIChild(*GetClientWindow(), QFileInfo(file).fileName(), summary);
            child->resize(420, 140);
            child->show();
        }
    }

private:
    void buildMenus()
    {
        QMenuBar* bar = menuBar();
        QMenu* file = bar->addMenu(tr("&File"));
        connect(addCommand(file, NewSession, tr("&New session"), tr("Opens a new session window"), QKeySequence::New),
                &QAction::triggered, this, [this] { openSessionWindow()->show(); });
        // Has no handler and is disabled. The tool bar button built on the same action is disabled
        // with it, and the shortcut does nothing either.
        addCommand(file, OpenTrial, tr("&Open trial..."), tr("Opens a trial file"), QKeySequence::Open)
            ->setEnabled(false);
        file->addSeparator();
        connect(addCommand(file, Exit, tr("E&xit"), tr("Closes the program"), QKeySequence("Ctrl+Q")),
                &QAction::triggered, this, &QWidget::close);

        QMenu* view = bar->addMenu(tr("&View"));
        // Its toggled signal is connected at the end of buildToolBar, since the tool bar does not
        // exist yet.
        QAction* toolBarShown =
            addCommand(view, ShowToolBar, tr("&Tool bar"), tr("Shows or hides the tool bar"));
        toolBarShown->setCheckable(true);
        toolBarShown->setChecked(true);
        QAction* statusShown =
            addCommand(view, ShowStatusBar, tr("&Status bar"), tr("Shows or hides the status bar"));
        statusShown->setCheckable(true);
        statusShown->setChecked(true);
        // Connected after the initial setChecked, which therefore calls nothing.
        connect(statusShown, &QAction::toggled, statusBar(), &QWidget::setVisible);
        view->addSeparator();
        QMenu* units = view->addMenu(tr("&Units"));
        // An action group is exclusive by default: checking one unit unchecks the other. The menu
        // is its parent and deletes it.
        auto* unitGroup = new QActionGroup(units);
        for (auto [id, text] : {std::pair{Metres, tr("&Metres")}, std::pair{Millimetres, tr("M&illimetres")}}) {
            // Works on a copy, since QString::remove changes the string in place and the menu text
            // needs its ampersand for the mnemonic.
            QAction* unit = addCommand(units, id, text, tr("Shows lengths in %1").arg(QString(text).remove('&')));
            unit->setCheckable(true);
            unit->setActionGroup(unitGroup);
        }
        // Metres is the first action. The units box starts at its first entry as well, so menu and
        // box agree without a signal.
        unitGroup->actions().constFirst()->setChecked(true);
        addCommand(view, Zoom, tr("&Zoom"), tr("Zooms the 3-D view"), QKeySequence::ZoomIn)->setEnabled(false);
        toolBarShown_ = toolBarShown;

        QMenu* window = bar->addMenu(tr("&Window"));
        connect(addCommand(window, TileWindows, tr("&Tile"), tr("Places the windows side by side")),
                &QAction::triggered, GetClientWindow(), &QMdiArea::tileSubWindows);
        connect(addCommand(window, CascadeWindows, tr("&Cascade"), tr("Stacks the windows")), &QAction::triggered,
                GetClientWindow(), &QMdiArea::cascadeSubWindows);

        QMenu* help = bar->addMenu(tr("&Help"));
        QAction* about =
            addCommand(help, About, tr("&About..."), tr("Tells what this program shows"), QKeySequence("F1"));
        help->setDefaultAction(about);
        connect(about, &QAction::triggered, this, [this] {
            QMessageBox::about(this, tr("About"),
                               tr("The windows, menus and controls that the Movalt programs share."));
        });
        SetMenu(bar);
    }

    // Flat buttons and etched separators, and a flat combo box that follows the units of the menu.
    void buildToolBar()
    {
        SetToolDirection(true);
        QToolBar* tools = addToolBar(tr("Commands"));
        tools->setObjectName("commands");
        tools->setMovable(false);
        // 0 stands for a separator; no command has that number.
        const std::initializer_list<int> commands = {NewSession, OpenTrial, 0, TileWindows, CascadeWindows, 0, About};
        for (int id : commands) {
            if (id == 0) {
                tools->addWidget(new TMySeparatorGadget);
                continue;
            }
            QAction* action = commandAction(id);
            // The icon must be set before the button is built, which takes it from the action.
            action->setIcon(picture(id));
            auto* button = new TMyButtonGadget(action->icon(), id);
            // From here on the button follows the action's text, icon and enabled state, and a
            // click triggers the action.
            button->setDefaultAction(action);
            tools->addWidget(button);
        }
        tools->addWidget(new TMySeparatorGadget);

        auto* units = new VaroFlatComboBox(tools, UnitsBox, 0, 0, 120, 22);
        units->setToolTip(tr("Units of length"));
        // The position in this list is also the index in the box, so the entries must be added in
        // the same order.
        const QList<QAction*> unitActions = {commandAction(Metres), commandAction(Millimetres)};
        for (QAction* unit : unitActions)
            units->addItem(unit->text().remove(QLatin1Char('&')));
        // activated is emitted for a choice by the user, not for setCurrentIndex. That keeps the
        // two connections from calling each other in a circle: choosing entry 1 checks
        // Millimetres, whose toggled signal sets index 1, and there it ends.
        connect(units, &QComboBox::activated, this,
                [unitActions](int index) { unitActions[index]->setChecked(true); });
        for (int index = 0; index < unitActions.size(); ++index) {
            // A change of unit toggles two actions, one off and one on; only the one switched on
            // may set the index.
            connect(unitActions[index], &QAction::toggled, units, [units, index](bool on) {
                if (on)
                    units->setCurrentIndex(index);
            });
        }
        tools->addWidget(units);
        connect(toolBarShown_, &QAction::toggled, tools, &QWidget::setVisible);
    }

    // Searches all levels below the menu bar, so commands in submenus such as Units are found too.
    // The result is null for an id without an action, and buildToolBar uses it unchecked: an id
    // listed there must have been added in buildMenus.
    QAction* commandAction(int id) const { return menuBar()->findChild<QAction*>(QStringLiteral("cmd-%1").arg(id)); }

    // Builds a session window with three tabs and returns it without showing it. The folder is
    // read again on each call, so a new window lists the files present at that time.
    TBmpMenuMDIChild* openSessionWindow()
    {
        auto* tabs = new TTabbedWindow(nullptr, tr("Session"));
        auto* notes = new QPlainTextEdit(tabs);
        notes->setWindowTitle(tr("Notes"));
        notes->setPlaceholderText(tr("Observations on this session's trials"));
        // With this policy the widget emits a signal instead of opening its own menu, which lets
        // the handler below prepare the menu first.
        notes->setContextMenuPolicy(Qt::CustomContextMenu);
        auto* trials = new QListWidget(tabs);
        trials->setWindowTitle(tr("Trials"));
        trials->addItems(trialsIn(folder_));
        auto* options = new QWidget(tabs);
        options->setWindowTitle(tr("Options"));
        auto* optionsLayout = new QVBoxLayout(options);
        optionsLayout->addWidget(new QCheckBox(tr("Fill gaps in marker trajectories")));
        optionsLayout->addWidget(new QCheckBox(tr("Filter analog channels")));
        optionsLayout->addStretch();
        tabs->Add(*notes);
        tabs->Add(*trials, tr("Trials (%1)").arg(trials->count()));
        tabs->Add(*options);

        auto* child = new TBmpMenuMDIChild(*GetClientWindow(), tr("Session"), tabs);
        // notes is also the context object, so the connection ends when notes is destroyed.
        connect(notes, &QWidget::customContextMenuRequested, notes, [notes, child](const QPoint& at) {
            QMenu* menu = notes->createStandardContextMenu();
            // Has to happen before exec, while the menu is not yet on screen.
            child->EvInitMenuPopup(menu);
            menu->exec(notes->mapToGlobal(at));
            // createStandardContextMenu leaves the menu to its caller. exec returns only once the
            // menu is closed, so it can be deleted here.
            delete menu;
        });
        return child;
    }

    // The data-file browser over the folder; "open" shows what it says of the chosen trial.
    void openFolderWindow()
    {
        // Selects English for the whole process. It comes before the browser is built because
        // texts may be fixed at construction, as they are in TFindFileDlg.
        set_file_lang(1);
        browser_ = new TMyDataBaseWindow(nullptr, folder_.toStdString(), "*.c3d");
        new TBmpMenuMDIChild(*GetClientWindow(), QDir::toNativeSeparators(folder_), browser_);
    }

    QString folder_;
    // Set by buildMenus and read by buildToolBar, which connects it to the bar's visibility.
    QAction* toolBarShown_ = nullptr;
    // Null until openFolderWindow has run; runHostCommand checks for that.
    TMyDataBaseWindow* browser_ = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    // Must exist before any pixmap or widget, including the window icon set below.
    QApplication application(argc, argv);
    // Comes after the application object, whose constructor on Unix sets the C library's locale
    // from the environment.
    movalt::qtui::keepNumbersInCLocale();
    QApplication::setWindowIcon(picture(NewSession));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    ShowcaseFrame frame(QDir(folder).absolutePath());
    movalt::qtui::QtUiServices services(&frame);
    // The handler holds a reference to frame, which outlives services because it is declared
    // earlier.
    services.setCommandHandler([&frame](int command) { frame.runHostCommand(command); });
    movalt::platform::installUi(&services);
    frame.resize(1000, 680);
    frame.show();
    const int status = application.exec();
    // services is a local object, so it is withdrawn before it is destroyed at the end of main.
    movalt::platform::installUi(nullptr);
    return status;
}
