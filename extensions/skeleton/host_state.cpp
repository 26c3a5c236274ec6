/*
 * Keeps one copy per module of the parser, window and script folder that the host hands in. The
 * keep functions overwrite it and the Ext functions read it, so a callback sees the latest values.
 */
#include "extensions/skeleton/host_state.h"

#include "engine/parser/calc_plus.h"
#include "extensions/skeleton/extension_skeleton.h"
#include "platform/text.h"

namespace movalt::extensions::skeleton {
namespace {

struct HostState {
    // A plain pointer that the module does not own.
    CalcPlus* parser = nullptr;
    void* parentWindow = nullptr;
    char sourceFolder[sourceFolderSize] = {};
};

HostState& hostState()
{
    static HostState state;
    return state;
}

}  // namespace

void keepParser(CalcPlus* parser)
{
    hostState().parser = parser;
}

void keepParentWindow(void* window)
{
    hostState().parentWindow = window;
}

void keepSourceFolder(const char* folder)
{
    char* buffer = hostState().sourceFolder;
    platform::copyBounded(buffer, sourceFolderSize, folder ? folder : "");
}

}  // namespace movalt::extensions::skeleton

using movalt::extensions::skeleton::hostState;

void CallScriptProcedure(const char* name)
{
    if (CalcPlus* parser = hostState().parser) parser->Call(name, -1);
}

CalcPlus* ExtParser()
{
    return hostState().parser;
}

void* ExtParentWindow()
{
    return hostState().parentWindow;
}

const char* ExtSourcePath()
{
    // The same buffer each time: its text changes with the next folder handed in, so copy it to
    // keep it.
    return hostState().sourceFolder;
}
