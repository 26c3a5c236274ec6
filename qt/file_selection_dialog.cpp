#include "qt/file_selection_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/file_choosers.h"
#include "qt/file_filter.h"
#include "toolkit/ui_text.h"

namespace movalt::qtui {

namespace {

QPushButton* addButton(QWidget* parent, QVBoxLayout* column, int id)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    column->addWidget(button);
    return button;
}

QListWidget* makeList(QWidget* parent, int id)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    list->setMinimumSize(140, 150);
    return list;
}

}  // namespace

TAutoFileDlg::TAutoFileDlg(QWidget* parent, const QString& mask, const QString& caption, bool selectAllAtStart,
                           const QString& secondMask)
    : QDialog(parent),
      mask_(mask.isEmpty() ? QStringLiteral("*.*") : mask),
      secondMask_(secondMask),
      fileList_(makeList(this, fileListId)),
      chosenList_(makeList(this, chosenListId)),
      folderText_(new QLabel(this)),
      countText_(new QLabel(this))
{
    setModal(true);
    folderText_->setObjectName(QString::number(folderTextId));
    folderText_->setWordWrap(true);
    countText_->setObjectName(QString::number(countTextId));
    countText_->setAlignment(Qt::AlignCenter);

    auto* moves = new QVBoxLayout;
    QPushButton* select = addButton(this, moves, selectId);
    QPushButton* all = addButton(this, moves, selectAllId);
    QPushButton* unselect = addButton(this, moves, unselectId);
    QPushButton* order = addButton(this, moves, sortId);
    moves->addStretch();

    auto* ends = new QVBoxLayout;
    QPushButton* ok = addButton(this, ends, QDialog::Accepted);
    ok->setDefault(true);
    QPushButton* cancel = addButton(this, ends, 2);
    ends->addWidget(countText_);
    ends->addStretch();
    QPushButton* browse = addButton(this, ends, browseId);
    QPushButton* network = addButton(this, ends, networkId);
    network->setEnabled(!networkFolder().isEmpty());

    auto* layout = new QGridLayout(this);
    layout->addWidget(fileList_, 0, 0);
    layout->addLayout(moves, 0, 1);
    layout->addWidget(chosenList_, 0, 2);
    layout->addLayout(ends, 0, 3, 2, 1);
    layout->addWidget(folderText_, 1, 0, 1, 3);

    connect(select, &QPushButton::clicked, this, [this] { selectOne(); });
    connect(all, &QPushButton::clicked, this, [this] { selectAll(); });
    connect(unselect, &QPushButton::clicked, this, [this] { unselectOne(); });
    connect(order, &QPushButton::clicked, this, [this] { toggleOrder(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] { browseFolders(folder_, {}); });
    connect(network, &QPushButton::clicked, this, [this] {
        const QString shares = networkFolder();
        if (!shares.isEmpty()) browseFolders(shares, shares);
    });
    connect(fileList_, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(chosenList_, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(fileList_, &QListWidget::itemDoubleClicked, this, [this] { selectOne(); });
    connect(chosenList_, &QListWidget::itemDoubleClicked, this, [this] { unselectOne(); });

    toolkit::followLanguage(this, [this, caption] {
        // Until the user chooses a folder, which then names the dialog.
        if (!folderChosen_)
            setWindowTitle((caption.isEmpty() ? toolkit::uiText({"File Selection", "Sélection de fichiers"}) : caption) +
                           QStringLiteral(" : ") + mask_);
        button(selectId)->setText(toolkit::uiText({"&Select >", "&Sélection >"}));
        button(selectAllId)->setText(toolkit::uiText({"Select &All", "Sélect. &Tout"}));
        button(unselectId)->setText(toolkit::uiText({"<&Unselect", "<&DéSélect."}));
        showOrder();
        button(QDialog::Accepted)->setText(QStringLiteral("OK"));
        button(2)->setText(toolkit::uiText({"Cancel", "Annuler"}));
        button(browseId)->setText(toolkit::uiText({"Browse", "Parcourir"}));
        button(networkId)->setText(toolkit::uiText({"Network...", "Réseau..."}));
    });
    folder_ = QDir::currentPath();
    resetList();
    if (selectAllAtStart) selectAll();
}

void TAutoFileDlg::showOrder()
{
    button(sortId)->setText(sorted_ ? toolkit::uiText({"Folder Order", "Ordre Rep"})
                                    : toolkit::uiText({"Alpha Order", "Ordre Alpha"}));
}

QStringList TAutoFileDlg::chosenPaths() const
{
    const QDir folder(folder_);
    QStringList paths;
    for (int row = 0; row < chosenList_->count(); ++row) paths << folder.filePath(chosenList_->item(row)->text());
    return paths;
}

QPushButton* TAutoFileDlg::button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

QString TAutoFileDlg::countText() const
{
    return countText_->text();
}

QString TAutoFileDlg::folderText() const
{
    return folderText_->text();
}

void TAutoFileDlg::selectOne()
{
    QListWidgetItem* item = fileList_->currentItem();
    if (!item || !item->isSelected()) return;
    chosenList_->addItem(fileList_->takeItem(fileList_->row(item)));
    showCount();
    updateButtons();
}

void TAutoFileDlg::selectAll()
{
    if (fileList_->count() == 0) return;
    resetList();
    while (fileList_->count() > 0) chosenList_->addItem(fileList_->takeItem(0));
    showCount();
    updateButtons();
}

void TAutoFileDlg::unselectOne()
{
    QListWidgetItem* item = chosenList_->currentItem();
    if (!item || !item->isSelected()) return;
    fileList_->addItem(chosenList_->takeItem(chosenList_->row(item)));
    showCount();
    updateButtons();
}

void TAutoFileDlg::toggleOrder()
{
    sorted_ = !sorted_;
    showOrder();
    resetList();
}

void TAutoFileDlg::changeFolder(const QString& folder)
{
    if (!QDir::setCurrent(folder)) return;
    folderChosen_ = true;
    folder_ = QDir::currentPath();
    setWindowTitle(folder_);
    resetList();
}

QString TAutoFileDlg::networkFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    for (const QString& candidate : {runtime.isEmpty() ? QString() : runtime + QStringLiteral("/gvfs"), QStringLiteral("/mnt")})
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir()) return candidate;
    return {};
}

void TAutoFileDlg::browseFolders(const QString& start, const QString& root)
{
    const QString folder = chooseFolder(this, toolkit::uiText({"Choose a folder", "Choisir un répertoire"}), start, root);
    if (!folder.isEmpty()) changeFolder(folder);
}

void TAutoFileDlg::resetList()
{
    folderText_->setText(folder_);
    fileList_->clear();
    chosenList_->clear();
    const QDir folder(folder_);
    QStringList names = folder.entryList(namePatterns(mask_.toStdString()), QDir::Files, QDir::Unsorted);
    if (!secondMask_.isEmpty())
        for (const QString& name : folder.entryList(namePatterns(secondMask_.toStdString()), QDir::Files, QDir::Unsorted))
            if (!names.contains(name)) names << name;
    if (sorted_) names.sort(Qt::CaseInsensitive);
    fileList_->addItems(names);
    showCount();
    updateButtons();
}

void TAutoFileDlg::updateButtons()
{
    button(selectId)->setEnabled(!fileList_->selectedItems().isEmpty());
    button(selectAllId)->setEnabled(fileList_->count() > 0);
    button(unselectId)->setEnabled(!chosenList_->selectedItems().isEmpty());
}

void TAutoFileDlg::showCount()
{
    countText_->setText(QString::number(chosenList_->count()));
}

}  // namespace movalt::qtui
