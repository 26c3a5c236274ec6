#include "extensions/skorva/dialog_tables.h"

#include <array>

namespace movalt::skorva {

namespace {

using Slots = std::array<std::shared_ptr<UserDialog>, dialogSlots>;

Slots& slotsOf(Table table)
{
    static std::array<Slots, 3> tables;
    return tables[static_cast<size_t>(table)];
}

bool inRange(int32_t id)
{
    return id >= 0 && id < dialogSlots;
}

}  // namespace

std::shared_ptr<UserDialog> findDialog(int32_t id)
{
    return inRange(id) ? slotsOf(Table::Dialogs)[static_cast<size_t>(id)] : nullptr;
}

std::shared_ptr<UserContainer> findContainer(Table table, int32_t id)
{
    if (!inRange(id)) return nullptr;
    return std::static_pointer_cast<UserContainer>(slotsOf(table)[static_cast<size_t>(id)]);
}

int32_t lowestFreeSlot(Table table)
{
    const Slots& entries = slotsOf(table);
    for (int32_t i = 0; i < dialogSlots; ++i)
        if (!entries[static_cast<size_t>(i)]) return i;
    return -1;
}

void store(Table table, int32_t slot, std::shared_ptr<UserDialog> object)
{
    if (inRange(slot)) slotsOf(table)[static_cast<size_t>(slot)] = std::move(object);
}

bool release(Table table, int32_t id)
{
    if (!inRange(id) || !slotsOf(table)[static_cast<size_t>(id)]) return false;
    // Moved out first: the object's destruction may run script code that looks at the table.
    auto object = std::move(slotsOf(table)[static_cast<size_t>(id)]);
    // Its window closes now, even while one of the object's own events keeps the object alive.
    if (DialogWindow* window = object->window()) {
        object->setWindow(nullptr);
        window->modelGone();
    }
    object.reset();
    return true;
}

void releaseAll()
{
    for (Table table : {Table::Dialogs, Table::Tabs, Table::Wizards})
        for (int32_t id = 0; id < dialogSlots; ++id) release(table, id);
}

}  // namespace movalt::skorva
