/*
 * Keeps a list of distinct file names, newest first and at most capacity long, and carries it to
 * and from numbered keys of an INI section.
 */
#include "ide/app/recent_files.h"

#include <algorithm>

#include "platform/ini_file.h"
#include "platform/text.h"

namespace movalt::ide {

namespace {

constexpr const char* section = "Recent Files";
constexpr size_t maxPath = 260;

std::string keyOf(size_t index)
{
    // Keys count from one: index 0 is "File1".
    return "File" + std::to_string(index + 1);
}

}  // namespace

void RecentFiles::add(const std::string& name)
{
    if (name.empty()) return;
    // Removing the name first moves a known one to the front: adding c to a, b, c gives c, a, b.
    remove(name);
    entries_.insert(entries_.begin(), name);
    if (entries_.size() > capacity) entries_.resize(capacity);
}

void RecentFiles::remove(const std::string& name)
{
    std::erase(entries_, name);
}

void RecentFiles::read(const platform::IniFile& file)
{
    entries_.clear();
    for (size_t index = 0; index < capacity; ++index) {
        const std::string name(platform::boundedText(file.getString(section, keyOf(index)), maxPath));
        // Empty and repeated names are skipped, so a gap in the stored numbers closes up.
        if (!name.empty() && std::find(entries_.begin(), entries_.end(), name) == entries_.end())
            entries_.push_back(name);
    }
}

void RecentFiles::write(platform::IniFile& file) const
{
    for (size_t index = 0; index < capacity; ++index) {
        // Keys beyond the list's end are removed, or names from a longer list would return at the
        // next read.
        if (index < entries_.size())
            file.setString(section, keyOf(index), entries_[index]);
        else
            file.removeKey(section, keyOf(index));
    }
}

}  // namespace movalt::ide
