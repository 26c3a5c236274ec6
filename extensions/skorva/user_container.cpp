/*
 * Joins several dialogs into one that shows a page at a time and writes the values of them all to
 * a single transfer array. current_ carries the state: -1 before a run, a page index during it,
 * and the page count once a wizard is finished. next sets that last value and only then calls
 * okPressed, which refuses a wizard in any other state.
 */
#include "extensions/skorva/user_container.h"

#include <algorithm>

namespace movalt::skorva {

UserContainer::UserContainer(Kind kind, int32_t slot, int32_t x, int32_t y, int32_t width, int32_t height,
                             std::string title)
    : UserDialog(slot, x, y, width, height, std::move(title), kind == Kind::Tabbed), kind_(kind)
{
}

UserContainer::~UserContainer()
{
    // Pages are shared and may outlive the container; runProcedure would otherwise still follow
    // their plain pointer to it.
    for (const auto& page : pages_) page->setContainer(nullptr);
}

bool UserContainer::addPage(const std::shared_ptr<UserDialog>& page)
{
    if (!page || pageCount() >= maxPages || page->container() || page.get() == this) return false;
    if (dynamic_cast<const UserContainer*>(page.get())) return false;
    page->setContainer(this);
    pages_.push_back(page);
    return true;
}

void UserContainer::showPage(int32_t i)
{
    if (i < 0 || i >= pageCount()) return;
    current_ = i;
    if (window()) window()->pageShown();
}

void UserContainer::next()
{
    if (current_ + 1 >= pageCount()) {
        current_ = pageCount();
        okPressed();
        if (window()) window()->pageShown();
        return;
    }
    showPage(current_ + 1);
}

void UserContainer::previous()
{
    showPage(std::max(current_ - 1, 0));
}

void UserContainer::startRun()
{
    current_ = -1;
    showPage(0);
}

void UserContainer::storeValues()
{
    if (!buffer()) return;
    buffer()->clear();
    // appendValues, unlike a page's own storeValues, does not clear the array first, so the pages
    // add up.
    for (const auto& page : pages_) page->appendValues(*buffer());
}

void UserContainer::setUp()
{
    for (const auto& page : pages_) page->applyInitialStates();
    storeValues();
}

bool UserContainer::okPressed()
{
    if (kind_ == Kind::Wizard && current_ != pageCount()) return false;
    return UserDialog::okPressed();
}

}  // namespace movalt::skorva
