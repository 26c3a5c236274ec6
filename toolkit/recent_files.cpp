#include "toolkit/recent_files.h"

#include <algorithm>

#include <QAction>
#include <QMenu>

#include "platform/ini_file.h"
#include "platform/text.h"

namespace movalt::toolkit {

namespace {

// A name read longer than a path can be is cut there, as the lists have always been read.
constexpr size_t maxPath = 260;

std::string keyOf(size_t index)
{
    return "File" + std::to_string(index + 1);
}

}  // namespace

RecentFiles::RecentFiles(std::string section, size_t capacity) : section_(std::move(section)), capacity_(capacity) {}

void RecentFiles::add(const std::string& name)
{
    // A name that a settings file cannot keep (one with a line break) is not listed.
    if (name.empty() || !platform::IniFile::canHold(name)) return;
    remove(name);
    entries_.insert(entries_.begin(), name);
    if (entries_.size() > capacity_) entries_.resize(capacity_);
}

void RecentFiles::remove(const std::string& name)
{
    std::erase(entries_, name);
}

void RecentFiles::read(const platform::IniFile& file)
{
    entries_.clear();
    for (size_t index = 0; index < capacity_; ++index) {
        const std::string name(platform::boundedText(file.getString(section_, keyOf(index)), maxPath));
        if (!name.empty() && std::find(entries_.begin(), entries_.end(), name) == entries_.end())
            entries_.push_back(name);
    }
}

void RecentFiles::write(platform::IniFile& file) const
{
    for (size_t index = 0; index < capacity_; ++index) {
        if (index < entries_.size())
            file.setString(section_, keyOf(index), entries_[index]);
        else
            file.removeKey(section_, keyOf(index));
    }
}

void RecentFileEntries::show(QMenu& menu, QAction* before, const std::vector<std::string>& files,
                             const Chosen& chosen)
{
    for (const QPointer<QAction>& entry : shown_) delete entry.data();
    shown_.clear();
    if (files.empty()) return;
    int number = 1;
    for (const std::string& file : files) {
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(number++).arg(QString::fromStdString(file)), &menu);
        QObject::connect(entry, &QAction::triggered, &menu, [chosen, file] { chosen(file); });
        menu.insertAction(before, entry);
        shown_.emplace_back(entry);
    }
    shown_.emplace_back(menu.insertSeparator(before));
}

}  // namespace movalt::toolkit
