/*
 * Checks the functions that turn registered servers into list entries, generated code and search
 * results, without a dialog. An entry text is made from a registration and the ProgID is read back
 * from it; that identifier then yields the prefix and the variable name used in the initialisation
 * code. Most cases work on values in memory. The search and the help file checks use a temporary
 * folder, because they read a registry file or look at files on disk.
 */
#include "ide/server_browser/server_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/automation/wrapper_generator.h"
#include "platform/testing/temp_dir.h"

namespace movalt::ide {
namespace {

using automation::ClassId;
using automation::RegisteredServer;

// All servers made here share one class identifier, so a test that registers two gives the second
// its own. The parse result is used without a check, which the fixed, well-formed literal allows.
RegisteredServer server(std::string progId, std::string description, std::filesystem::path library)
{
    return {std::move(progId), *ClassId::parse("{0B7A3C1E-2D44-4F10-9A21-5C3E7D8F9012}"), std::move(library),
            std::move(description)};
}

TEST(ServerCatalogue, TheProgIdReadBackFromAnEntryIsTheRegisteredOne)
{
    // A description may hold the separator and line breaks; the entry keeps them from the ProgID.
    const std::string entry = serverEntryText(server("Lab.Force", "Plates | \"A\"\r\nand B", "/x/libforce.so"));
    EXPECT_EQ(entry, "Plates   \"A\"  and B |Lab.Force|");
    EXPECT_EQ(identifierFromEntry(entry), "Lab.Force");

    struct Case {
        const char* text;
        const char* identifier;
    };
    // The closing bar may be missing, and text without a bar is taken whole with the spaces around
    // it removed. A lone bar and an empty text both give an empty identifier.
    for (const Case& c : {Case{"Desc |Abc.Thing|", "Abc.Thing"}, Case{"Abc.Thing", "Abc.Thing"},
                          Case{" Abc.Thing ", "Abc.Thing"}, Case{"Desc |Abc.Thing", "Abc.Thing"},
                          Case{"|", ""}, Case{"", ""}})
        EXPECT_EQ(identifierFromEntry(c.text), c.identifier) << c.text;
}

TEST(ServerCatalogue, PrefixIsTheFirstThreeLettersOrDigitsInLowerCase)
{
    struct Case {
        const char* identifier;
        const char* prefix;
    };
    // Other characters are skipped and do not end the prefix: "9x-Y.App" takes 9, x, passes the
    // hyphen and takes Y, giving "9xy". "A.b" has just two usable characters, so its prefix is
    // shorter. The accented letter is skipped too, as it is not ASCII.
    for (const Case& c : {Case{"Abc.Thing", "abc"}, Case{"9x-Y.App", "9xy"}, Case{"A.b", "ab"},
                          Case{"Movalt.Workbook", "mov"}, Case{"", ""}, Case{"é.Ab", "ab"}})
        EXPECT_EQ(defaultPrefix(c.identifier), c.prefix) << c.identifier;
}

TEST(ServerCatalogue, OwnMethodsBeginAfterTheDispatchMethods)
{
    // The three methods of IUnknown and the four of IDispatch come first, so the result 7 is the
    // zero-based index of Own1.
    EXPECT_EQ(ownMethodsStart({"QueryInterface", "AddRef", "Release", "GetTypeInfoCount", "GetTypeInfo",
                               "GetIDsOfNames", "Invoke", "Own1", "Own2"}),
              7);
    // When the list does not begin with those methods, nothing is skipped.
    EXPECT_EQ(ownMethodsStart({"Own1", "Own2"}), 0);
    EXPECT_EQ(ownMethodsStart({}), 0);
}

TEST(ServerCatalogue, InitialisationCodeDeclaresAndStartsTheObject)
{
    // The arguments are the variable name, the prefix, the ProgID and the language. The prefix
    // starts the names of the error constant and the function, so wrappers of several servers can
    // live in one script. Lines end in CR LF, and the whole text is compared because it is pasted
    // as it stands.
    EXPECT_EQ(initialisationCode("Abc_Thing", "abc", "Abc.Thing", 1),
              "\r\n"
              "Var Abc_Thing := NIL;\t\t// Active X Object reference\r\n"
              "Const abcError := NIL;\t//generic error check with : if Typeof(ret) <>'Nil' then...\r\n"
              "\r\n"
              "Function abcInit_Abc_Thing()\r\n"
              "//Active X Initialization code \r\n"
              "\tVar ret := false;\r\n"
              "\tAbc_Thing := OleCreateObject(\"Abc.Thing\");\r\n"
              "\tif !Empty(Abc_Thing) then ret:= true; end;\r\n"
              "\treturn ret;\r\n"
              "end;\r\n");
    // In French the comments are French; the code is the same.
    EXPECT_EQ(initialisationCode("Abc_Thing", "abc", "Abc.Thing", 0),
              "\r\n"
              "Var Abc_Thing := NIL;\t\t// OLE Object\r\n"
              "Const abcError := NIL;\t// if Typeof(ret) <>'Nil' then...\r\n"
              "\r\n"
              "Function abcInit_Abc_Thing()\r\n"
              "//Code d'initialisation de l'objet Active X\r\n"
              "\tVar ret := false;\r\n"
              "\tAbc_Thing := OleCreateObject(\"Abc.Thing\");\r\n"
              "\tif !Empty(Abc_Thing) then ret:= true; end;\r\n"
              "\treturn ret;\r\n"
              "end;\r\n");
    // Every dot becomes an underscore, since a ProgID with dots cannot be a variable name.
    EXPECT_EQ(automation_client::objectVariableName("Lab.Server.2"), "Lab_Server_2");
}

TEST(ServerCatalogue, SearchListsInProcessServersOnlyWhenAFilterAdmitsThem)
{
    platform::testing::TempDir folder;
    const auto file = folder.path() / "registry.ini";
    ASSERT_TRUE(automation::registerServer(file, server("Lab.One", "One", "/x/libone.so")));
    RegisteredServer two = server("Lab.Two", "Two", "/x/libtwo.so");
    // The second server needs a class identifier of its own to be a separate registration.
    two.classId = *ClassId::parse("{1B7A3C1E-2D44-4F10-9A21-5C3E7D8F9012}");
    ASSERT_TRUE(automation::registerServer(file, two));
    const automation::ServerRegistry registry({file});

    struct Case {
        ServerFilters filters;
        size_t listed;
    };
    // The flags are local server, in-process server and type library. Both servers are libraries,
    // so the first flag alone lists none. With all flags on the count stays 2, so a server
    // admitted by two filters is listed once.
    for (const Case& c : {Case{{false, false, false}, 0}, Case{{true, false, false}, 0}, Case{{false, true, false}, 2},
                          Case{{false, false, true}, 2}, Case{{true, true, true}, 2}})
        EXPECT_EQ(searchServers(registry, c.filters).size(), c.listed)
            << c.filters.localServer << c.filters.inprocServer << c.filters.typeLibrary;
    // Default filters must admit these servers, because this is the search made without any choice
    // by the user.
    const auto listed = searchServers(registry, {});
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].progId, "Lab.One");
    EXPECT_EQ(listed[1].progId, "Lab.Two");
}

