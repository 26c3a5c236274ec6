#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QPointer>

class QAction;
class QMenu;

namespace movalt::platform {
class IniFile;
}

namespace movalt::toolkit {

// The files opened last, newest first, kept in a section of a settings file as File1 ... FileN.
class RecentFiles {
public:
    RecentFiles(std::string section, size_t capacity);

    size_t capacity() const { return capacity_; }
    const std::vector<std::string>& entries() const { return entries_; }
    // Puts name first; a name already listed moves up rather than appearing twice, and the oldest
    // beyond the capacity is forgotten. A name with a line break, which the file cannot keep, is
    // not listed.
    void add(const std::string& name);
    void remove(const std::string& name);

    void read(const platform::IniFile& file);
    // Writes the list over the File keys of the section, keeping its other keys.
    void write(platform::IniFile& file) const;

private:
    std::string section_;
    size_t capacity_;
    std::vector<std::string> entries_;
};

// The recent files as numbered entries of a menu ("&1 name", chosen with the keyboard by their
// number), placed before one of its entries and followed by a separator.
class RecentFileEntries {
public:
    using Chosen = std::function<void(const std::string& name)>;

    // Replaces the entries shown before; none when files is empty.
    void show(QMenu& menu, QAction* before, const std::vector<std::string>& files, const Chosen& chosen);

private:
    std::vector<QPointer<QAction>> shown_;
};

}  // namespace movalt::toolkit
