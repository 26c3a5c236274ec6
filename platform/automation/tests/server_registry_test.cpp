#include "platform/automation/server_registry.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "platform/testing/temp_dir.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace movalt::automation {
namespace {

using platform::testing::TempDir;

const ClassId firstClass = *Guid::parse("{11111111-2222-3333-4444-555555555555}");
const ClassId secondClass = *Guid::parse("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");

TEST(Guid, ReadsAndWritesTheBracedForm)
{
    const auto guid = Guid::parse("{d1871d5b-f407-4cc3-a008-ac714714d8f0}");
    ASSERT_TRUE(guid);
    EXPECT_EQ(guid->text(), "{D1871D5B-F407-4CC3-A008-AC714714D8F0}");
    EXPECT_EQ(guid->bytes[0], 0xD1);
    EXPECT_EQ(guid->bytes[15], 0xF0);
    for (const char* bad : {"", "D1871D5B-F407-4CC3-A008-AC714714D8F0", "{D1871D5B-F407-4CC3-A008-AC714714D8F}",
                            "{D1871D5B-F407-4CC3-A008-AC714714D8F0 }", "{D1871D5BF-407-4CC3-A008-AC714714D8F0}",
                            "{G1871D5B-F407-4CC3-A008-AC714714D8F0}"})
        EXPECT_FALSE(Guid::parse(bad)) << bad;
}

TEST(ServerRegistry, ProgIdsAreLettersDigitsAndPointsStartingWithALetter)
{
    for (const char* good : {"Movalt.Workbook", "Lab.Server.2", "x", "A234567890123456789012345678901234567.9"})
        EXPECT_TRUE(isValidProgId(good)) << good;
    for (const char* bad : {"", "2Lab.Server", ".Lab", "Lab Server", "Lab_Server", "Lab]\nServer=x", "Lab/../x",
                            "A234567890123456789012345678901234567890", "Lab.Sérver"})
        EXPECT_FALSE(isValidProgId(bad)) << bad;
}

TEST(ServerRegistry, FindsARegisteredClassByItsProgIdInAnyCase)
{
    TempDir folder;
    const auto file = folder / "config/registry.ini";
    ASSERT_TRUE(registerServer(file, {"Lab.Server", firstClass, "/opt/lab/liblab.so", "Lab"}));
    const ServerRegistry registry({file});
    ClassId found;
    ASSERT_EQ(registry.classIdFromProgId("lab.SERVER", found), S_OK);
    EXPECT_EQ(found, firstClass);
    const auto server = registry.findClass(firstClass);
    ASSERT_TRUE(server);
    EXPECT_EQ(server->library, "/opt/lab/liblab.so");
    EXPECT_EQ(server->progId, "Lab.Server");
    EXPECT_EQ(server->description, "Lab");
    EXPECT_EQ(registry.classIdFromProgId("Lab.Other", found), CO_E_CLASSSTRING);
    EXPECT_EQ(registry.classIdFromProgId("Lab Server", found), CO_E_CLASSSTRING);
    EXPECT_FALSE(registry.findClass(secondClass));
}

TEST(ServerRegistry, TheUsersRegistrationHidesTheInstalledOne)
{
    TempDir folder;
    const auto user = folder / "user.ini", installed = folder / "installed.ini";
    ASSERT_TRUE(registerServer(installed, {"Lab.Server", firstClass, "/opt/lab/liblab.so", ""}));
    ASSERT_TRUE(registerServer(installed, {"Lab.Other", secondClass, "/opt/lab/libother.so", ""}));
    ASSERT_TRUE(registerServer(user, {"Lab.Server", secondClass, "/home/ada/liblab.so", ""}));
    const ServerRegistry registry({user, installed});
    ClassId found;
    ASSERT_EQ(registry.classIdFromProgId("Lab.Server", found), S_OK);
    EXPECT_EQ(found, secondClass);
    EXPECT_EQ(registry.findClass(secondClass)->library, "/home/ada/liblab.so");

    const auto servers = registry.servers();
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(servers[0].progId, "Lab.Server");
    EXPECT_EQ(servers[0].library, "/home/ada/liblab.so");
    EXPECT_EQ(servers[1].progId, "Lab.Other");
}

TEST(ServerRegistry, RegisteringAgainReplacesTheOldClassAndKeepsOtherEntries)
{
    TempDir folder;
    const auto file = folder.write("registry.ini", "; the user's notes\n[Settings]\nTheme=dark\n");
    ASSERT_TRUE(registerServer(file, {"Lab.Server", firstClass, "/opt/lab/liblab.so", ""}));
    ASSERT_TRUE(registerServer(file, {"Lab.Server", secondClass, "/opt/lab/liblab2.so", ""}));
    const ServerRegistry registry({file});
    EXPECT_FALSE(registry.findClass(firstClass));
    ClassId found;
    ASSERT_EQ(registry.classIdFromProgId("Lab.Server", found), S_OK);
    EXPECT_EQ(found, secondClass);
    const std::string content = platform::testing::readFile(file);
    EXPECT_NE(content.find("; the user's notes"), std::string::npos);
    EXPECT_NE(content.find("Theme=dark"), std::string::npos);

    ASSERT_TRUE(unregisterServer(file, "Lab.Server"));
    EXPECT_EQ(registry.classIdFromProgId("Lab.Server", found), CO_E_CLASSSTRING);
    EXPECT_FALSE(registry.findClass(secondClass));
    EXPECT_NE(platform::testing::readFile(file).find("Theme=dark"), std::string::npos);
}

TEST(ServerRegistry, RefusesRegistrationsThatCouldNotBeLoadedSafely)
{
    TempDir folder;
    const auto file = folder / "registry.ini";
    std::string why;
    EXPECT_FALSE(registerServer(file, {"Lab.Server", firstClass, "liblab.so", ""}, &why));
    EXPECT_NE(why.find("absolute"), std::string::npos) << why;
    EXPECT_FALSE(registerServer(file, {"Lab Server]", firstClass, "/opt/lab/liblab.so", ""}, &why));
    EXPECT_NE(why.find("ProgID"), std::string::npos) << why;
    // A description would otherwise start a section that redirects another ProgID.
    EXPECT_FALSE(registerServer(file, {"Lab.Server", firstClass, "/opt/lab/liblab.so",
                                       "x\n[Movalt.Workbook]\nCLSID={11111111-2222-3333-4444-555555555555}"},
                                &why));
    EXPECT_NE(why.find("line break"), std::string::npos) << why;
    EXPECT_FALSE(registerServer(file, {"Lab.Server", firstClass, "/opt/lab\r/liblab.so", ""}, &why));
    EXPECT_NE(why.find("line break"), std::string::npos) << why;
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The bytes this process has read from files so far.
uint64_t bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    uint64_t value = 0;
    while (io >> name >> value)
        if (name == "rchar:") return value;
    return 0;
}

TEST(ServerRegistry, ARegistryIsReadOnceAndAgainWhenItChanges)
{
    TempDir folder;
    const auto file = folder / "registry.ini";
    ASSERT_TRUE(registerServer(file, {"Lab.Server", firstClass, "/opt/lab/liblab.so", ""}));
    // A megabyte of other entries, as a registry that many programs wrote to might hold.
    {
        std::ofstream out(file, std::ios::app);
        for (int i = 0; i < 20000; ++i) out << "; an entry of another program, kept as it is.\n";
    }
    const auto size = std::filesystem::file_size(file);
    const ServerRegistry registry({file});
    ClassId found;
    const uint64_t before = bytesRead();
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(registry.classIdFromProgId("Lab.Server", found), S_OK);
        ASSERT_TRUE(registry.findClass(firstClass));
    }
    EXPECT_LT(bytesRead() - before, 2 * size) << "forty lookups read the file once";

