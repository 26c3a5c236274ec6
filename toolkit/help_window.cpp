#include "toolkit/help_window.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace movalt::toolkit {

namespace {

QString inLanguage(bool english, const char* englishText, const char* frenchText)
{
    return QString::fromUtf8(english ? englishText : frenchText);
}

}  // namespace

std::filesystem::path helpBookContents(const std::filesystem::path& programFolder)
{
    return programFolder / "help" / "contents.html";
}

HelpWindow::HelpWindow(std::filesystem::path contents, bool english, QWidget* parent)
    : QMainWindow(parent), contents_(std::move(contents)),
      index_(HelpIndex::read(contents_.parent_path() / helpIndexFileName))
{
    setObjectName(QStringLiteral("help-window"));
    // The help stays open beside the program's windows, and never keeps the program alive alone.
    setAttribute(Qt::WA_QuitOnClose, false);
    const QString title = inLanguage(english, "Movalt Help", "Aide de Movalt");
    setWindowTitle(title);

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("help-page"));
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("help-search"));
    search_->setPlaceholderText(inLanguage(english, "Type a word", "Tapez un mot"));
    search_->setClearButtonEnabled(true);
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("help-index"));

    auto* indexPanel = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPanel);
    indexLayout->setContentsMargins(4, 4, 0, 4);
    auto* label = new QLabel(inLanguage(english, "&Index", "&Index"));
    label->setBuddy(search_);
    indexLayout->addWidget(label);
    indexLayout->addWidget(search_);
    indexLayout->addWidget(list_, 1);

    auto* splitter = new QSplitter;
    splitter->addWidget(indexPanel);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 680});
    setCentralWidget(splitter);

    QToolBar* bar = addToolBar(title);
    bar->setObjectName(QStringLiteral("help-tools"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), inLanguage(english, "Back", "Précédent"));
    QAction* forward =
        bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), inLanguage(english, "Forward", "Suivant"));
    QAction* home =
        bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), inLanguage(english, "Contents", "Sommaire"));
    back->setObjectName(QStringLiteral("help-back"));
    forward->setObjectName(QStringLiteral("help-forward"));
    home->setObjectName(QStringLiteral("help-contents"));
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, [this] { showContents(); });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this, title] {
        const QString page = browser_->documentTitle();
        setWindowTitle(page.isEmpty() ? title : page + QStringLiteral(" - ") + title);
    });

    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::fillList);
    // Enter in the search field opens the chosen entry, or the first one the search found.
    connect(search_, &QLineEdit::returnPressed, this, [this] { openEntry(std::max(list_->currentRow(), 0)); });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openEntry(list_->row(item)); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { openEntry(list_->row(item)); });
    fillList(QString());
    resize(920, 660);
}

HelpWindow::~HelpWindow() = default;

bool HelpWindow::isAvailable() const
{
    std::error_code error;
    return std::filesystem::is_regular_file(contents_, error) &&
           isHelpPageTarget(QString::fromStdString(contents_.filename().string()));
}

bool HelpWindow::showContents()
{
    return showPage(QString::fromStdString(contents_.filename().string()));
}

bool HelpWindow::showPage(const QString& target)
{
    if (!isHelpPageTarget(target)) return false;
    const QString folder = QString::fromStdString(contents_.parent_path().string());
    const QString page = target.section(QLatin1Char('#'), 0, 0);
    const QString file = QFileInfo(folder + QLatin1Char('/') + page).absoluteFilePath();
    if (!QFileInfo(file).isFile()) return false;
    QUrl url = QUrl::fromLocalFile(file);
    const QString anchor = target.section(QLatin1Char('#'), 1);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    browser_->setSource(url);
    bringToFront();
    return true;
}

bool HelpWindow::showWord(const QString& word)
{
    if (const HelpEntry* entry = index_.find(word)) {
        {
            // The index shows the word that was looked up, without opening its entry a second time.
            const QSignalBlocker quiet(search_);
            search_->setText(entry->word);
        }
        fillList(entry->word);
        if (showPage(entry->target)) return true;
    }
    showIndex(word);
    return false;
}

void HelpWindow::showIndex(const QString& text)
{
    search_->setText(text.trimmed());
    fillList(search_->text());
    if (browser_->source().isEmpty()) showContents();
    bringToFront();
    search_->setFocus();
    search_->selectAll();
}

void HelpWindow::fillList(const QString& text)
{
    listed_ = index_.matching(text);
    list_->clear();
    for (size_t i = 0; i < listed_.size(); ++i) {
        const HelpEntry* entry = listed_[i];
        // A word with several entries tells them apart by what they are.
        const auto sameWord = [&](size_t j) {
            return j < listed_.size() && listed_[j]->word.compare(entry->word, Qt::CaseInsensitive) == 0;
        };
        QString text = entry->word;
        if ((i > 0 && sameWord(i - 1)) || sameWord(i + 1))
            text += QStringLiteral(" (%1)").arg(entry->summary.size() > 40 ? entry->summary.left(39) + QChar(0x2026)
                                                                           : entry->summary);
        auto* item = new QListWidgetItem(text, list_);
        item->setToolTip(entry->summary);
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
}

void HelpWindow::openEntry(int row)
{
    if (row < 0 || row >= static_cast<int>(listed_.size())) return;
    showPage(listed_[static_cast<size_t>(row)]->target);
}

void HelpWindow::bringToFront()
{
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

}  // namespace movalt::toolkit
