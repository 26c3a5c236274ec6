#include "qt/file_selection_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "platform/language.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/modal_dialog.h"
#include "toolkit/testing/qt_application.h"

using movalt::qtui::TAutoFileDlg;
using movalt::platform::testing::TempDir;
using movalt::toolkit::testing::whenShown;

namespace {

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

QStringList texts(const QListWidget* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row) result << list->item(row)->text();
    return result;
}

void pick(QListWidget* list, const QString& name)
{
    const auto items = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    list->setCurrentItem(items.front());
}

// The dialog lists the current folder, which the test changes for its own run only.
class FileSelectionDialogTest : public ::testing::Test {
protected:
    FileSelectionDialogTest()
    {
        for (const char* name : {"walk.c3d", "Run.C3D", "jump.c3d", "notes.txt", ".hidden.c3d", "sub/inner.c3d"})
            dir_.write(name, "x");
        QDir::setCurrent(qpath(dir_.path()));
        folder_ = QDir::currentPath();
        movalt::platform::setInterfaceLanguage(movalt::platform::Language::English);
    }
    ~FileSelectionDialogTest() override
    {
        QDir::setCurrent(previous_);
        movalt::platform::setInterfaceLanguage(movalt::platform::Language::French);
    }

    QApplication& app_ = movalt::toolkit::testing::qtApplication();
    QString previous_ = QDir::currentPath();
    TempDir dir_;
    QString folder_;
};

}  // namespace

TEST_F(FileSelectionDialogTest, ListsTheMatchingNormalFilesOfTheCurrentFolder)
{
    TAutoFileDlg dialog(nullptr, "*.c3d", {}, false);
    EXPECT_EQ(dialog.windowTitle(), "File Selection : *.c3d");
    EXPECT_EQ(dialog.folderText(), folder_);
    dialog.toggleOrder();
    EXPECT_EQ(dialog.button(TAutoFileDlg::sortId)->text(), "Folder Order");
    movalt::platform::setInterfaceLanguage(movalt::platform::Language::French);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("S\u00e9lection de fichiers : *.c3d"));
    EXPECT_EQ(dialog.button(TAutoFileDlg::sortId)->text(), "Ordre Rep");
    EXPECT_EQ(texts(dialog.fileList()), (QStringList{"jump.c3d", "Run.C3D", "walk.c3d"}))
        << "case-insensitive mask, no folders, no hidden files";
    EXPECT_EQ(dialog.countText(), "0");
    EXPECT_FALSE(dialog.button(TAutoFileDlg::selectId)->isEnabled());
    EXPECT_TRUE(dialog.button(TAutoFileDlg::selectAllId)->isEnabled());
    EXPECT_FALSE(dialog.button(TAutoFileDlg::unselectId)->isEnabled());

    TAutoFileDlg every(nullptr, "", "Trials", false);
    EXPECT_EQ(every.windowTitle(), "Trials : *.*");
    EXPECT_EQ(every.fileList()->count(), 4);
}

TEST_F(FileSelectionDialogTest, ASecondMaskListsItsFilesToo)
{
    TAutoFileDlg dialog(nullptr, "*.c3d", {}, false, "*.txt");
    EXPECT_EQ(dialog.windowTitle(), "File Selection : *.c3d");
    QStringList listed = texts(dialog.fileList());
    EXPECT_EQ(listed.size(), 4);
    EXPECT_EQ(listed.back(), "notes.txt") << "after the files of the first mask";
    dialog.toggleOrder();
    EXPECT_EQ(texts(dialog.fileList()), (QStringList{"jump.c3d", "notes.txt", "Run.C3D", "walk.c3d"}));

    // A file both masks take is listed once.
    TAutoFileDlg overlapping(nullptr, "*.c3d", {}, true, "w*");
    EXPECT_EQ(overlapping.chosenPaths().size(), 3);
}

