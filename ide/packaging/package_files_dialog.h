#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;

namespace movalt::ide {

// The files that ship with a document (command 275, and before a stand-alone build): a list with
// Add File, Remove and Clear All, and for scripts the "Add Source Files" check box. OK gives the
// list in its order and the flag back; Cancel changes nothing.
class PackageFilesDialog : public QDialog {
    Q_OBJECT
public:
    // documentName is the document's name without folder and extension; cpp hides the check box and
    // offers the C++ file kinds when adding.
    PackageFilesDialog(const std::string& documentName, std::vector<std::string>& fileList, bool& includeSources,
                       bool cpp, QWidget* parent = nullptr);

    void accept() override;

private:
    void addFile();

    std::vector<std::string>& fileList_;
    bool& includeSources_;
    bool cpp_;
    QListWidget* list_;
    QCheckBox* sources_;
};

}  // namespace movalt::ide
