#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/extensions/extension_interface.h"

// One loaded extension module. Construction loads the library, binds its entry points, lets it
// introduce itself (_GetName, then the current parser, then _GetHelpFile), and when the three
// required entry points exist initialises it and registers every entry of its table as a built-in.
// Destruction closes the module, takes its built-ins back and unloads it.
class TDll {
public:
    explicit TDll(const std::string& path);
    ~TDll();
    TDll(const TDll&) = delete;
    TDll& operator=(const TDll&) = delete;

    // The library loaded and the three required entry points present.
    bool IsValid() const noexcept { return valid_; }

    // The display name: the path given at load, or what _GetName wrote.
    const char* name() const noexcept { return name_; }
    const std::string& path() const noexcept { return path_; }
    // The file name without folder and extension.
    const std::string& baseName() const noexcept { return baseName_; }
    // Empty when the module gave none.
    const std::string& helpFile() const noexcept { return helpFile_; }
    int32_t functionCount() const noexcept { return functionCount_; }
    // True when the module was loaded from that file, through whatever path.
    bool isFile(dev_t device, ino_t inode) const noexcept { return device_ == device && inode_ == inode; }

    // The module's table as it reports it now: count entries (0 when it gives none).
    const ExtFunctionEntry* exportFunctions(int32_t& count) const;

    void closeLibrary() const;
    void setParser(CalcPlus* parser) const;
    void setParentWindow(void* window) const;
    void setSourcePath(const char* folder) const;

private:
    void bindEntryPoints();
    void registerFunctions();

    void* module_ = nullptr;
    bool valid_ = false;
    movalt::extensions::GetExportFunctionsEntry getExportFunctions_ = nullptr;
    movalt::extensions::InitLibraryEntry initLibrary_ = nullptr;
    movalt::extensions::CloseLibraryEntry closeLibrary_ = nullptr;
    movalt::extensions::GetNameEntry getName_ = nullptr;
    movalt::extensions::GetHelpFileEntry getHelpFile_ = nullptr;
    movalt::extensions::SetExtParserEntry setExtParser_ = nullptr;
    movalt::extensions::SetParentWindowEntry setParentWindow_ = nullptr;
    movalt::extensions::SetSourcePathEntry setSourcePath_ = nullptr;
    char name_[movalt::extensions::moduleNameSize] = {};
    std::string path_;
    int32_t functionCount_ = 0;
    std::string baseName_;
    std::string helpFile_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    // The registrations made for the module, taken back when it goes.
    struct Registration {
        std::string name;
        int (*callback)(XUserFunction*);
    };
    std::vector<Registration> registered_;
};
