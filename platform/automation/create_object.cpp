#include "platform/automation/create_object.h"

#include <dlfcn.h>

#include <cstdio>
#include <exception>
#include <map>
#include <mutex>

#include "platform/automation/server_entry.h"

namespace movalt::automation {

namespace {

std::string hexCode(HRESULT code)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(code));
    return text;
}

HRESULT failure(HRESULT code, std::string* error, std::string why)
{
    if (error) *error = std::move(why);
    return code;
}

// The entry points of the server libraries loaded so far, by path. Libraries are never unloaded:
// the objects they made may live in any value of the process, and their code with them.
struct LoadedServers {
    std::mutex mutex;
    std::map<std::filesystem::path, MovaltCreateObjectFunction*> entryPoints;
};

LoadedServers& loadedServers()
{
    static LoadedServers servers;
    return servers;
}

HRESULT serverEntryPoint(const std::filesystem::path& library, MovaltCreateObjectFunction*& entryPoint,
                         std::string* error)
{
    // Only the path that the registry names is loaded: a relative one would send the loader
    // searching the library path for whatever carries that name.
    if (!library.is_absolute())
        return failure(CO_E_DLLNOTFOUND, error,
                       "the automation server " + library.string() + " is not registered with an absolute path");
    auto& servers = loadedServers();
    std::lock_guard lock(servers.mutex);
    if (const auto found = servers.entryPoints.find(library); found != servers.entryPoints.end()) {
        entryPoint = found->second;
        return S_OK;
    }
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return failure(CO_E_DLLNOTFOUND, error,
                       "the automation server " + library.string() + " cannot be loaded: " + (why ? why : "unknown error"));
    }
    void* symbol = dlsym(handle, serverEntryPointName);
    if (!symbol) {
        dlclose(handle);
        return failure(CO_E_ERRORINDLL, error,
                       library.string() + " is not an automation server: it has no " + serverEntryPointName);
    }
    entryPoint = reinterpret_cast<MovaltCreateObjectFunction*>(symbol);
    servers.entryPoints.emplace(library, entryPoint);
    return S_OK;
}

}  // namespace

HRESULT createInstance(const ClassId& classId, const InterfaceId& id, void** object, std::string* error,
                       const ServerRegistry& registry)
{
    if (!object) return failure(E_POINTER, error, "no place for the object was given");
    *object = nullptr;
    const auto server = registry.findClass(classId);
    if (!server)
        return failure(REGDB_E_CLASSNOTREG, error, "no automation server is registered for the class " + classId.text());

    MovaltCreateObjectFunction* entryPoint = nullptr;
    if (const HRESULT loaded = serverEntryPoint(server->library, entryPoint, error); failed(loaded)) return loaded;

    IUnknown* created = nullptr;
    HRESULT result = E_UNEXPECTED;
    try {
        result = entryPoint(&classId, &created);
    } catch (const std::exception& exception) {
        return failure(CO_E_SERVER_EXEC_FAILURE, error,
                       "the automation server " + server->library.string() + " failed to start: " + exception.what());
    } catch (...) {
        return failure(CO_E_SERVER_EXEC_FAILURE, error,
                       "the automation server " + server->library.string() + " failed to start");
    }
    const Ref<IUnknown> made = Ref<IUnknown>::adopt(created);
    if (failed(result))
        return failure(result, error,
                       "the automation server " + server->library.string() + " could not create an object of class " +
                           classId.text() + " (" + hexCode(result) + ")");
    if (!made)
        return failure(CO_E_SERVER_EXEC_FAILURE, error,
                       "the automation server " + server->library.string() + " answered without an object");
    const HRESULT asked = made->QueryInterface(id, object);
    if (failed(asked))
        return failure(asked, error, "the object of class " + classId.text() + " does not have the interface asked for");
    return S_OK;
}

HRESULT createObject(std::string_view progId, Ref<IDispatch>& object, std::string* error,
                     const ServerRegistry& registry)
{
    object.reset();
    ClassId classId;
    if (failed(registry.classIdFromProgId(progId, classId)))
        return failure(CO_E_CLASSSTRING, error,
                       isValidProgId(progId) ? "no automation server is registered as \"" + std::string(progId) + "\""
                                             : "\"" + std::string(progId) + "\" is not a valid ProgID");
    void* dispatch = nullptr;
    const HRESULT result = createInstance(classId, IID_IDispatch, &dispatch, error, registry);
    if (failed(result)) return result;
    object = Ref<IDispatch>::adopt(static_cast<IDispatch*>(dispatch));
    return S_OK;
}

}  // namespace movalt::automation
