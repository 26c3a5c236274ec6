#pragma once

#include "designer/core/messages.h"

#include <QDialog>

namespace movalt::designer {

inline constexpr const char* kProductName = "Movalt Panelwright 1.2";

// The about box: the product's name and two links, to write to its makers and to their site.
class TAboutDialog : public QDialog {
public:
    TAboutDialog(QWidget* parent, Language language);
};

}  // namespace movalt::designer
