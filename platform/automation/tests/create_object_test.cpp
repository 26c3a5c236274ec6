/*
 * Tests how automation objects are created from a registry file, mostly by making creation fail
 * and checking the code and message. SetUp registers the rows of the servers table in a
 * registry.ini inside a temporary folder; a test then opens a ServerRegistry on that file, or on
 * one it wrote itself, and calls createObject with a ProgID or createInstance with a class
 * identifier. Rows served by the "faulty" library differ in class identifier, which is what
 * selects the way that library misbehaves.
 */
#include "platform/automation/create_object.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"

namespace movalt::automation {
namespace {

using platform::testing::TempDir;

// One row serves twice: SetUp registers the first three fields, and the test compares the outcome
// with the last two.
struct BadServer {
    const char* progId;
    const char* classId;
    // The server library: "faulty" for the test server, "trellum" for a library that is no server,
    // "missing", "text" for a file that is no library at all.
    const char* library;
    HRESULT expected;
    // Searched for anywhere in the message, so the rest of the wording is free to change.
    const char* messagePart;
};

class CreateObject : public ::testing::Test {
protected:
    // A failed assertion here ends SetUp, and the test framework then skips the test body, so no
    // test runs on a half-filled registry.
    void SetUp() override
    {
        // This file exists while libgone.so is never written, so the two CO_E_DLLNOTFOUND rows
        // cover both a file that cannot be loaded and one that is absent.
        const auto textFile = folder_.write("notes.so", "not a library\n");
        const std::map<std::string, std::filesystem::path> libraries{
            {"faulty", MOVALT_FAULTY_SERVER},
            {"trellum", std::filesystem::path(MOVALT_BINARY_DIR) / "bin/libtrellum.so"},
            {"missing", folder_ / "libgone.so"},
            {"text", textFile}};
        // at() throws for a library key that the map lacks, so a mistyped row cannot be registered
        // with an empty path.
        for (const auto& server : servers)
            ASSERT_TRUE(registerServer(registryFile(), {server.progId, *Guid::parse(server.classId),
                                                        libraries.at(server.library), ""}));
    }
    std::filesystem::path registryFile() const { return folder_ / "registry.ini"; }

    // In the InitFails row the message must carry the code itself: 0x80004005 is E_FAIL in
    // hexadecimal.
    static constexpr BadServer servers[] = {
        {"Test.Missing", "{00000000-0000-0000-0000-000000000001}", "missing", CO_E_DLLNOTFOUND, "libgone.so"},
        {"Test.NotALibrary", "{00000000-0000-0000-0000-000000000002}", "text", CO_E_DLLNOTFOUND, "notes.so"},
        {"Test.NotAServer", "{00000000-0000-0000-0000-000000000003}", "trellum", CO_E_ERRORINDLL, "not an automation server"},
        {"Test.InitFails", "{00000000-0000-0000-0000-00000000000F}", "faulty", E_FAIL, "0x80004005"},
        {"Test.Throws", "{00000000-0000-0000-0000-0000000000E1}", "faulty", CO_E_SERVER_EXEC_FAILURE, "no licence file"},
        {"Test.ThrowsOther", "{00000000-0000-0000-0000-0000000000E2}", "faulty", CO_E_SERVER_EXEC_FAILURE, "failed to start"},
        {"Test.NoObject", "{00000000-0000-0000-0000-0000000000A0}", "faulty", CO_E_SERVER_EXEC_FAILURE, "without an object"},
        {"Test.NoDispatch", "{00000000-0000-0000-0000-0000000000B0}", "faulty", E_NOINTERFACE, "interface"},
        {"Test.Unknown", "{00000000-0000-0000-0000-0000000000C0}", "faulty", CLASS_E_CLASSNOTAVAILABLE, "could not create"},
    };

    TempDir folder_;
};

TEST_F(CreateObject, EveryWayAServerFailsToStartGivesItsCodeAndAMessage)
{
    const ServerRegistry registry({registryFile()});
    for (const auto& server : servers) {
        SCOPED_TRACE(server.progId);
        Ref<IDispatch> object;
        std::string why;
        EXPECT_EQ(createObject(server.progId, object, &why, registry), server.expected);
        // A failed creation must leave the reference empty.
        EXPECT_FALSE(object);
        EXPECT_NE(why.find(server.messagePart), std::string::npos) << why;
        // A second attempt meets the same failure, whether or not the library stayed loaded.
        EXPECT_EQ(createObject(server.progId, object, nullptr, registry), server.expected);
    }
}

TEST_F(CreateObject, NamesThatNameNoServerAreRefusedBeforeAnythingIsLoaded)
{
    const ServerRegistry registry({registryFile()});
    // The malformed names are an empty one, a path, and one whose bracket and line break would end
    // a section heading if it were looked up in the registry text as it stands.
    const struct {
        const char* progId;
        const char* messagePart;
    } cases[] = {{"Test.Unregistered", "no automation server is registered"},
                 {"", "not a valid ProgID"},
                 {"../../lib/libc", "not a valid ProgID"},
                 {"Test.Missing]\n[x", "not a valid ProgID"}};
    // The code is the same for an unregistered name and a malformed one; only the message tells
    // them apart.
    for (const auto& [progId, messagePart] : cases) {
        Ref<IDispatch> object;
        std::string why;
        EXPECT_EQ(createObject(progId, object, &why, registry), CO_E_CLASSSTRING) << progId;
        EXPECT_NE(why.find(messagePart), std::string::npos) << why;
    }
    void* created = nullptr;
    std::string why;
    // Here the class identifier is given directly, so no ProgID is looked up and an unknown class
    // has its own code.
    EXPECT_EQ(createInstance(*Guid::parse("{00000000-0000-0000-0000-0000000000FF}"), IID_IDispatch, &created, &why,
                             registry),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(created, nullptr);
}

// The ProgID section leads to a class identifier, whose section names the library. A loader given
// a bare file name searches its library directories, so the message must show that the relative
// path itself was the reason for the refusal.
TEST_F(CreateObject, ALibraryRegisteredByARelativePathIsNotSearchedFor)
{
    // Written by hand: registerServer itself refuses such an entry.
    folder_.write("relative.ini",
                  "[Test.Relative]\nCLSID={00000000-0000-0000-0000-00000000000F}\n"
                  "[CLSID {00000000-0000-0000-0000-00000000000F}]\nServer=libtrellum.so\n");
    Ref<IDispatch> object;
    std::string why;
    EXPECT_EQ(createObject("Test.Relative", object, &why, ServerRegistry({folder_ / "relative.ini"})), CO_E_DLLNOTFOUND);
    EXPECT_NE(why.find("absolute"), std::string::npos) << why;
}

// This is the class of the Test.NoDispatch row: asking it for IDispatch gives E_NOINTERFACE,
// asking for IUnknown succeeds.
TEST_F(CreateObject, AnObjectWithoutDispatchIsStillCreatedForItsOwnInterface)
{
    void* object = nullptr;
    ASSERT_EQ(createInstance(*Guid::parse("{00000000-0000-0000-0000-0000000000B0}"), IID_IUnknown, &object, nullptr,
                             ServerRegistry({registryFile()})),
              S_OK);
    ASSERT_NE(object, nullptr);
    // Release returns the references left: 0 shows that the caller was given the only one and that
    // creation kept none.
    EXPECT_EQ(static_cast<IUnknown*>(object)->Release(), 0u);
}

}  // namespace
}  // namespace movalt::automation