    // Changed in place, to the same size: the next lookup sees the change.
    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string first = firstClass.text();
    const std::string second = secondClass.text();
    text.replace(text.find(first), first.size(), second);
    text.replace(text.find(first), first.size(), second);
    std::ofstream(file) << text;
    EXPECT_EQ(registry.classIdFromProgId("Lab.Server", found), S_OK);
    EXPECT_EQ(found, secondClass);
    EXPECT_TRUE(registry.findClass(secondClass));
    // Replaced by a registration.
    ASSERT_TRUE(registerServer(file, {"Lab.Other", firstClass, "/opt/lab/libother.so", ""}));
    EXPECT_EQ(registry.classIdFromProgId("Lab.Other", found), S_OK);
}

TEST(ServerRegistry, ARegistryThatIsNoRegularFileOrTooLargeNamesNothing)
{
    TempDir folder;
    const auto fifo = folder / "fifo.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // In a child process, which is killed if the lookup waits for a writer that never comes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        ClassId found;
        _exit(ServerRegistry({fifo}).classIdFromProgId("Lab.Server", found) == CO_E_CLASSSTRING ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the lookup ended and found nothing";

    const auto large = folder / "large.ini";
    ASSERT_TRUE(registerServer(large, {"Lab.Server", firstClass, "/opt/lab/liblab.so", ""}));
    std::ofstream(large, std::ios::app) << std::string(platform::IniFile::maximumSize, ';');
    ClassId found;
    EXPECT_EQ(ServerRegistry({large}).classIdFromProgId("Lab.Server", found), CO_E_CLASSSTRING);
    EXPECT_FALSE(ServerRegistry({large}).findClass(firstClass));
}

TEST(ServerRegistry, IgnoresEntriesThatAreIncomplete)
{
    TempDir folder;
    const auto file = folder.write("registry.ini",
                                   "[Lab.NoClass]\n"
                                   "[Lab.BadClass]\nCLSID=not a class\n"
                                   "[Lab.NoServer]\nCLSID={11111111-2222-3333-4444-555555555555}\n"
                                   "[CLSID {11111111-2222-3333-4444-555555555555}]\nProgID=Lab.NoServer\n");
    const ServerRegistry registry({file, folder / "missing.ini"});
    ClassId found;
    EXPECT_EQ(registry.classIdFromProgId("Lab.NoClass", found), CO_E_CLASSSTRING);
    EXPECT_EQ(registry.classIdFromProgId("Lab.BadClass", found), CO_E_CLASSSTRING);
    EXPECT_EQ(registry.classIdFromProgId("Lab.NoServer", found), S_OK);
    EXPECT_FALSE(registry.findClass(found));
    EXPECT_TRUE(registry.servers().empty());
}

}  // namespace
}  // namespace movalt::automation
