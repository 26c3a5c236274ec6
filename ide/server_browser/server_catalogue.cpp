/*
 * Holds the browser's rules as functions that keep no state between calls. A registration becomes
 * a list entry, the entry is turned back into a ProgID, and from that ProgID come the prefix and
 * the initialisation code. The entry format ties serverEntryText() to identifierFromEntry(), so
 * they must change together.
 */
#include "ide/server_browser/server_catalogue.h"

#include <algorithm>
#include <filesystem>

#include "platform/automation/guid.h"
#include "platform/text.h"
#include "toolkit/hyperlink_target.h"

namespace movalt::ide {

namespace {

bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<automation::RegisteredServer> searchServers(const automation::ServerRegistry& registry,
                                                        const ServerFilters& filters)
{
    // The local server filter alone lists nothing; either of the other two gives the whole
    // registry.
    if (!filters.inprocServer && !filters.typeLibrary) return {};
    return registry.servers();
}

std::string serverEntryText(const automation::RegisteredServer& server)
{
    std::string description = server.description;
    // A "|" in the description would be taken for the separator when the entry is read back: "A|B"
    // with My.Server becomes "A B |My.Server|".
    for (char& c : description)
        if (c == '|' || c == '\r' || c == '\n' || c == '\t') c = ' ';
    return description + " |" + server.progId + "|";
}

std::string identifierFromEntry(std::string_view entry)
{
    const size_t bar = entry.find('|');
    // Without a separator the user typed a bare identifier, so the whole text counts.
    if (bar == std::string_view::npos) return std::string(trimmed(entry));
    std::string_view identifier = entry.substr(bar + 1);
    if (!identifier.empty() && identifier.back() == '|') identifier.remove_suffix(1);
    return std::string(trimmed(identifier));
}

std::string serverFacts(const automation::RegisteredServer& server)
{
    std::string facts = "CLSID = " + server.classId.text();
    facts += "\r\nName : " + server.description;
    facts += "\r\nPath = " + server.library.string();
    // With an error code, a path that cannot be examined is marked as not found instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(server.library, error)) facts += "  (file not found)";
    return facts;
}

// Other characters are skipped, not counted: "A.Server" gives "ase". Fewer than three usable
// characters give a shorter prefix, possibly an empty one.
std::string defaultPrefix(std::string_view identifier)
{
    std::string prefix;
    for (char c : identifier) {
        if (!isAsciiAlnum(c)) continue;
        prefix += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (prefix.size() == 3) break;
    }
    return prefix;
}

std::string initialisationCode(std::string_view objectName, std::string_view prefix, std::string_view identifier,
                               int language)
{
    // The names are joined into identifiers: prefix "mys" and object "obj" declare "mysError" and
    // "mysInit_obj".
    const std::string n(objectName), p(prefix), i(identifier);
    const bool french = language == 0;
    return "\r\n"
           "Var " + n + (french ? " := NIL;\t\t// OLE Object\r\n" : " := NIL;\t\t// Active X Object reference\r\n") +
           "Const " + p +
           (french ? "Error := NIL;\t// if Typeof(ret) <>'Nil' then...\r\n"
                   : "Error := NIL;\t//generic error check with : if Typeof(ret) <>'Nil' then...\r\n") +
           "\r\n"
           "Function " + p + "Init_" + n + "()\r\n" +
           (french ? "//Code d'initialisation de l'objet Active X\r\n" : "//Active X Initialization code \r\n") +
           "\tVar ret := false;\r\n"
           "\t" + n + " := OleCreateObject(\"" + i + "\");\r\n"
           "\tif !Empty(" + n + ") then ret:= true; end;\r\n"
           "\treturn ret;\r\n"
           "end;\r\n";
}

int findServer(const std::vector<automation::RegisteredServer>& servers, int current, std::string_view text)
{
    const int count = static_cast<int>(servers.size());
    if (count == 0 || text.empty()) return -1;
    // With 3 servers and current 1 the order is 2, 0, 1, so the current entry is tried last. A
    // current of -1, or the last index, starts at 0.
    const int first = current + 1 < count && current + 1 >= 0 ? current + 1 : 0;
    for (int step = 0; step < count; ++step) {
        const int index = (first + step) % count;
        const automation::RegisteredServer& server = servers[index];
        const std::string_view description = server.description;
        if (platform::equalsNoCase(server.library.stem().string(), text) ||
            (description.size() >= text.size() && platform::equalsNoCase(description.substr(0, text.size()), text)))
            return index;
    }
    return -1;
}

HelpFileCheck checkHelpFile(const std::filesystem::path& file)
{
    std::error_code error;
    // This test comes first, so an existing ".hlp" file is also reported as missing, which makes
    // the caller offer to look for another.
    if (!std::filesystem::is_regular_file(file, error) || platform::equalsNoCase(file.extension().string(), ".hlp"))
        return HelpFileCheck::Missing;
    return toolkit::mayOpenLinkTarget(QString::fromStdString(file.string())) ? HelpFileCheck::Document
                                                                               : HelpFileCheck::NotADocument;
}

// "Invoke" at index 6 gives 7. If it is the last name the result equals the list's size, leaving
// no own methods.
int ownMethodsStart(const std::vector<std::string>& methodNames)
{
    const auto invoke = std::find(methodNames.begin(), methodNames.end(), "Invoke");
    return invoke == methodNames.end() ? 0 : static_cast<int>(invoke - methodNames.begin()) + 1;
}

}  // namespace movalt::ide
