/*
 * Puts the browser into a window. Buttons, tree keys and double clicks all end in command(), which
 * acts on the browser or asks the main window. A build runs in short slices on a timer:
 * MakeDataBase() starts it, runBuildSlice() rearms the timer while work is left, and
 * buildFinished() opens the root and passes on the selection. State changes come back from the
 * browser through the model to updateState(), which refreshes the title, information line and
 * buttons.
 */
#include "toolkit/data_base_window.h"

#include <chrono>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui_services.h"
#include "toolkit/data_base_texts.h"
#include "toolkit/data_base_tree_model.h"
#include "toolkit/file_lang.h"
#include "toolkit/find_file_dialog.h"
#include "toolkit/sel_file_dialog.h"

using movalt::toolkit::DataBaseNode;
using movalt::toolkit::DataBaseText;
using movalt::toolkit::DataBaseTreeModel;
using movalt::toolkit::dataBaseText;

namespace {

// The buttons from left to right, with their texts and pictures.
struct ButtonSpec {
    // Also names the widget: command 9000 gives the object name ctl-9000.
    int command;
    DataBaseText text;
    QStyle::StandardPixmap glyph;
};
// buttons_[b] belongs to buttonSpecs[b], so the length here must equal that of buttons_ in the
// header.
constexpr std::array<ButtonSpec, 6> buttonSpecs = {{
    {TMyDataBaseWindow::CmNew, DataBaseText::New, QStyle::SP_FileIcon},
    {TMyDataBaseWindow::CmBuild, DataBaseText::Build, QStyle::SP_BrowserReload},
    {TMyDataBaseWindow::CmOpen, DataBaseText::Open, QStyle::SP_DialogOpenButton},
    {TMyDataBaseWindow::CmFolder, DataBaseText::Folder, QStyle::SP_DirOpenIcon},
    {TMyDataBaseWindow::CmDelete, DataBaseText::Delete, QStyle::SP_TrashIcon},
    {TMyDataBaseWindow::CmInspect, DataBaseText::Inspect, QStyle::SP_FileDialogContentsView},
}};

// A slice of a build short enough that the window never seems to stall.
constexpr std::chrono::milliseconds buildSlice{15};

}  // namespace

TPaneTreeWindow::TPaneTreeWindow(QWidget* parent) : QTreeView(parent)
{
    setObjectName("ctl-1001");
    setHeaderHidden(true);
    // Lets Qt measure one row for all, which keeps large trees quick but requires rows of equal
    // height.
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
}

void TPaneTreeWindow::keyPressEvent(QKeyEvent* event)
{
    // A key the callback takes stops here; others, such as the arrows, keep their normal effect in
    // the tree.
    if (onKey && onKey(event->key())) return;
    QTreeView::keyPressEvent(event);
}

void TPaneTreeWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The item under the pointer is selected by the press before; the double click only asks.
    event->accept();
    if (onDoubleClick) onDoubleClick();
}

// The short form has no position array to write back to, and runs with management off and confirm
// on. With the default empty root nothing is built until MakeDataBase() gets one.
TMyDataBaseWindow::TMyDataBaseWindow(QWidget* parent, const std::string& root, const std::string& mask)
    : TMyDataBaseWindow(parent, nullptr, mask.c_str(), root.c_str(), false, true)
{
}

