#pragma once

#include <filesystem>

#include <QDialog>

class QListWidget;

namespace movalt::ide {

// "Movalt Extension": the modules that can be installed (or uninstalled), several chosen at once.
// OK installs (and loads) or uninstalls each chosen module in list order and tells of every one
// that failed; after an uninstall it says that the program must start again.
class TExtensionDlg : public QDialog {
    Q_OBJECT
public:
    TExtensionDlg(const std::filesystem::path& programFolder, bool install, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    void accept() override;

private:
    std::filesystem::path folder_;
    bool install_;
    QListWidget* list_;
};

}  // namespace movalt::ide
