#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace movalt::ide {

// The spied variables and the last value the engine reported for each, in the order they were
// added. The engine's spy list follows the table, so that it reports exactly these variables.
class SpyTable {
public:
    static constexpr int capacity = 26;
    static constexpr size_t nameLength = 79;

    struct Entry {
        std::string name;
        std::string value;
    };

    // False when the table is full, the name is empty or already there (in any case). Trailing
    // blanks and control characters are cut; no value reads "???".
    bool add(std::string_view name, const char* value = nullptr);
    // False (and nothing changes) for a name that is not spied.
    bool setValue(std::string_view name, const char* value);
    // The entry's index, names compared without regard to case; -1 when none.
    int find(std::string_view name) const;
    void removeAt(int index);
    void clear();
    // Spies that others put into the engine's list (a project, the editor's command) join the
    // table, and those they took out of it leave.
    void followEngineList();

    const std::vector<Entry>& entries() const noexcept { return entries_; }
    int count() const noexcept { return static_cast<int>(entries_.size()); }

private:
    std::vector<Entry> entries_;
};

}  // namespace movalt::ide
