/*
 * Keeps the table of spied variables and the engine's spy list matched in both directions. add()
 * and removeAt() change the engine's list along with the table, while followEngineList() takes
 * over changes made directly in that list. Names pass through spyName() before they are stored,
 * and the engine's list is made on first use.
 */
#include "ide/views/spy_table.h"

#include "engine/debugger/mark_list.h"
#include "platform/text.h"

namespace movalt::ide {

namespace {

constexpr const char* unknownValue = "???";

std::string spyName(std::string_view name)
{
    // The cast below keeps bytes above 127, as in UTF-8 letters, from counting as negative and
    // being cut.
    std::string cut(platform::boundedText(name, SpyTable::nameLength));
    while (!cut.empty() && static_cast<unsigned char>(cut.back()) < '!') cut.pop_back();
    return cut;
}

TMarkList& engineSpies()
{
    if (!_GetSpyList()) _InitSpyList();
    return *_GetSpyList();
}

}  // namespace

bool SpyTable::add(std::string_view name, const char* value)
{
    if (count() >= capacity) return false;
    const std::string cut = spyName(name);
    if (cut.empty() || find(cut) >= 0) return false;
    entries_.push_back({cut, value ? value : unknownValue});
    engineSpies().AddVariable(cut.c_str());
    return true;
}

bool SpyTable::setValue(std::string_view name, const char* value)
{
    const int i = find(name);
    if (i < 0) return false;
    entries_[static_cast<size_t>(i)].value = value ? value : unknownValue;
    return true;
}

int SpyTable::find(std::string_view name) const
{
    for (size_t i = 0; i < entries_.size(); ++i)
        if (platform::equalsNoCase(entries_[i].name, name)) return static_cast<int>(i);
    return -1;
}

void SpyTable::removeAt(int index)
{
    if (index < 0 || index >= count()) return;
    // A spy taken off the table must not go on being reported by the engine.
    engineSpies().DeleteVariable(entries_[static_cast<size_t>(index)].name.c_str());
    // Erased last, because the name passed above lives in this entry.
    entries_.erase(entries_.begin() + index);
}

void SpyTable::followEngineList()
{
    const TMarkList& engine = engineSpies();
    // Leavers go first, which frees places under the capacity for newcomers.
    std::erase_if(entries_, [&](const Entry& entry) { return engine.isVariable(entry.name.c_str()) < 0; });
    char name[nameLength + 1];
    for (int i = 0; i < engine.GetCount() && count() < capacity; ++i) {
        if (!engine.GetItem(name, sizeof name, i)) continue;
        const std::string cut = spyName(name);
        // Pushed directly, not through add(), which would add the name to the engine's list again.
        if (!cut.empty() && find(cut) < 0) entries_.push_back({cut, unknownValue});
    }
}

// Goes through removeAt() so that the engine's list loses these names too.
void SpyTable::clear()
{
    while (count() > 0) removeAt(count() - 1);
}

}  // namespace movalt::ide
