#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movalt::designer {

// The files opened last, newest first, kept in their own profile file under [Recent File List]
// as File1 ... FileN.
class RecentFiles {
public:
    RecentFiles(std::filesystem::path path, size_t capacity);

    const std::vector<std::string>& files() const { return files_; }
    // Puts the file first, once; the oldest beyond the capacity is forgotten. Saved at once.
    void add(const std::string& file);

private:
    std::filesystem::path path_;
    size_t capacity_;
    std::vector<std::string> files_;
};

}  // namespace movalt::designer
