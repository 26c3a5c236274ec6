// movalt-register-server: writes the classes of an in-process automation server into a registry,
// or removes them, so that clients create its objects by ProgID.

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/automation/server_entry.h"
#include "platform/automation/server_registry.h"
#include "platform/folders.h"

namespace {

using namespace movalt::automation;

// The result becomes the exit status: 2 for a malformed command line, against 1 from fail for a
// run that could not be completed.
int usage()
{
    std::fprintf(stderr,
                 "usage: movalt-register-server [--registry FILE] [--unregister] LIBRARY\n"
                 "Registers the automation classes of the server LIBRARY (a shared library) in the user's\n"
                 "registry (%s), or in FILE.\n",
                 movalt::platform::registryPath().c_str());
    return 2;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "movalt-register-server: %s\n", message.c_str());
    return 1;
}

}  // namespace

// The ProgIDs come from the library itself, so even --unregister must load it and pass the same
// checks. The first entry that fails ends the run, and nothing here undoes the entries handled
// before it.
int main(int argc, char** argv)
{
    std::filesystem::path registry = movalt::platform::registryPath();
    bool unregister = false;
    std::filesystem::path library;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // With "--registry FILE LIBRARY", the ++i consumes FILE, so the loop resumes at LIBRARY. A
        // trailing --registry with no value fails the bound test, matches no later branch because
        // of its dash, and ends in usage, as does a second library.
        if (argument == "--registry" && i + 1 < argc)
            registry = argv[++i];
        else if (argument == "--unregister")
            unregister = true;
        else if (!argument.starts_with("-") && library.empty())
            library = argument;
        else
            return usage();
    }
    if (library.empty()) return usage();

    // Registered by absolute path, which is all that clients will ever load.
    std::error_code error;
    // The normalisation is purely textual: "./out/../a.so" run from /work becomes /work/a.so, and
    // symbolic links stay unresolved.
    library = std::filesystem::absolute(library, error).lexically_normal();
    if (error || !std::filesystem::is_regular_file(library, error)) return fail("there is no library " + library.string());
    // RTLD_NOW makes unresolved functions fail here, before any registry change. The handle stays
    // open because the class list is read from the loaded library until the end.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return fail(std::string("cannot load ") + library.string() + ": " + dlerror());
    auto* classes = reinterpret_cast<MovaltServerClassesFunction*>(dlsym(handle, serverClassesEntryPointName));
    // The second entry point is only looked up, never called.
    if (!classes || !dlsym(handle, serverEntryPointName))
        return fail(library.string() + " is not an automation server");

    // If the count stays 0, both loops are skipped and the run succeeds without output.
    size_t count = 0;
    const MovaltServerClass* list = classes(&count);
    // Every class is checked before the registry changes, so that a bad entry leaves it as it was.
    for (size_t i = 0; i < count; ++i)
        if (!list[i].progId || !list[i].classId || !Guid::parse(list[i].classId))
            return fail(library.string() + " lists a class without a ProgID or identifier");
    for (size_t i = 0; i < count; ++i) {
        const auto& entry = list[i];
        std::string why;
        if (unregister) {
            if (!unregisterServer(registry, entry.progId, &why)) return fail(why);
            std::printf("unregistered %s from %s\n", entry.progId, registry.c_str());
            continue;
        }
        // Dereferencing relies on the checking loop having already parsed this same string.
        const ClassId classId = *Guid::parse(entry.classId);
        if (!registerServer(registry, {entry.progId, classId, library, entry.description ? entry.description : ""}, &why))
            return fail(why);
        std::printf("registered %s %s in %s\n", entry.progId, classId.text().c_str(), registry.c_str());
    }
    return 0;
}
