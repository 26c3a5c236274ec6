#include "qt/file_choosers.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "qt/file_filter.h"
#include "qt/file_selection_dialog.h"

namespace movalt::qtui {

using Kind = platform::FileChoice::Kind;

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isBelow(const QString& path, const QString& root)
{
    const QString folder = QDir::cleanPath(path);
    return root.isEmpty() || folder == root || folder.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

// The qt dialogs are used everywhere, rather than the desktop's, so that every program shows and
// tests the same choosers.
void useOwnDialog(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
}

void setUpFileDialog(QFileDialog& dialog, const platform::FileChoice& choice)
{
    switch (choice.kind) {
    case Kind::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case Kind::OpenFiles: dialog.setFileMode(QFileDialog::ExistingFiles); break;
    default: dialog.setFileMode(QFileDialog::ExistingFile); break;
    }
    const QString filter = qtFileFilter(choice.filter);
    if (!filter.isEmpty()) dialog.setNameFilter(filter);
    if (!choice.folder.empty()) dialog.setDirectory(fromUtf8(choice.folder));
    if (!choice.proposedName.empty()) dialog.selectFile(fromUtf8(choice.proposedName));
    // Qt's save chooser asks before replacing a file, and completes a name typed without extension.
    if (!choice.defaultExtension.empty()) dialog.setDefaultSuffix(fromUtf8(choice.defaultExtension));
}

bool chooseSelection(platform::FileChoice& choice, QWidget* owner)
{
    TAutoFileDlg dialog(owner, fromUtf8(choice.filter), fromUtf8(choice.title), choice.selectAll);
    if (dialog.exec() != QDialog::Accepted) return false;
    for (const QString& path : dialog.chosenPaths()) choice.chosen.push_back(QFile::encodeName(path).toStdString());
    return true;
}

}  // namespace

QString chooseFolder(QWidget* owner, const QString& title, const QString& start, const QString& root)
{
    const QString top = root.isEmpty() ? QString() : QDir::cleanPath(QDir(root).absolutePath());
    QFileDialog dialog(owner, title);
    useOwnDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const QString first = start.isEmpty() ? QDir::currentPath() : start;
    dialog.setDirectory(isBelow(first, top) ? first : top);
    if (!top.isEmpty()) {
        dialog.setSidebarUrls({QUrl::fromLocalFile(top)});
        QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [&dialog, top](const QString& folder) {
            if (!isBelow(folder, top)) dialog.setDirectory(top);
        });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString folder = QDir::cleanPath(dialog.selectedFiles().constFirst());
    return isBelow(folder, top) ? folder : QString();
}

bool runFileChooser(platform::FileChoice& choice, QWidget* owner)
{
    choice.chosen.clear();
    if (choice.kind == Kind::SelectFiles) return chooseSelection(choice, owner);
    if (choice.kind == Kind::Folder) {
        const QString folder = chooseFolder(owner, fromUtf8(choice.title), {}, fromUtf8(choice.root));
        if (folder.isEmpty()) return false;
        choice.chosen.push_back(QFile::encodeName(folder).toStdString());
        return true;
    }
    QFileDialog dialog(owner, fromUtf8(choice.title));
    useOwnDialog(dialog);
    setUpFileDialog(dialog, choice);
    if (dialog.exec() != QDialog::Accepted) return false;
    for (const QString& path : dialog.selectedFiles()) choice.chosen.push_back(QFile::encodeName(path).toStdString());
    return !choice.chosen.empty();
}

}  // namespace movalt::qtui
