/*
 * Keeps a folder's files with their chosen marks and hands out the chosen ones through a cursor.
 * The cursor counts chosen files, not entries, so changing a mark shifts what it points at.
 */
#include "toolkit/file_hand_out.h"

#include <algorithm>

namespace movalt::toolkit {

void FileHandOut::clear()
{
    entries_.clear();
    cursor_ = 0;
}

void FileHandOut::fill(std::string folder, std::vector<std::string> names)
{
    folder_ = std::move(folder);
    entries_.clear();
    for (std::string& name : names) entries_.push_back({std::move(name), true});
    cursor_ = 0;
}

int FileHandOut::chosenCount() const
{
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.chosen; }));
}

std::optional<std::string> FileHandOut::GetFileNameId(int n) const
{
    if (n < 0) return std::nullopt;
    for (const Entry& entry : entries_)
        if (entry.chosen && n-- == 0) return entry.name;
    return std::nullopt;
}

std::optional<std::string> FileHandOut::GetNextFile()
{
    if (cursor_ >= chosenCount()) return std::nullopt;
    // Folder and name are joined without a separator, so the folder must end in one.
    return folder_ + *GetFileNameId(cursor_++);
}

std::optional<std::string> FileHandOut::GetPrevFile()
{
    // After two files the cursor is 2: this returns the first and leaves 1, so GetNextFile gives
    // the second again.
    if (cursor_ < 2) return std::nullopt;
    const std::optional<std::string> name = GetFileNameId(cursor_ - 2);
    --cursor_;
    return folder_ + *name;
}

bool FileHandOut::isFileListOk() const
{
    const int count = chosenCount();
    return count > 0 && cursor_ < count;
}

}  // namespace movalt::toolkit
