#include "qt/qt_ui_services.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/host_application.h"
#include "platform/testing/temp_dir.h"
#include "qt/file_selection_dialog.h"
#include "toolkit/testing/modal_dialog.h"
#include "toolkit/testing/qt_application.h"

using namespace movalt;
using platform::FileChoice;
using Kind = FileChoice::Kind;

using movalt::toolkit::testing::whenShown;

namespace {

// Types names into the chooser's file-name field, as a user would, and confirms.
void typeAndAccept(QFileDialog* dialog, const QString& names)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(names);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept, which checks the names
}

struct Host : platform::HostApplication {
};

class FileChoosersTest : public ::testing::Test {
protected:
    FileChoosersTest()
    {
        for (const char* name : {"walk.c3d", "run.c3d", "a/inside/deep.txt", "b/other.txt"}) dir_.write(name, "x");
        folder_ = QDir(QString::fromStdString(dir_.path().string())).canonicalPath();
    }

    std::string path(const char* name) const { return (folder_ + '/' + name).toStdString(); }
    FileChoice choice(Kind kind, std::string filter = {}) const
    {
        FileChoice result;
        result.kind = kind;
        result.filter = std::move(filter);
        return result;
    }

    QApplication& app_ = toolkit::testing::qtApplication();
    platform::testing::TempDir dir_;
    QString folder_;
    QMainWindow main_;
    qtui::QtUiServices ui_{&main_};
    Host host_;
};

}  // namespace

TEST_F(FileChoosersTest, OpenChooserGivesTheChosenFile)
{
    FileChoice open = choice(Kind::OpenFile, "Trials|*.c3d|All|*.*|");
    open.title = "Ouvrir un fichier";
    whenShown<QFileDialog>([this](QFileDialog* dialog) {
        EXPECT_EQ(dialog->parentWidget(), &main_) << "owned by the host main window";
        EXPECT_EQ(dialog->windowTitle(), "Ouvrir un fichier");
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Trials (*.c3d)", "All (*)"}));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog->setDirectory(folder_);
        typeAndAccept(dialog, "walk.c3d");
    });
    EXPECT_TRUE(ui_.chooseFiles(open, &host_));
    EXPECT_EQ(open.chosen, std::vector<std::string>{path("walk.c3d")});

    whenShown<QFileDialog>([](QFileDialog* dialog) {
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        dialog->reject();
    });
    EXPECT_FALSE(ui_.chooseFiles(open, nullptr));
    EXPECT_TRUE(open.chosen.empty()) << "a cancelled chooser leaves nothing chosen";
}

TEST_F(FileChoosersTest, SeveralFilesComeBackAsFullPathsInTheOrderChosen)
{
    FileChoice files = choice(Kind::OpenFiles, "Data File|*.c3d|");
    whenShown<QFileDialog>([this](QFileDialog* dialog) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        dialog->setDirectory(folder_);
        typeAndAccept(dialog, "\"walk.c3d\" \"run.c3d\"");
    });
    EXPECT_TRUE(ui_.chooseFiles(files, &host_));
    EXPECT_EQ(files.chosen, (std::vector<std::string>{path("walk.c3d"), path("run.c3d")}));
}

TEST_F(FileChoosersTest, SaveChooserStartsInItsFolderAndCompletesTheExtension)
{
    FileChoice save = choice(Kind::SaveFile, "Trials|*.c3d|");
    save.folder = (folder_ + "/b").toStdString();
    save.proposedName = "proposal.c3d";
    save.defaultExtension = "c3d";
    whenShown<QFileDialog>([this](QFileDialog* dialog) {
        EXPECT_EQ(dialog->directory().absolutePath(), folder_ + "/b");
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), "proposal.c3d");
        typeAndAccept(dialog, "report");
    });
    EXPECT_TRUE(ui_.chooseFiles(save, &host_));
    EXPECT_EQ(save.chosen, std::vector<std::string>{path("b/report.c3d")});
}

TEST_F(FileChoosersTest, SaveChooserAsksBeforeReplacingAFile)
{
    FileChoice save = choice(Kind::SaveFile);
    whenShown<QFileDialog>([this](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->setDirectory(folder_);
        typeAndAccept(dialog, "new.c3d");
    });
    EXPECT_TRUE(ui_.chooseFiles(save, &host_));
    EXPECT_EQ(save.chosen, std::vector<std::string>{path("new.c3d")});

    bool asked = false;
    whenShown<QFileDialog>([this, &asked](QFileDialog* dialog) {
        dialog->setDirectory(folder_);
        whenShown<QMessageBox>([&asked](QMessageBox* box) {
            asked = true;
            box->button(QMessageBox::Yes)->click();
        });
        typeAndAccept(dialog, "walk.c3d");
    });
    EXPECT_TRUE(ui_.chooseFiles(save, &host_));
    EXPECT_TRUE(asked);
    EXPECT_EQ(save.chosen, std::vector<std::string>{path("walk.c3d")});
}

TEST_F(FileChoosersTest, FolderChooserStaysBelowItsRoot)
{
    FileChoice folder = choice(Kind::Folder);
    folder.title = "Where are the trials?";
    folder.root = (folder_ + "/a").toStdString();
    whenShown<QFileDialog>([this](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Where are the trials?");
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), folder_ + "/a");
        emit dialog->directoryEntered(folder_ + "/b");  // the user went above the root
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), folder_ + "/a");
        typeAndAccept(dialog, "inside");
    });
    EXPECT_TRUE(ui_.chooseFiles(folder, &host_));
    EXPECT_EQ(folder.chosen, std::vector<std::string>{path("a/inside")});

    whenShown<QFileDialog>([this](QFileDialog* dialog) {
        dialog->setDirectory(folder_);
        typeAndAccept(dialog, "b");
    });
    EXPECT_FALSE(ui_.chooseFiles(folder, &host_)) << "a folder outside the root is no choice";
    EXPECT_TRUE(folder.chosen.empty());
}

TEST_F(FileChoosersTest, SelectionGivesTheChosenListAsFullPaths)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder_);
    FileChoice selection = choice(Kind::SelectFiles, "*.c3d");
    selection.selectAll = true;
    whenShown<qtui::TAutoFileDlg>([this](qtui::TAutoFileDlg* dialog) {
        EXPECT_EQ(dialog->parentWidget(), &main_);
        EXPECT_EQ(dialog->chosenList()->count(), 2);
        dialog->button(QDialog::Accepted)->click();
    });
    EXPECT_TRUE(ui_.chooseFiles(selection, &host_));
    std::sort(selection.chosen.begin(), selection.chosen.end());
    EXPECT_EQ(selection.chosen, (std::vector<std::string>{path("run.c3d"), path("walk.c3d")}));

    whenShown<qtui::TAutoFileDlg>([](qtui::TAutoFileDlg* dialog) { dialog->button(2)->click(); });
    EXPECT_FALSE(ui_.chooseFiles(selection, &host_));
    EXPECT_TRUE(selection.chosen.empty());
    QDir::setCurrent(previous);
}
