#include "engine/extensions/extension_module.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "engine/extensions/extension_manager.h"
#include "engine/functions/native_function.h"
#include "engine/parser/calc_plus.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui_services.h"

using namespace movalt::extensions;

namespace {

// More than any function reads; a table that claims more is broken, and each would cost memory.
constexpr int32_t maxArgumentCount = 1024;

link_map* linkMapOf(void* module)
{
    link_map* map = nullptr;
    return dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

// The engine library is found among a program's libraries at start-up. It exports functions named
// like two optional entry points, with other signatures, so it must not even be asked for its name.
bool isEngineLibrary(void* module)
{
    Dl_info info;
    link_map* engineMap = nullptr;
    return dladdr1(reinterpret_cast<void*>(&_LoadExtLibrary), &info, reinterpret_cast<void**>(&engineMap),
                   RTLD_DL_LINKMAP) &&
           engineMap == linkMapOf(module);
}

// The export of that name in the module itself. A lookup through the module's handle also searches
// the libraries it depends on, and the engine exports functions named like some optional entry
// points (with other signatures): those must never be taken for the module's own.
void* ownSymbol(void* module, const char* name)
{
    void* symbol = dlsym(module, name);
    if (!symbol) return nullptr;
    link_map* symbolMap = nullptr;
    Dl_info info;
    if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&symbolMap), RTLD_DL_LINKMAP) || symbolMap != linkMapOf(module))
        return nullptr;
    return symbol;
}

template <class Entry>
void bind(void* module, Entry& entry, const char* name)
{
    entry = reinterpret_cast<Entry>(ownSymbol(module, name));
}

std::string baseNameOf(const std::string& path)
{
    return std::filesystem::path(path).stem().string();
}

// Why an entry of a module's table cannot become a built-in, or empty when it can.
std::string entryFault(const ExtFunctionEntry& entry)
{
    if (!std::memchr(entry.name, '\0', sizeof entry.name))
        return "name longer than " + std::to_string(sizeof entry.name - 1) + " characters";
    if (entry.name[0] == '\0') return "empty name";
    if (!entry.callback) return std::string(entry.name) + " without callback";
    if (entry.argumentCount > maxArgumentCount)
        return std::string(entry.name) + " with " + std::to_string(entry.argumentCount) + " arguments";
    return {};
}

}  // namespace

TDll::TDll(const std::string& path) : path_(path), baseName_(baseNameOf(path))
{
    movalt::platform::copyBounded(name_, sizeof name_, path);
    struct stat file;
    if (stat(path.c_str(), &file) == 0) {
        device_ = file.st_dev;
        inode_ = file.st_ino;
    }
    // dlopen searches the library folders, not the current one, for a name without a folder.
    const std::string loadPath = path.find('/') == std::string::npos ? "./" + path : path;
    module_ = dlopen(loadPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) {
        const char* reason = dlerror();
        movalt::platform::ui().messageBox(reason ? reason : "cannot be loaded", path,
                                          movalt::platform::mb::IconInformation, nullptr);
        return;
    }
    if (isEngineLibrary(module_)) return;
    bindEntryPoints();
    if (getName_) {
        getName_(name_);
        name_[sizeof name_ - 1] = '\0';
    }
    if (setExtParser_) setExtParser_(GetParser());
    if (getHelpFile_) {
        const char* helpFile = getHelpFile_();
        if (helpFile) helpFile_ = movalt::platform::boundedText(std::string_view(helpFile, strnlen(helpFile, helpFileSize)), helpFileSize - 1);
    }
    valid_ = getExportFunctions_ && initLibrary_ && closeLibrary_;
    if (!valid_) return;
    initLibrary_();
    registerFunctions();
}

TDll::~TDll()
{
    // A refused module was never initialised, so it is not closed either.
    if (valid_) closeLibrary_();
    for (const Registration& registration : registered_)
        movalt::functions::retireNative(registration.name.c_str(), registration.callback);
    if (module_) dlclose(module_);
}

void TDll::bindEntryPoints()
{
    bind(module_, getExportFunctions_, "_GetExportFunctions");
    bind(module_, initLibrary_, "_InitLibrary");
    bind(module_, closeLibrary_, "_CloseLibrary");
    bind(module_, getName_, "_GetName");
    bind(module_, getHelpFile_, "_GetHelpFile");
    bind(module_, setExtParser_, "_SetExtParser");
    bind(module_, setParentWindow_, "_SetParentWindow");
    bind(module_, setSourcePath_, "_SetSourcePath");
}

void TDll::registerFunctions()
{
    functionCount_ = 0;
    int32_t count = 0;
    const ExtFunctionEntry* entries = exportFunctions(count);
    std::string faults;
    for (int32_t i = 0; i < count; ++i) {
        const ExtFunctionEntry& entry = entries[i];
        if (const std::string fault = entryFault(entry); !fault.empty()) {
            faults += "\nEntry " + std::to_string(i) + ": " + fault;
            continue;
        }
        _RegFunc(entry.name, entry.callback, entry.argumentCount, entry.procedure);
        registered_.push_back({entry.name, entry.callback});
        ++functionCount_;
    }
    if (!faults.empty())
        movalt::platform::ui().messageBox("Functions of this extension module not registered:" + faults, path_,
                                          movalt::platform::mb::IconWarning, nullptr);
}

const ExtFunctionEntry* TDll::exportFunctions(int32_t& count) const
{
    count = 0;
    if (!getExportFunctions_) return nullptr;
    const ExtFunctionEntry* entries = getExportFunctions_(&count);
    if (!entries || count < 0) count = 0;
    return entries;
}

void TDll::closeLibrary() const
{
    if (closeLibrary_) closeLibrary_();
}

void TDll::setParser(CalcPlus* parser) const
{
    if (setExtParser_) setExtParser_(parser);
}

void TDll::setParentWindow(void* window) const
{
    if (setParentWindow_) setParentWindow_(window);
}

void TDll::setSourcePath(const char* folder) const
{
    if (setSourcePath_) setSourcePath_(folder);
}