TEST(ServerCatalogue, FactsMarkAMissingLibrary)
{
    // The note follows the path on the same line, and no line break ends the text.
    const std::string facts = serverFacts(server("Lab.Force", "Plates", "/nonexistent/libforce.so"));
    EXPECT_EQ(facts, "CLSID = {0B7A3C1E-2D44-4F10-9A21-5C3E7D8F9012}\r\nName : Plates\r\n"
                     "Path = /nonexistent/libforce.so  (file not found)");
}

TEST(ServerCatalogue, FindMatchesLibraryNameOrDescriptionStartAfterTheCurrentEntry)
{
    const std::vector<RegisteredServer> servers = {server("Lab.A", "Force plates", "/x/libforce.so"),
                                                   server("Lab.B", "Markers", "/x/libmarkers.so.2"),
                                                   server("Lab.C", "Force sensors", "/y/libsensors.so")};
    struct Case {
        int current;
        const char* text;
        int found;
    };
    // The search starts after the current entry and wraps round: from 0, "force" passes Markers
    // and stops at 2; from 2 it returns to 0. The current entry is tried last, so "markers" from 1
    // finds 1 again. "plates" stands inside a description but does not begin one, so it gives -1.
    // An empty text matches nothing, and a current index past the end starts from the top.
    for (const Case& c : {Case{-1, "LIBFORCE", 0}, Case{-1, "force", 0}, Case{0, "force", 2}, Case{2, "force", 0},
                          Case{1, "markers", 1}, Case{-1, "libmarkers.so", 1}, Case{0, "plates", -1},
                          Case{0, "", -1}, Case{5, "force", 0}})
        EXPECT_EQ(findServer(servers, c.current, c.text), c.found) << c.current << " " << c.text;
    // An empty list must be handled before the start position is worked out, as there is no entry
    // to wrap round to.
    EXPECT_EQ(findServer({}, 0, "force"), -1);
}

TEST(ServerCatalogue, OnlyExistingDocumentsAreOpenedAsHelp)
{
    platform::testing::TempDir folder;
    const auto write = [&](const char* name) {
        std::ofstream(folder.path() / name) << "x";
        return folder.path() / name;
    };
    // The name contains ".html" but ends in ".sh", and the file is made executable, so a check
    // that merely looks for a known ending inside the name would accept it.
    const auto program = write("help.html.sh");
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    EXPECT_EQ(checkHelpFile(write("server.html")), HelpFileCheck::Document);
    EXPECT_EQ(checkHelpFile(write("server.pdf")), HelpFileCheck::Document);
    EXPECT_EQ(checkHelpFile(folder.path() / "absent.html"), HelpFileCheck::Missing);
    EXPECT_EQ(checkHelpFile(write("SERVER.HLP")), HelpFileCheck::Missing) << "no viewer of the old format";
    // A folder exists but is no file to open, so it counts as missing.
    EXPECT_EQ(checkHelpFile(folder.path()), HelpFileCheck::Missing);
    EXPECT_EQ(checkHelpFile(program), HelpFileCheck::NotADocument);
    // This one has no execute permission: the extension alone is enough to refuse it.
    EXPECT_EQ(checkHelpFile(write("help.desktop")), HelpFileCheck::NotADocument);
}

}  // namespace
}  // namespace movalt::ide
