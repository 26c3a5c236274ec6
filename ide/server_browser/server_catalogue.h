#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/server_registry.h"

// What the server browser shows of the registered automation servers before it starts one: the
// entries of its server list, the facts of one registration and the code that declares and starts
// an object. Plain functions, so that the rules test without a window.
namespace movalt::ide {

// Which registrations a search lists. Every server of our automation layer runs in the client's
// process and carries its type information in its objects, so "in-process" and "type information"
// hold for each of them and "local server" for none.
struct ServerFilters {
    bool localServer = false;
    bool inprocServer = true;
    bool typeLibrary = true;
};

std::vector<automation::RegisteredServer> searchServers(const automation::ServerRegistry& registry,
                                                        const ServerFilters& filters);

// "<description> |<ProgID>|", the description on one line and without the separator, so that the
// ProgID read back is always the registered one.
std::string serverEntryText(const automation::RegisteredServer& server);
// The text after the first "|" without a final "|"; a text without "|" whole. Blanks around it
// are dropped.
std::string identifierFromEntry(std::string_view entry);

// The registration's facts, one per line: class identifier, name and server path (marked when the
// library is missing).
std::string serverFacts(const automation::RegisteredServer& server);

// The first three letters or digits of the identifier, in lower case.
std::string defaultPrefix(std::string_view identifier);

// The declaration of the object variable and of the error constant, and the function that starts
// the server, with their comments in the language of the texts (0 French, 1 English); lines end
// with CR LF, the first is empty. identifier must be a valid ProgID.
std::string initialisationCode(std::string_view objectName, std::string_view prefix, std::string_view identifier,
                               int language);

// The first server, from the one after `current` on and wrapping, whose library's file name
// (without folder and extension) is the text or whose description starts with it, without regard
// to case; -1 when none is.
int findServer(const std::vector<automation::RegisteredServer>& servers, int current, std::string_view text);

// Whether a member's help file may be handed to the desktop: servers name their own help files,
// so only existing documents open, never programs or desktop launchers. A help file of the old
// format counts as missing: nothing here shows it.
enum class HelpFileCheck { Document, Missing, NotADocument };
HelpFileCheck checkHelpFile(const std::filesystem::path& file);

// Where a type's own methods begin: after "Invoke" when the list starts with the dispatch
// interface's methods, else at the first.
int ownMethodsStart(const std::vector<std::string>& methodNames);

}  // namespace movalt::ide
