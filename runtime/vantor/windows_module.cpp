/*
 * Loads the module from the program's own folder at run time and hands the object that its entry
 * point creates to the caller, who owns it.
 */
#include "runtime/vantor/windows_module.h"

#include <dlfcn.h>

#include "platform/folders.h"

namespace movalt::vantor {

std::unique_ptr<ProgramWindows> openProgramWindows(int& argc, char** argv)
{
    const auto path = platform::programFolder() / "libvantor-windows.so";
    // Qt is never unloaded, so neither is the module.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return nullptr;
    const auto open = reinterpret_cast<decltype(&vantorOpenWindows)>(dlsym(module, "vantorOpenWindows"));
    // A module without the entry point gives null too.
    return std::unique_ptr<ProgramWindows>(open ? open(&argc, argv) : nullptr);
}

}  // namespace movalt::vantor
