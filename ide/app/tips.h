#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace movalt::platform {
class IniFile;
}

namespace movalt::ide {

struct Tip {
    std::string title;
    std::string body;
};

// An entry "title,body": the comma must sit at index 1 to 49; otherwise the title is the
// standard one and the body the whole entry.
Tip splitTip(std::string_view entry);

// The tips file: section [TipOfTheDay] (Pos, Startup) and section [Tips] (entries "0", "1", ...).
// A file that is missing, unreadable or too big has no tips and keeps what it holds.
class TipsFile {
public:
    explicit TipsFile(const std::filesystem::path& path);
    ~TipsFile();

    bool showAtStartup() const;
    void setShowAtStartup(bool show);
    // The tip at Pos (the first one when Pos is past the last), and Pos moved to the one after;
    // an empty tip when the file has none.
    Tip next();

private:
    std::unique_ptr<platform::IniFile> file_;
};

}  // namespace movalt::ide
