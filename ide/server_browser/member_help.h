#pragma once

#include <filesystem>
#include <string>

namespace movalt::ide {

// The help files that a server names for its members, opened from the browser. When one is
// missing the user may look for it; the file found then stands for the named one for as long as
// the browser lives, as the members of one server name the same file.
class MemberHelp {
public:
    // Opens the help file that a member names, asking first to look for it when it is missing.
    // What went wrong, for the browser's message line; empty when it opened or the user gave up.
    std::string show(const std::string& named);

private:
    std::string named_;
    std::filesystem::path used_;
};

}  // namespace movalt::ide
