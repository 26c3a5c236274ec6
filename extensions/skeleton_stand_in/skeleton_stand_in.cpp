/*
 * Registers each added function with the engine at once and records it in one list that tests read
 * and clear. Clearing the list does not take back what _RegFunc registered.
 */
#include "extensions/skeleton/extension_skeleton.h"

namespace movalt::extensions::testing {

namespace {
std::vector<AddedEntry>& entries()
{
    static std::vector<AddedEntry> added;
    return added;
}
}  // namespace

const std::vector<AddedEntry>& addedEntries()
{
    return entries();
}

void clearAddedEntries()
{
    entries().clear();
}

}  // namespace movalt::extensions::testing

void AddExtFunction(const char* name, const char* usage, XUserFunction::Callback callback,
                    int32_t argumentCount, int32_t procedure)
{
    auto& added = movalt::extensions::testing::entries();
    // The list's size is what counts against the capacity, so clearAddedEntries makes room again.
    if (static_cast<int32_t>(added.size()) >= kModuleCapacity) return;
    added.push_back({name, usage, callback, argumentCount, procedure});
    _RegFunc(name, callback, argumentCount, procedure);
}

void AddExtProcedure(const char* name, const char* usage, XUserFunction::Callback callback,
                     int32_t argumentCount)
{
    AddExtFunction(name, usage, callback, argumentCount, 1);
}
