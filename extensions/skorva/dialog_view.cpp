/*
 * Builds the window of a dialog, tabbed container or wizard from its model and passes the user's
 * presses back to it. The constructor makes the page controls, then the buttons or tab strip, and
 * registers the window with the model last. Later, pageShown brings pages, tabs and wizard buttons
 * in line with the container's current page. OK, Cancel, a finished wizard and the close box end
 * in closeWith, which closing_ lets act once. The model is held weakly, so modelGone can cut the
 * tie while the window still exists.
 */
#include "extensions/skorva/dialog_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>

#include "extensions/skorva/dialog_icon.h"
#include "extensions/skorva/module_texts.h"
#include "extensions/skorva/waits.h"

namespace movalt::skorva {

namespace {

QPushButton* dialogButton(QWidget* window, const QString& text, int id, QRect where)
{
    auto* button = new QPushButton(text, window);
    button->setObjectName(QStringLiteral("ctl-%1").arg(id));
    button->setGeometry(where);
    // Push buttons in a QDialog are auto-default: a focused one would take Enter from the button
    // made default with setDefault.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// container_ is a plain pointer into the object dialog_ watches, null for a simple dialog, and is
// usable only while that object lives.
DialogView::DialogView(const std::shared_ptr<UserDialog>& dialog, bool modal)
    : dialog_(dialog), container_(dynamic_cast<UserContainer*>(dialog.get())), modal_(modal)
{
    setWindowTitle(QString::fromStdString(dialog->title()));
    setWindowIcon(dialogIcon());
    // Controls sit at fixed places: the window keeps the size the script gave it.
    setGeometry(dialog->x(), dialog->y(), dialog->width(), dialog->height());
    setFixedSize(dialog->width(), dialog->height());
    QFont dialogFont = QApplication::font();
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    dialog->setUp();
    if (container_) {
        for (int32_t i = 0; i < container_->pageCount(); ++i) {
            // This pointer shares the container's ownership but points at the page, so the page is
            // never deleted on its own.
            auto page = std::shared_ptr<UserDialog>(container_->shared_from_this(), &container_->page(i));
            pages_.push_back(new PageWidgets(page, this));
            pages_.back()->setShown(false);
        }
        if (container_->kind() == UserContainer::Kind::Wizard)
            addWizardButtons(dialog->width(), dialog->height());
        else
            addTabStrip(dialog->width(), dialog->height());
    } else {
        pages_.push_back(new PageWidgets(dialog, this));
    }
    if (dialog->hasOkCancel()) addOkCancel(dialog->width());
    // Registered only now, so that a pageShown call arriving through the model finds pages, tabs
    // and buttons already made.
    dialog->setWindow(this);
    // The pages were all hidden above; this shows the current one and sets the button states.
    if (container_) pageShown();
}

DialogView::~DialogView()
{
    // The model may already have a newer window, whose registration must stay.
    if (const auto dialog = dialog_.lock(); dialog && dialog->window() == this) dialog->setWindow(nullptr);
}

void DialogView::addOkCancel(int width)
{
    QPushButton* ok = dialogButton(this, QStringLiteral("OK"), 1, QRect(width - 90, 25, 70, 25));
    ok->setDefault(true);
    QPushButton* cancel =
        dialogButton(this, QString::fromUtf8(moduleText(ModuleText::Cancel)), 2, QRect(width - 90, 65, 70, 25));
    connect(ok, &QPushButton::clicked, this, &DialogView::accept);
    connect(cancel, &QPushButton::clicked, this, &DialogView::reject);
}

void DialogView::addWizardButtons(int width, int height)
{
    // The row is centred: at width 400, Previous starts at 90, Next at 161 and Cancel at 239.
    const int half = width / 2;
    previous_ = dialogButton(this, QString::fromUtf8(moduleText(ModuleText::Previous)), 201,
                             QRect(half - 110, height - 59, 70, 25));
    next_ = dialogButton(this, QString::fromUtf8(moduleText(ModuleText::Next)), 202, QRect(half - 39, height - 59, 70, 25));
    next_->setDefault(true);
    QPushButton* cancel =
        dialogButton(this, QString::fromUtf8(moduleText(ModuleText::Cancel)), 2, QRect(half + 39, height - 59, 70, 25));
    auto* separator = new QFrame(this);
    separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    separator->setGeometry(4, height - 64, width - 10, 2);
    connect(previous_, &QPushButton::clicked, this, [this] {
        if (container_) container_->previous();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        if (const auto dialog = dialog_.lock()) {
            container_->next();
            // A current page equal to the page count means the wizard went past its last page:
            // with three pages, 0 to 2, that is 3.
            if (container_->currentPage() == container_->pageCount()) closeWith(resultOk);
        }
    });
    connect(cancel, &QPushButton::clicked, this, &DialogView::reject);
}

void DialogView::addTabStrip(int width, int height)
{
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setDrawBase(false);
    for (int32_t i = 0; i < container_->pageCount(); ++i) tabs_->addTab(QString::fromStdString(container_->page(i).title()));
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    tabs_->setGeometry(0, height - (frame + 50), width - 6, std::max(15, tabs_->sizeHint().height()));
    const auto choose = [this](int i) {
        if (const auto dialog = dialog_.lock()) container_->showPage(i);
    };
    // Connected after the tabs are added, because adding the first one makes it current and would
    // already call showPage. A click on another tab can raise both signals, so showPage may run
    // twice for it.
    connect(tabs_, &QTabBar::currentChanged, this, choose);
    connect(tabs_, &QTabBar::tabBarClicked, this, choose);
}

void DialogView::pageShown()
{
    if (!container_) return;
    const int32_t current = container_->currentPage();
    for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->setShown(static_cast<int32_t>(i) == current);
    if (tabs_ && current >= 0 && current < tabs_->count()) {
        // Without the blocker, setCurrentIndex would emit currentChanged and call showPage from
        // within the page change.
        const QSignalBlocker blocker(tabs_);
        tabs_->setCurrentIndex(current);
    }
    if (next_) {
        next_->setText(QString::fromUtf8(moduleText(container_->onLastPage() ? ModuleText::Finish : ModuleText::Next)));
        next_->setEnabled(container_->nextEnabled());
        previous_->setEnabled(container_->previousEnabled());
    }
}

void DialogView::accept()
{
    const auto dialog = dialog_.lock();
    // When okPressed returns false, the window stays open.
    if (dialog && dialog->okPressed()) closeWith(resultOk);
}

void DialogView::reject()
{
    if (const auto dialog = dialog_.lock()) dialog->cancelPressed();
    closeWith(resultCancel);
}

// QDialog's own handler would call reject and report Cancel; this one reports resultClosed. With
// closing_ set, the close is already under way and the model is not told again.
void DialogView::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        if (const auto dialog = dialog_.lock()) dialog->closeBoxPressed();
        closeWith(resultClosed);
    }
    event->accept();
}

void DialogView::closeWith(int result)
{
    if (closing_) return;
    // Set before done, which can bring a close event back into closeEvent.
    closing_ = true;
    QDialog::done(result);
    // runModal deletes a modal window after exec returns.
    if (modal_) return;
    // A modeless window goes when it closes; a wait for a key or a click learns that it closed.
    if (const auto dialog = dialog_.lock(); dialog && dialog->window() == this) dialog->setWindow(nullptr);
    abortWaits();
    // A button's click or a close event may still be running in this window, so it cannot be
    // deleted here.
    deleteLater();
}

void DialogView::showCommand(int32_t command)
{
    switch (command) {
    case 0: hide(); break;
    case 6: showMinimized(); break;
    case 9: showNormal(); break;
    // Includes 5, which showModeless sends to a window that already exists.
    default: show();
    }
}

void DialogView::modelGone()
{
    // The dialog is being deleted, maybe from one of its own events: the window forgets it, closes
    // at once and is freed once the event is over.
    if (const auto dialog = dialog_.lock(); dialog && dialog->window() == this) dialog->setWindow(nullptr);
    dialog_.reset();
    container_ = nullptr;
    for (PageWidgets* page : pages_) page->setShown(false);
    // From here closeWith does nothing and closeEvent calls no model code.
    closing_ = true;
    QDialog::done(resultClosed);
    if (!modal_) deleteLater();
}

}  // namespace movalt::skorva
