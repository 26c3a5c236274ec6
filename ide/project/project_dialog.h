#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "ide/project/ide_options.h"

class QLineEdit;
class QListWidget;

namespace movalt::ide {

// The project's options: the Master file, chosen from the open windows or a file. OK makes the
// edited name the Master file; Cancel leaves it.
class ProjectDialog : public QDialog {
    Q_OBJECT
public:
    // addRemoveFiles shows the added-files dialog of the Master file's window; while it runs, the
    // Master file is the name being edited.
    ProjectDialog(IdeOptions& options, const std::vector<std::string>& windowCaptions,
                  std::function<void()> addRemoveFiles, QWidget* parent = nullptr);

    void accept() override;

private:
    void selectWindow();
    void chooseFile();
    void addRemoveFiles();

    IdeOptions& options_;
    std::function<void()> addRemoveFiles_;
    QLineEdit* master_;
    QListWidget* windows_;
};

}  // namespace movalt::ide
