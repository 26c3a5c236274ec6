/*
 * Fills a fixed block of function records that the module hands to the engine. AddExtFunction
 * checks the texts against the record's sizes, writes the next free record and then advances the
 * count; exportTable and exportCount give out the block and how much of it is in use. Clearing
 * resets only the count, so the next round of additions overwrites the records in place from the
 * start.
 */
#include "extensions/skeleton/export_table.h"

#include <cstring>
#include <string>
#include <vector>

#include "extensions/skeleton/extension_skeleton.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"

namespace movalt::extensions::skeleton {
namespace {

struct ExportTable {
    // Sized once: the engine keeps pointers into it while the module is loaded.
    std::vector<ExtFunctionEntry> entries = std::vector<ExtFunctionEntry>(kModuleCapacity > 0 ? kModuleCapacity : 0);
    // Records below count are in use; those above it may still hold entries from before the last
    // clear.
    int32_t count = 0;
};

ExportTable& table()
{
    static ExportTable moduleTable;
    return moduleTable;
}

void reportBadEntry(const std::string& text)
{
    platform::ui().messageBox(text, ModuleDisplayName() ? ModuleDisplayName() : "", platform::mb::IconWarning, nullptr);
}

}  // namespace

ExtFunctionEntry* exportTable()
{
    return table().entries.data();
}

int32_t exportCount()
{
    return table().count;
}

void clearExportTable()
{
    table().count = 0;
}

}  // namespace movalt::extensions::skeleton

using namespace movalt::extensions;

void AddExtFunction(const char* name, const char* usage, XUserFunction::Callback callback,
                    int32_t argumentCount, int32_t procedure)
{
    auto& moduleTable = skeleton::table();
    // With a capacity of 32, count 31 still takes the last record, while count 32 returns before
    // anything is written or reported.
    if (moduleTable.count < 0 || moduleTable.count >= static_cast<int32_t>(moduleTable.entries.size())) return;
    const std::string_view entryName = name ? name : "";
    const std::string_view entryUsage = usage ? usage : "";
    // The record needs one place for the closing zero, so a name must be shorter than
    // entryNameSize, not equal to it.
    if (entryName.size() >= entryNameSize) {
        skeleton::reportBadEntry("Function name longer than " + std::to_string(entryNameSize - 1) +
                                 " characters, not added: " + std::string(entryName));
        return;
    }
    if (entryUsage.size() >= entryUsageSize)
        skeleton::reportBadEntry("Usage text of " + std::string(entryName) + " longer than " +
                                 std::to_string(entryUsageSize - 1) + " characters, cut");
    ExtFunctionEntry& entry = moduleTable.entries[static_cast<size_t>(moduleTable.count)];
    // A record used before a clear still holds its old entry, whose bytes would otherwise remain
    // behind shorter new texts.
    std::memset(&entry, 0, sizeof entry);
    movalt::platform::copyBounded(entry.name, sizeof entry.name, entryName);
    movalt::platform::copyBounded(entry.usage, sizeof entry.usage, entryUsage);
    entry.callback = callback;
    entry.argumentCount = argumentCount;
    entry.procedure = procedure;
    // Advanced last, so a refused name leaves the table as it was.
    ++moduleTable.count;
}

void AddExtProcedure(const char* name, const char* usage, XUserFunction::Callback callback, int32_t argumentCount)
{
    AddExtFunction(name, usage, callback, argumentCount, 1);
}
