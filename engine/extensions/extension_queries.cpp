/*
 * Answers questions about the loaded modules from the shared slot table, which it leaves
 * unchanged. Some queries take a slot index, others a position counted over occupied slots only,
 * and the two differ as soon as a slot in between is free. Entry names and usage texts are asked
 * of the module at each call, while paths, display names, help files and function counts come from
 * what its TDll stored at load.
 */
#include <cstring>
#include <string>

#include "engine/extensions/extension_manager.h"
#include "engine/extensions/extension_table.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"
#include "platform/text.h"

using namespace movalt::extensions;

namespace {

// The n-th occupied slot (from 0), or null.
const TDll* occupiedAt(int n)
{
    if (n < 0) return nullptr;
    // n drops only at occupied slots: with modules in slots 0, 2 and 5, n = 1 passes slot 0 and
    // returns the module of slot 2.
    for (const ModuleSlot& slot : moduleSlots())
        if (slot.module && n-- == 0) return slot.module.get();
    return nullptr;
}

// The texts of a field of the module's table, each read no further than the field.
template <size_t Size>
std::string_view fieldText(const char (&field)[Size])
{
    // A text that fills its field without a NUL ends at the field's size instead of running into
    // the next member.
    return {field, strnlen(field, Size)};
}

void fillList(int slot, CArray& list, bool usage)
{
    const TDll* module = moduleAt(slot);
    if (!module) return;
    list.clear();
    int32_t count = 0;
    const ExtFunctionEntry* entries = module->exportFunctions(count);
    for (int32_t i = 0; i < count; ++i) {
        const ExtFunctionEntry& entry = entries[i];
        list.add(movalt::values::makeValue<CString>(usage ? fieldText(entry.usage) : fieldText(entry.name)));
    }
}

}  // namespace

int _GetExtensionNumber()
{
    int count = 0;
    for (const ModuleSlot& slot : moduleSlots())
        if (slot.module) ++count;
    return count;
}

int _GetExtensionIndexe(int* out, int max)
{
    if (!out) return 0;
    int written = 0;
    for (int i = 0; i < slotCount && written < max; ++i)
        if (moduleAt(i)) out[written++] = i;
    return written;
}

const char* _GetLibraryFileName(int n)
{
    const TDll* module = occupiedAt(n);
    return module ? module->path().c_str() : "";
}

const char* _GetLibraryShortFileName(int n)
{
    static std::string fileName;
    const std::string path = _GetLibraryFileName(n);
    // Without a '/', npos + 1 wraps to 0 and the whole path is taken.
    fileName = path.size() <= 2 ? path : path.substr(path.find_last_of('/') + 1);
    return fileName.c_str();
}

const char* _GetLibraryName(int slot)
{
    const TDll* module = moduleAt(slot);
    return module ? module->name() : "";
}

const char* _GetHelpFile(int slot)
{
    const TDll* module = moduleAt(slot);
    return module ? module->helpFile().c_str() : "";
}

int _GetFunctionCount(int slot)
{
    const TDll* module = moduleAt(slot);
    // Entries refused at registration are not counted, so this can be lower than the number of
    // names _GetFunctionList gives.
    return module ? module->functionCount() : 0;
}

void _GetFunctionName(int slot, int j, char* buffer)
{
    if (!buffer) return;
    buffer[0] = '\0';
    const TDll* module = moduleAt(slot);
    if (!module) return;
    int32_t count = 0;
    const ExtFunctionEntry* entries = module->exportFunctions(count);
    if (j >= 0 && j < count)
        movalt::platform::copyBounded(buffer, entryNameSize, fieldText(entries[j].name));
}

void _GetFunctionList(int slot, CArray& list)
{
    fillList(slot, list, false);
}

void _GetFunctionDescription(int slot, CArray& list)
{
    fillList(slot, list, true);
}

bool _IsLibraryLoaded(const char* name)
{
    if (!name) return false;
    for (const ModuleSlot& slot : moduleSlots())
        if (slot.module && movalt::platform::equalsNoCase(slot.module->baseName(), name)) return true;
    return false;
}
