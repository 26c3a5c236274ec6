#pragma once

#include <memory>
#include <vector>

#include "extensions/skorva/user_dialog.h"

namespace movalt::skorva {

inline constexpr int32_t maxPages = 256;

// A tabbed dialog or a wizard: user dialogs shown one at a time as its pages, one transfer array
// for all of them (page 0's values first). The pages stay in the dialog table; the container holds
// them too, so a page deleted by the script lives on in the container until the container goes.
class UserContainer : public UserDialog {
public:
    enum class Kind { Tabbed, Wizard };
    // A tabbed container is made with OK and Cancel, a wizard with Previous, Next and Cancel.
    UserContainer(Kind kind, int32_t slot, int32_t x, int32_t y, int32_t width, int32_t height, std::string title);
    ~UserContainer() override;

    Kind kind() const { return kind_; }
    // Adds a page. Refused (false) when the container holds 256 pages or the dialog is a page of a
    // container already (this one or another), or is itself a container.
    bool addPage(const std::shared_ptr<UserDialog>& page);
    int32_t pageCount() const { return static_cast<int32_t>(pages_.size()); }
    UserDialog& page(int32_t i) const { return *pages_[static_cast<size_t>(i)]; }
    // The page shown, -1 before any; a finished wizard holds the page count.
    int32_t currentPage() const { return current_; }

    // Shows page i (nothing for a page beyond the last).
    void showPage(int32_t i);
    // A wizard's buttons: Next shows the next page, and finishes after the last; Previous never goes
    // before page 0.
    void next();
    void previous();
    // What a modal run starts with: page 0 shown; a wizard counts from page 0.
    void startRun();
    // Whether a wizard's Next says Finish, and Previous and Next are enabled.
    bool onLastPage() const { return current_ >= 0 && current_ == pageCount() - 1; }
    bool previousEnabled() const { return current_ > 0 && current_ < pageCount(); }
    bool nextEnabled() const { return pageCount() > 0; }

    void storeValues() override;
    void setUp() override;
    // A wizard finishes on OK only after Next on its last page.
    bool okPressed() override;

private:
    Kind kind_;
    std::vector<std::shared_ptr<UserDialog>> pages_;
    int32_t current_ = -1;
};

}  // namespace movalt::skorva
