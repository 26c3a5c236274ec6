#pragma once

#include <memory>
#include <vector>

#include <QDialog>

#include "extensions/skorva/page_widgets.h"
#include "extensions/skorva/user_container.h"

class QPushButton;
class QTabBar;

namespace movalt::skorva {

// The window of a user dialog, a tabbed container or a wizard: the controls at the script's
// positions, the dialog's own buttons (OK "ctl-1", Cancel "ctl-2"; a wizard's Previous "ctl-201"
// and Next "ctl-202"), and a container's tab strip ("tabs") at its foot. A window is made for each
// run: a modal run frees it when it ends, and a modeless one when it closes.
class DialogView : public QDialog, public DialogWindow {
public:
    DialogView(const std::shared_ptr<UserDialog>& dialog, bool modal);
    ~DialogView() override;

    void showCommand(int32_t command) override;
    void modelGone() override;
    void pageShown() override;

    // Enter presses the default button (OK; a wizard's Next), Escape presses Cancel.
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addOkCancel(int width);
    void addWizardButtons(int width, int height);
    void addTabStrip(int width, int height);
    // Closes the window after OK, Cancel or the close box; the dialog has its result and values.
    void closeWith(int result);

    std::weak_ptr<UserDialog> dialog_;
    UserContainer* container_ = nullptr;
    bool modal_;
    bool closing_ = false;
    std::vector<PageWidgets*> pages_;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QTabBar* tabs_ = nullptr;
};

}  // namespace movalt::skorva
