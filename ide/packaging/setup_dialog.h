#pragma once

#include <QDialog>

#include <filesystem>

#include "ide/packaging/install_script.h"

class QLineEdit;

namespace movalt::ide {

// "Setup Parameters": application name, version, publisher and read-me file of an installer. OK
// copies the four fields back (the name only when it can name a folder, else it says why and
// stays open); Cancel changes nothing.
class SetupDialog : public QDialog {
    Q_OBJECT
public:
    // The read-me chooser starts in documentFolder.
    SetupDialog(InstallSetup& setup, std::filesystem::path documentFolder, QWidget* parent = nullptr);

    void accept() override;

private:
    void chooseReadMe();

    InstallSetup& setup_;
    std::filesystem::path documentFolder_;
    QLineEdit* name_;
    QLineEdit* version_;
    QLineEdit* publisher_;
    QLineEdit* readMe_;
};

// The setup's starting values for a document: its name, version 1.0, the user's name as publisher.
InstallSetup defaultInstallSetup(const std::filesystem::path& document);

}  // namespace movalt::ide
