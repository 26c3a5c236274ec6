#include "platform/automation/server_registry.h"

#include "platform/automation/registry_files.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/text.h"

namespace movalt::automation {

namespace {

constexpr size_t maxProgIdLength = 39;

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string classSection(const ClassId& classId)
{
    return "CLSID " + classId.text();
}

std::optional<ClassId> classOfProgId(const platform::IniFile& file, std::string_view progId)
{
    const auto text = file.find(progId, "CLSID");
    if (!text) return std::nullopt;
    return Guid::parse(*text);
}

std::optional<RegisteredServer> classEntry(const platform::IniFile& file, const ClassId& classId)
{
    const std::string section = classSection(classId);
    const auto library = file.find(section, "Server");
    if (!library || library->empty()) return std::nullopt;
    return RegisteredServer{file.getString(section, "ProgID"), classId, *library,
                            file.getString(section, "Description")};
}

}  // namespace

bool isValidProgId(std::string_view progId)
{
    if (progId.empty() || progId.size() > maxProgIdLength || !isAsciiLetter(progId.front())) return false;
    for (char c : progId)
        if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '.') return false;
    return true;
}

ServerRegistry::ServerRegistry(std::vector<std::filesystem::path> files) : files_(std::move(files)) {}

ServerRegistry ServerRegistry::standard()
{
    return ServerRegistry({platform::registryPath(), installedRegistryPath()});
}

std::filesystem::path ServerRegistry::installedRegistryPath()
{
    return platform::programFolder() / "registry.ini";
}

HRESULT ServerRegistry::classIdFromProgId(std::string_view progId, ClassId& classId) const
{
    if (!isValidProgId(progId)) return CO_E_CLASSSTRING;
    for (const auto& path : files_) {
        if (const auto found = classOfProgId(*registryFile(path), progId)) {
            classId = *found;
            return S_OK;
        }
    }
    return CO_E_CLASSSTRING;
}

std::optional<RegisteredServer> ServerRegistry::findClass(const ClassId& classId) const
{
    for (const auto& path : files_)
        if (auto entry = classEntry(*registryFile(path), classId)) return entry;
    return std::nullopt;
}

std::vector<RegisteredServer> ServerRegistry::servers() const
{
    std::vector<RegisteredServer> found;
    auto listed = [&found](std::string_view progId) {
        for (const auto& server : found)
            if (platform::equalsNoCase(server.progId, progId)) return true;
        return false;
    };
    for (const auto& path : files_) {
        const auto registry = registryFile(path);
        const platform::IniFile& file = *registry;
        for (const auto& section : file.sections()) {
            if (!isValidProgId(section) || listed(section)) continue;
            const auto classId = classOfProgId(file, section);
            if (!classId) continue;
            if (auto entry = findClass(*classId)) {
                entry->progId = section;
                found.push_back(std::move(*entry));
            }
        }
    }
    return found;
}

bool registerServer(const std::filesystem::path& registryFile, const RegisteredServer& server,
                    std::string* error)
{
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!isValidProgId(server.progId)) return fail("\"" + server.progId + "\" is not a valid ProgID");
    if (!server.library.is_absolute())
        return fail("the server library " + server.library.string() + " is not an absolute path");
    if (!platform::IniFile::canHold(server.library.string()))
        return fail("the server library's path holds a line break, which the registry cannot keep");
    if (!platform::IniFile::canHold(server.description))
        return fail("the description of " + server.progId + " holds a line break, which the registry cannot keep");

    std::error_code ignored;
    std::filesystem::create_directories(registryFile.parent_path(), ignored);
    platform::IniFile file(registryFile);
    // A class registered earlier under this ProgID loses its entry, so that no stale class is left.
    if (const auto previous = classOfProgId(file, server.progId))
        file.removeSection(classSection(*previous));
    file.removeSection(server.progId);
    file.removeSection(classSection(server.classId));
    file.setString(server.progId, "CLSID", server.classId.text());
    const std::string section = classSection(server.classId);
    file.setString(section, "ProgID", server.progId);
    file.setString(section, "Server", server.library.string());
    if (!server.description.empty()) file.setString(section, "Description", server.description);
    if (!file.save()) return fail("the registry " + registryFile.string() + " cannot be written");
    return true;
}

bool unregisterServer(const std::filesystem::path& registryFile, std::string_view progId, std::string* error)
{
    platform::IniFile file(registryFile);
    if (const auto classId = classOfProgId(file, progId)) file.removeSection(classSection(*classId));
    file.removeSection(progId);
    if (file.save()) return true;
    if (error) *error = "the registry " + registryFile.string() + " cannot be written";
    return false;
}

}  // namespace movalt::automation
