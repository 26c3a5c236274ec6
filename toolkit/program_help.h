#pragma once

#include <filesystem>
#include <memory>

namespace movalt::platform {
class HostApplication;
}

namespace movalt::toolkit {

class HelpWindow;

// A program's help: the window on its help book, made at the first request and made anew when
// the program asks for another book or speaks another language. A missing book is told to the
// user instead.
class ProgramHelp {
public:
    ProgramHelp();
    ~ProgramHelp();

    // The window on the book whose contents page that is; null, after telling the user (the box
    // owned by owner), when there is no such book.
    HelpWindow* book(const std::filesystem::path& contents, bool english, platform::HostApplication* owner);
    // The window, once help was asked for and its book found.
    HelpWindow* window() const { return window_.get(); }

private:
    std::unique_ptr<HelpWindow> window_;
    bool english_ = true;
};

}  // namespace movalt::toolkit