// browser_ is declared before model_, so it already exists when the model's constructor registers
// itself as observer.
TMyDataBaseWindow::TMyDataBaseWindow(QWidget* parent, int* position, const char* mask, const char* root,
                                     bool management, bool confirm)
    : QWidget(parent),
      model_(new DataBaseTreeModel(browser_, this)),
      tree_(new TPaneTreeWindow(this)),
      info_(new QLabel(this)),
      buildTimer_(new QTimer(this)),
      position_(position)
{
    setObjectName("data-base-window");
    browser_.management = management;
    browser_.confirm = confirm;
    // The mask is kept while there is no root yet, so that only the set-up builds.
    browser_.SetMask(mask ? mask : "");
    browser_.setRootFolder(root ? root : "");
    // The four ints must outlive the window, since move and resize events and the destructor write
    // into them.
    if (position_) setGeometry(position_[0], position_[1], position_[2], position_[3]);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(2);
    for (size_t b = 0; b < buttonSpecs.size(); ++b) {
        auto* button = new QPushButton(style()->standardIcon(buttonSpecs[b].glyph), QString(), this);
        button->setObjectName(QString("ctl-%1").arg(buttonSpecs[b].command));
        button->setAutoDefault(false);
        const int id = buttonSpecs[b].command;
        connect(button, &QPushButton::clicked, this, [this, id] { command(id); });
        buttonRow->addWidget(button);
        buttons_[b] = button;
    }
    buttonRow->addStretch();

    tree_->setModel(model_);
    tree_->setEditTriggers(management ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                                      : QAbstractItemView::NoEditTriggers);
    tree_->onKey = [this](int key) { return treeKey(key); };
    tree_->onDoubleClick = [this] { command(CmActivate); };
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { selectionChanged(); });
    model_->onStateChanged = [this] { updateState(); };

    info_->setObjectName("ctl-902");
    info_->setFrameShape(QFrame::StyledPanel);
    info_->setFrameShadow(QFrame::Sunken);
    info_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for two lines of text plus 8 pixels: a line spacing of 16 gives 40.
    info_->setMinimumHeight(2 * fontMetrics().lineSpacing() + 8);
    info_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(buttonRow);
    layout->addWidget(tree_, 1);
    layout->addWidget(info_);

    buildTimer_->setSingleShot(true);
    // With a zero interval the timer fires once waiting events are handled, so painting and input
    // get their turn between slices.
    buildTimer_->setInterval(0);
    connect(buildTimer_, &QTimer::timeout, this, [this] { runBuildSlice(); });
    // Comes last because it refreshes the buttons and starts the timer, so both must be ready.
    SetupWindow();
}

TMyDataBaseWindow::~TMyDataBaseWindow()
{
    GetPosition();
    // browser_ is destroyed before QWidget deletes its child objects, the model among them;
    // without an observer it makes no more calls into the model while it goes.
    browser_.setObserver(nullptr);
}

void TMyDataBaseWindow::SetupWindow()
{
    setWindowIcon(style()->standardIcon(QStyle::SP_DirIcon));
    SetTextButton();
    shown_ = true;
    MakeDataBase(browser_.rootFolder());
    updateState();
}

QPushButton* TMyDataBaseWindow::button(int id) const
{
    for (size_t b = 0; b < buttonSpecs.size(); ++b)
        if (buttonSpecs[b].command == id) return buttons_[b];
    // An unknown id gives null; updateState() uses the result unchecked, but only with ids from
    // the table.
    return nullptr;
}

void TMyDataBaseWindow::SetTextButton()
{
    for (size_t b = 0; b < buttonSpecs.size(); ++b)
        buttons_[b]->setText(QString::fromStdString(dataBaseText(buttonSpecs[b].text)));
    updateState();
}

void TMyDataBaseWindow::command(int id)
{
    switch (id) {
    case CmOpen:
        // Checked here as well as by the button's enabled state, because Enter reaches this
        // command even when the button is disabled.
        if (browser_.AreFilesSelected()) movalt::platform::ui().hostCommand(hostOpenFile);
        break;
    case CmDelete:
        if (browser_.AreFilesSelected()) browser_.DeleteSelected();
        break;
    case CmBuild:
        MakeDataBase(browser_.rootFolder());
        break;
    case CmNew: movalt::platform::ui().hostCommand(hostNewFile); break;
    case CmInspect: CmSetFileSelection(); break;
    case CmFolder: CmOpenFolder(); break;
    // A double click opens the selected file, or offers the files of a folder when no file is
    // selected.
    case CmActivate:
        if (browser_.AreFilesSelected())
            movalt::platform::ui().hostCommand(hostOpenFile);
        else
            CmOpenFolder();
        break;
    default: break;
    }
}

bool TMyDataBaseWindow::treeKey(int key)
{
    // True keeps the key from the tree even when the command found nothing to do, as with Enter
    // and no file selected.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: command(CmOpen); return true;
    case Qt::Key_Delete: command(CmDelete); return true;
    case Qt::Key_F5: command(CmBuild); return true;
    case Qt::Key_F12: command(CmNew); return true;
    case Qt::Key_Escape:
        // Escape is taken only while a build runs, and otherwise goes on to the tree.
        if (!browser_.building()) return false;
        cancelBuild();
        return true;
    default: return false;
    }
}

