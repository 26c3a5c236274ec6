#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace movalt::qtui {

// The two-list selection of files of one folder: the files of the current folder that match the
// mask on the left, the chosen ones on the right, buttons to move one or all across and back, to
// change folder (anywhere, or among the network shares mounted on this computer) and to list the
// files in alphabetical or folder order. Changing folder or choosing
// all starts the choice over.
class TAutoFileDlg : public QDialog {
public:
    // Control ids, also the object names of the controls.
    static constexpr int fileListId = 101;
    static constexpr int chosenListId = 102;
    static constexpr int selectId = 103;
    static constexpr int selectAllId = 104;
    static constexpr int unselectId = 105;
    static constexpr int folderTextId = 106;
    static constexpr int browseId = 107;
    static constexpr int countTextId = 108;
    static constexpr int sortId = 109;
    static constexpr int networkId = 110;

    // An empty mask lists every file; a caption replaces "File Selection" before the mask. The files
    // of a second mask are listed after those of the first.
    TAutoFileDlg(QWidget* parent, const QString& mask, const QString& caption, bool selectAllAtStart,
                 const QString& secondMask = {});

    // The full paths of the chosen files, in the chosen list's order.
    QStringList chosenPaths() const;
    QListWidget* fileList() const { return fileList_; }
    QListWidget* chosenList() const { return chosenList_; }
    QPushButton* button(int id) const;
    QString countText() const;
    QString folderText() const;

    void selectOne();
    void selectAll();
    void unselectOne();
    void toggleOrder();
    // Makes folder the current folder of the process and lists its files.
    void changeFolder(const QString& folder);
    // Where the network shares of this computer are mounted: the desktop's mounts
    // ($XDG_RUNTIME_DIR/gvfs), else /mnt; empty when neither is there.
    static QString networkFolder();

private:
    void resetList();
    void updateButtons();
    void showOrder();
    void showCount();
    void browseFolders(const QString& start, const QString& root);

    QString mask_;
    QString secondMask_;
    QString folder_;
    bool sorted_ = false;
    bool folderChosen_ = false;
    QListWidget* fileList_;
    QListWidget* chosenList_;
    QLabel* folderText_;
    QLabel* countText_;
};

}  // namespace movalt::qtui
