#pragma once

#include <cstdint>
#include <memory>

#include "extensions/skorva/user_container.h"

// The module's three tables of 256 slots (dialogs, tabbed containers, wizards), each numbering its
// objects by slot. A slot holds its object by a shared reference: deleting from inside one of the
// object's own events frees the slot at once and the object when the event is over.
namespace movalt::skorva {

enum class Table { Dialogs, Tabs, Wizards };

// The object of slot id, null for an id outside 0 to 255 or an empty slot.
std::shared_ptr<UserDialog> findDialog(int32_t id);
std::shared_ptr<UserContainer> findContainer(Table table, int32_t id);
// Puts the object in the lowest free slot of its table; the slot, or -1 when the table is full.
int32_t lowestFreeSlot(Table table);
void store(Table table, int32_t slot, std::shared_ptr<UserDialog> object);
// Empties slot id; false when it held nothing.
bool release(Table table, int32_t id);
// Empties every table, dialogs first.
void releaseAll();

}  // namespace movalt::skorva