TEST_F(FileSelectionDialogTest, MovingFilesAcrossAndBackKeepsTheChosenOrder)
{
    TAutoFileDlg dialog(nullptr, "*.c3d", {}, false);
    dialog.toggleOrder();
    pick(dialog.fileList(), "walk.c3d");
    EXPECT_TRUE(dialog.button(TAutoFileDlg::selectId)->isEnabled());
    dialog.button(TAutoFileDlg::selectId)->click();
    pick(dialog.fileList(), "jump.c3d");
    emit dialog.fileList()->itemDoubleClicked(dialog.fileList()->currentItem());
    pick(dialog.fileList(), "Run.C3D");
    dialog.selectOne();
    EXPECT_EQ(dialog.countText(), "3");
    EXPECT_EQ(dialog.fileList()->count(), 0);
    EXPECT_FALSE(dialog.button(TAutoFileDlg::selectAllId)->isEnabled());

    pick(dialog.chosenList(), "jump.c3d");
    EXPECT_TRUE(dialog.button(TAutoFileDlg::unselectId)->isEnabled());
    emit dialog.chosenList()->itemDoubleClicked(dialog.chosenList()->currentItem());
    EXPECT_EQ(dialog.countText(), "2");
    EXPECT_EQ(texts(dialog.fileList()), QStringList{"jump.c3d"});
    EXPECT_EQ(dialog.chosenPaths(), (QStringList{folder_ + "/walk.c3d", folder_ + "/Run.C3D"}));

    // Choosing all starts over: every file once, earlier choices dropped.
    dialog.selectAll();
    EXPECT_EQ(dialog.countText(), "3");
    EXPECT_EQ(dialog.chosenPaths(),
              (QStringList{folder_ + "/jump.c3d", folder_ + "/Run.C3D", folder_ + "/walk.c3d"}));
}

TEST_F(FileSelectionDialogTest, SelectAllAtStartAndNothingToMoveWithoutASelection)
{
    TAutoFileDlg dialog(nullptr, "*.txt", {}, true);
    EXPECT_EQ(dialog.chosenPaths(), QStringList{folder_ + "/notes.txt"});
    dialog.unselectOne();  // nothing selected in the chosen list
    dialog.selectOne();
    EXPECT_EQ(dialog.countText(), "1");

    TAutoFileDlg empty(nullptr, "*.emg", {}, true);
    EXPECT_TRUE(empty.chosenPaths().isEmpty());
    EXPECT_EQ(empty.countText(), "0");
}

TEST_F(FileSelectionDialogTest, BrowsingToAFolderMakesItCurrentAndStartsOver)
{
    movalt::platform::setInterfaceLanguage(movalt::platform::Language::French);
    TAutoFileDlg dialog(nullptr, "*.c3d", {}, true);
    ASSERT_EQ(dialog.chosenPaths().size(), 3);
    const QString sub = folder_ + "/sub";
    whenShown<QFileDialog>([sub](QFileDialog* chooser) {
        EXPECT_EQ(chooser->windowTitle(), "Choisir un répertoire");
        chooser->setDirectory(sub);
        chooser->selectFile(sub);
        static_cast<QDialog*>(chooser)->accept();
    });
    dialog.button(TAutoFileDlg::browseId)->click();
    EXPECT_EQ(QDir::currentPath(), sub);
    EXPECT_EQ(dialog.windowTitle(), sub);
    EXPECT_EQ(dialog.folderText(), sub);
    EXPECT_EQ(texts(dialog.fileList()), QStringList{"inner.c3d"});
    EXPECT_TRUE(dialog.chosenPaths().isEmpty());

    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    dialog.button(TAutoFileDlg::browseId)->click();
    EXPECT_EQ(QDir::currentPath(), sub) << "a cancelled browse keeps the folder";
}

TEST_F(FileSelectionDialogTest, NetworkBrowsesTheMountedSharesOnly)
{
    dir_.write("run/gvfs/smb-share/lab/trial.c3d", "x");
    const movalt::platform::testing::ScopedEnv runtime("XDG_RUNTIME_DIR", (dir_ / "run").string());
    const QString shares = folder_ + "/run/gvfs";
    EXPECT_EQ(TAutoFileDlg::networkFolder(), shares);
    movalt::platform::setInterfaceLanguage(movalt::platform::Language::French);
    TAutoFileDlg dialog(nullptr, "*.c3d", {}, false);
    QPushButton* network = dialog.button(TAutoFileDlg::networkId);
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->text(), "Réseau...");
    EXPECT_TRUE(network->isEnabled());
    const QString lab = shares + "/smb-share/lab";
    whenShown<QFileDialog>([shares, lab](QFileDialog* chooser) {
        EXPECT_EQ(chooser->directory().absolutePath(), shares);
        chooser->setDirectory(lab);
        chooser->selectFile(lab);
        static_cast<QDialog*>(chooser)->accept();
    });
    network->click();
    EXPECT_EQ(dialog.folderText(), lab);
    EXPECT_EQ(texts(dialog.fileList()), QStringList{"trial.c3d"});
}
