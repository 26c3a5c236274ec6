#pragma once

#include <optional>
#include <string>
#include <vector>

namespace movalt::toolkit {

// The files of one folder that the user may choose in the selection dialog, and the chosen ones
// handed out one by one to the program that shows the browser.
class FileHandOut {
public:
    struct Entry {
        std::string name;
        bool chosen = true;
    };

    // Empties the list and puts the cursor back at the start.
    void clear();
    // The folder's files, every one chosen.
    void fill(std::string folder, std::vector<std::string> names);
    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const std::string& folder() const { return folder_; }
    int chosenCount() const;

    // The name of the n-th chosen file (no folder); nullopt outside 0 .. chosen count - 1.
    std::optional<std::string> GetFileNameId(int n) const;
    // The full path of the chosen file at the cursor, which moves on; nullopt past the last one.
    std::optional<std::string> GetNextFile();
    // The full path of the file before the one last handed out; the cursor moves back by one.
    std::optional<std::string> GetPrevFile();
    // Chosen files remain to be handed out.
    bool isFileListOk() const;

private:
    std::string folder_;
    std::vector<Entry> entries_;
    int cursor_ = 0;
};

}  // namespace movalt::toolkit
