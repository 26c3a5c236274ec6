#include <string>

#include "engine/extensions/extension_manager.h"
#include "engine/extensions/extension_table.h"
#include "engine/sources/source_folders.h"
#include "platform/text.h"

using namespace movalt::extensions;

namespace movalt::extensions {
namespace {

// What the host handed the modules last, for a module that a running script loads afterwards.
struct HostBroadcast {
    void* window = nullptr;
    std::string folder;
};

HostBroadcast& lastBroadcast()
{
    static HostBroadcast broadcast;
    return broadcast;
}

}  // namespace

void handOnHostState(const TDll& module)
{
    if (lastBroadcast().window) module.setParentWindow(lastBroadcast().window);
    if (!lastBroadcast().folder.empty()) module.setSourcePath(lastBroadcast().folder.c_str());
}

void forgetHostState()
{
    lastBroadcast() = {};
}

}  // namespace movalt::extensions

void _SetParserExtension(CalcPlus* parser)
{
    for (const ModuleSlot& slot : moduleSlots())
        if (slot.module) slot.module->setParser(parser);
}

void _SetParentExtension(void* window)
{
    lastBroadcast().window = window;
    for (const ModuleSlot& slot : moduleSlots())
        if (slot.module) slot.module->setParentWindow(window);
}

void _SetSourcePathToExtension(const char* folder)
{
    if (!folder || !folder[0] || !folder[1]) return;
    // The modules keep the folder in a buffer of sourceFolderSize bytes, separator and NUL included.
    std::string handedOn(movalt::platform::boundedText(movalt::sources::nativeSeparators(folder), sourceFolderSize - 2));
    if (handedOn.back() != '/') handedOn += '/';
    lastBroadcast().folder = handedOn;
    for (const ModuleSlot& slot : moduleSlots())
        if (slot.module) slot.module->setSourcePath(handedOn.c_str());
}
