/*
 * Reads a bounded list of paths from an ini section once, then rewrites that section on each
 * addition.
 */
#include "designer/app/recent_files.h"

#include "platform/ini_file.h"

#include <algorithm>

namespace movalt::designer {

namespace {

constexpr std::string_view kSection = "Recent File List";

std::string keyOf(size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

RecentFiles::RecentFiles(std::filesystem::path path, size_t capacity) : path_(std::move(path)), capacity_(capacity)
{
    const platform::IniFile ini(path_);
    for (size_t i = 0; i < capacity_; ++i) {
        const std::string file = ini.getString(kSection, keyOf(i));
        // Gaps close up: with File2 empty, File3 becomes the second entry.
        if (!file.empty()) files_.push_back(file);
    }
}

void RecentFiles::add(const std::string& file)
{
    std::erase(files_, file);
    files_.insert(files_.begin(), file);
    if (files_.size() > capacity_) files_.resize(capacity_);
    platform::IniFile ini(path_);
    // Clears keys the loop won't overwrite, such as File5 when the capacity is now four.
    ini.removeSection(kSection);
    for (size_t i = 0; i < files_.size(); ++i) ini.setString(kSection, keyOf(i), files_[i]);
    ini.save();
}

}  // namespace movalt::designer
