#pragma once

#include <QDialog>
#include <QString>

#include "platform/language.h"

namespace movalt::toolkit {

// What a program shows in its about box: the dialog's id (its objectName "dlg-<id>"), its title,
// and the text of the program's name and version with the id of the control that shows it.
struct AboutContent {
    int dialogId = 0;
    platform::UiText title;
    int nameId = 0;
    QString name;
};

// The about box of the Movalt programs: the makers' picture at the left; the program's name and
// version, and links to write to the makers and to visit their web site, at the right; OK.
class TAboutDialog : public QDialog {
public:
    static constexpr int mailLinkId = 101;
    static constexpr int webLinkId = 102;
    static constexpr const char* contactAddress = "mailto:contact@movalt.example";
    static constexpr const char* webSite = "https://movalt.example/";

    explicit TAboutDialog(const AboutContent& content, QWidget* parent = nullptr);
};

}  // namespace movalt::toolkit
