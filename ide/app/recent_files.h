#pragma once

#include <string>
#include <vector>

namespace movalt::platform {
class IniFile;
}

namespace movalt::ide {

// The files opened last, newest first, kept in the settings file's section [Recent Files].
class RecentFiles {
public:
    static constexpr size_t capacity = 9;

    // Puts name first; a name already listed moves up rather than appearing twice.
    void add(const std::string& name);
    void remove(const std::string& name);
    const std::vector<std::string>& entries() const { return entries_; }

    void read(const platform::IniFile& file);
    void write(platform::IniFile& file) const;

private:
    std::vector<std::string> entries_;
};

}  // namespace movalt::ide