void TMyDataBaseWindow::SetMask(const std::string& mask)
{
    browser_.SetMask(mask);
    // The browser builds only when buildStep() is called, so a build left pending by the new mask
    // needs the timer.
    if (browser_.building()) buildTimer_->start();
}

bool TMyDataBaseWindow::MakeDataBase(const std::string& root)
{
    // Without a root the present tree stays as it is.
    if (root.empty()) return false;
    // A running build keeps the root it started with; the build asked now follows it.
    browser_.setRootFolder(root);
    browser_.MakeDataBase();
    buildTimer_->start();
    return true;
}

void TMyDataBaseWindow::cancelBuild()
{
    if (!browser_.building()) return;
    // Stopped first, so that no slice still waiting runs after the build is cancelled.
    buildTimer_->stop();
    browser_.cancelBuild();
    buildFinished();
}

void TMyDataBaseWindow::runBuildSlice()
{
    // The deadline is 15 ms from now, set afresh for each slice. True means that work is left, and
    // the single-shot timer must be started again.
    if (browser_.buildStep(std::chrono::steady_clock::now() + buildSlice)) {
        buildTimer_->start();
        return;
    }
    buildFinished();
}

void TMyDataBaseWindow::buildFinished()
{
    // The root is the only top-level row. If there is no tree the index is invalid and expand()
    // does nothing.
    tree_->expand(model_->index(0, 0));
    // A model reset clears the current item without sending currentChanged, so the browser is told
    // of the selection here.
    selectionChanged();
}

void TMyDataBaseWindow::CmFrench()
{
    set_file_lang(0);
    SetTextButton();
    // fileLabel() writes dates and units in the current language, so the tree is built again after
    // the switch.
    MakeDataBase(browser_.rootFolder());
}

void TMyDataBaseWindow::CmEnglish()
{
    set_file_lang(1);
    SetTextButton();
    MakeDataBase(browser_.rootFolder());
}

void TMyDataBaseWindow::CmSetFileSelection()
{
    // The dialog works on a copy, so leaving it without accepting keeps the browser's filter
    // unchanged.
    movalt::toolkit::FileFilterRecord edited = browser_.filter();
    TFindFileDlg dialog(this, edited);
    if (dialog.exec() != QDialog::Accepted) return;
    browser_.filter() = edited;
    browser_.applyFilter();
    if (browser_.building()) buildTimer_->start();
}

void TMyDataBaseWindow::CmOpenFolder()
{
    const QModelIndex current = tree_->currentIndex();
    if (!browser_.fillFolderChoice()) return;
    tree_->expand(current);
    TSelFileDlg dialog(this, browser_.fileList());
    // After a rejected dialog the list is emptied, so no files of an abandoned choice remain;
    // after an accepted one it stays filled for its reader.
    if (dialog.exec() != QDialog::Accepted) browser_.fileList().clear();
}

void TMyDataBaseWindow::selectionChanged()
{
    // With no current item the browser receives null.
    browser_.TvnSelChanged(DataBaseTreeModel::nodeOf(tree_->currentIndex()));
}

void TMyDataBaseWindow::updateState()
{
    setWindowTitle(QString::fromStdString(browser_.caption()));
    info_->setText(QString::fromStdString(browser_.infoLine()));
    button(CmOpen)->setEnabled(browser_.openEnabled());
    button(CmDelete)->setEnabled(browser_.deleteEnabled());
    button(CmFolder)->setEnabled(browser_.folderEnabled());
}

void TMyDataBaseWindow::GetPosition(int* position) const
{
    // Null is normal here: the short constructor gives no position array.
    if (!position) return;
    position[0] = x();
    position[1] = y();
    position[2] = width();
    position[3] = height();
}

void TMyDataBaseWindow::GetPosition() const
{
    GetPosition(position_);
}

bool TMyDataBaseWindow::CanClose()
{
    shown_ = false;
    hide();
    // False tells the caller not to destroy the window, which is now merely hidden.
    return false;
}

void TMyDataBaseWindow::closeEvent(QCloseEvent* event)
{
    CanClose();
    // An accepted close event would let Qt carry on with closing; ignoring it leaves the hidden
    // window and its tree ready to be shown again.
    event->ignore();
}

void TMyDataBaseWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    GetPosition();
}

void TMyDataBaseWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    GetPosition();
}
