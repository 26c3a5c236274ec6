#pragma once

#include <QDialog>

#include "toolkit/file_hand_out.h"

class QListWidget;

// The choice of files of one folder: the browser's file list with every file chosen at the start;
// OK keeps the user's choice in the list.
class TSelFileDlg : public QDialog {
public:
    TSelFileDlg(QWidget* parent, movalt::toolkit::FileHandOut& files);

    void accept() override;

private:
    movalt::toolkit::FileHandOut& files_;
    QListWidget* list_;
};
