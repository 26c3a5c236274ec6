#pragma once

#include <QDialog>

namespace movalt::ide {

// The about box: the program's picture, its name and version, and links to write to its makers
// and to visit their web site.
class TAboutDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* contactAddress = "mailto:contact@movalt.example";
    static constexpr const char* webSite = "https://movalt.example/";

    explicit TAboutDialog(bool english, QWidget* parent = nullptr);
};

}  // namespace movalt::ide
