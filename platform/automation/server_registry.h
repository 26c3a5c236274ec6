#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/guid.h"
#include "platform/automation/hresult.h"

namespace movalt::automation {

// One automation class that a registry names: its ProgID, its class identifier and the in-process
// server (a shared library, by absolute path) that creates its objects.
struct RegisteredServer {
    std::string progId;
    ClassId classId;
    std::filesystem::path library;
    std::string description;
};

// A ProgID is one to 39 characters, letters, digits and points, and starts with a letter
// ("Movalt.Workbook", "Lab.Server.2").
bool isValidProgId(std::string_view progId);

// The registered automation classes, kept in registry ini files:
//
//   [Movalt.Workbook]                                ; the ProgID, matched without regard to case
//   CLSID={F3A1C0DE-...}
//   [CLSID {F3A1C0DE-...}]
//   ProgID=Movalt.Workbook
//   Server=/opt/movalt/libmovalt-workbook.so        ; an absolute path, never searched for
//   Description=...
//
// Several files are read in order, and the first that names a ProgID or class wins, as a user's
// own registrations hide the ones installed with the programs. A file is read again when it has
// changed, so a server registered meanwhile is found; a file that is not a regular one or is
// larger than the other settings files may be (platform::IniFile::maximumSize) names nothing.
class ServerRegistry {
public:
    explicit ServerRegistry(std::vector<std::filesystem::path> files);
    // The user's registry (platform::registryPath()), then the registry installed beside the
    // programs (registry.ini in platform::programFolder()), where the build registers the servers
    // it ships.
    static ServerRegistry standard();
    static std::filesystem::path installedRegistryPath();

    const std::vector<std::filesystem::path>& files() const { return files_; }

    // The class of a ProgID: CO_E_CLASSSTRING for a malformed ProgID or one that no file names
    // with a well-formed class identifier.
    HRESULT classIdFromProgId(std::string_view progId, ClassId& classId) const;
    // The registration of a class, when a file has one with a server path.
    std::optional<RegisteredServer> findClass(const ClassId& classId) const;
    // Every registered class that has a server, in the order of the files and of their sections
    // (a ProgID listed once), for a browser of the servers.
    std::vector<RegisteredServer> servers() const;

private:
    std::vector<std::filesystem::path> files_;
};

// Writes the registration into one registry file (created with its folder when missing),
// replacing an earlier registration of the same ProgID or class and keeping everything else.
// False with the reason in *error for a malformed ProgID, a relative server path or a file that
// cannot be written.
bool registerServer(const std::filesystem::path& registryFile, const RegisteredServer& server,
                    std::string* error = nullptr);
// Removes the ProgID and its class from the file; false when the file cannot be written.
bool unregisterServer(const std::filesystem::path& registryFile, std::string_view progId,
                      std::string* error = nullptr);

}  // namespace movalt::automation
