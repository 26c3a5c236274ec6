#include <string>

#include "engine/extensions/extension_manager.h"
#include "engine/extensions/extension_table.h"
#include "engine/sources/source_folders.h"
#include "platform/text.h"

using namespace movalt::extensions;

void _SetParserExtension(CalcPlus* parser)
{
    for (const ModuleSlot& slot : moduleSlots())
        if (slot.module) slot.module->setParser(parser);
}

void _SetParentExtension(void* window)
{
    for (const ModuleSlot& slot : moduleSlots())
        if (slot.module) slot.module->setParentWindow(window);
}

void _SetSourcePathToExtension(const char* folder)
{
    if (!folder || !folder[0] || !folder[1]) return;
    // The modules keep the folder in a buffer of sourceFolderSize bytes, separator and NUL included.
    std::string handedOn(movalt::platform::boundedText(movalt::sources::nativeSeparators(folder), sourceFolderSize - 2));
    if (handedOn.back() != '/') handedOn += '/';
    for (const ModuleSlot& slot : moduleSlots())
        if (slot.module) slot.module->setSourcePath(handedOn.c_str());
}
