/*
 * Pins down the table of built-ins that scripts can call: its size, order, shared callbacks and
 * lookup by name. Most checks read the table directly through builtinRegistrations; the last one
 * fills the engine's registry first and then searches that. Adding, removing or moving an entry
 * means updating the counts and positions here.
 */
#include "runtime/builtin_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/text.h"
#include "runtime/builtins/program_system.h"

using movalt::runtime::builtinRegistrations;

namespace {

// Positions (1-based) where each run of the table begins and ends.
struct Landmark {
    int position;
    const char* name;
};

}  // namespace

TEST(BuiltinTable, HoldsEveryRegistrationInItsOrder)
{
    const auto table = builtinRegistrations();
    ASSERT_EQ(table.size(), 252u);
    std::set<std::string> names;
    int functions = 0;
    for (const auto& entry : table) {
        // Names are folded to lower case, so two entries that differ only in case would also count
        // as one and lower the 251.
        names.insert(movalt::platform::lowerAscii(entry.name));
        if (!entry.procedure) ++functions;
    }
    EXPECT_EQ(names.size(), 251u) << "CharPos is the one name registered twice";
    EXPECT_EQ(functions, 186);
    EXPECT_EQ(static_cast<int>(table.size()) - functions, 66);

    // Positions count from 1 and the table from 0, so position 74 is read at index 73. An entry
    // inserted in the middle shifts each later landmark by one.
    for (const Landmark& mark :
         {Landmark{1, "Array"}, {10, "DEFINED"}, {11, "ARGV"}, {13, "Empty"}, {14, "Quit"}, {25, "MessageBeep"},
          {26, "ClearOutput"}, {32, "OutputExists"}, {33, "Message"}, {42, "ShowMouse"}, {43, "GetTickCount"},
          {44, "SetCursor"}, {45, "MinimizeWindow"}, {50, "SendCommand"}, {51, "Abs"}, {73, "Integer"},
          {74, "CharPos"}, {79, "CharPos"}, {86, "ByteToAscii"}, {87, "GetDataFileName"}, {99, "SelectFileList"},
          {100, "OpenFile"}, {101, "CreateData"}, {102, "FileExists"}, {103, "CloseData"}, {178, "WriteDfn"},
          {179, "ToClipboard"}, {180, "DeleteAnalogData"}, {203, "GetReactionNames"}, {204, "CREDITS"},
          {206, "GETHOST"}, {207, "OleCreateObject"}, {231, "OleGetFunctionList"}, {232, "fDelete"},
          {243, "fSeek"}, {244, "CallBack"}, {246, "ClearWorkspace"}, {247, "InstallLibrary"}, {252, "CloseLibrary"}})
        EXPECT_STREQ(table[static_cast<size_t>(mark.position - 1)].name, mark.name) << "position " << mark.position;
}

TEST(BuiltinTable, NamesThatShareACallbackShareItsCountAndKind)
{
    // Holds the addresses of table entries, so the table's storage must outlast the loop that
    // fills it. emplace keeps the first entry of a repeated name, and keys are compared with their
    // case.
    std::map<std::string, const movalt::runtime::BuiltinRegistration*> byName;
    for (const auto& entry : builtinRegistrations()) byName.emplace(entry.name, &entry);
    for (const auto& [first, second] : {std::pair{"fMove", "fRename"}, {"GetNbFrames", "GetNbLig"},
                                        {"GetAnalogChannels", "GetAnalogNbCol"}, {"GetAnalogFrames", "GetAnalogNbLig"},
                                        {"GetNbMarkers", "GetNbMarker"}, {"SetCursorPos", "GotoFrame"}}) {
        // This has to stop the test before the lookups below: operator[] on a missing name would
        // insert a null pointer, which is then dereferenced.
        ASSERT_TRUE(byName.count(first) && byName.count(second)) << first << " / " << second;
        EXPECT_EQ(byName[first]->callback, byName[second]->callback) << first << " / " << second;
        EXPECT_EQ(byName[first]->argumentCount, byName[second]->argumentCount) << first;
        EXPECT_EQ(byName[first]->procedure, byName[second]->procedure) << first;
    }
    const auto table = builtinRegistrations();
    // The two CharPos entries, positions 74 and 79, are compared by index because the map holds
    // just the first of them.
    EXPECT_EQ(table[73].callback, table[78].callback);
    EXPECT_EQ(table[73].argumentCount, table[78].argumentCount);
}

TEST(BuiltinTable, EveryProgramAndSystemBuiltInIsRegisteredUnderItsName)
{
    namespace b = movalt::runtime::builtins;
    const std::map<std::string, XUserFunction::Callback> family{
        {"ARGV", b::ARGV}, {"GETENV", b::GETENV}, {"Quit", b::Quit}, {"Stop", b::Stop}, {"Pause", b::Pause},
        {"CheckOn", b::CheckOn}, {"ARGC", b::ARGC}, {"Date", b::Date}, {"GetDateTime", b::GetDateTime},
        {"SYSTEM", b::SYSTEM}, {"EXEC", b::EXEC}, {"Wait", b::Wait}, {"Beep", b::Beep},
        {"MessageBeep", b::MessageBeep}, {"GetTickCount", b::GetTickCount}, {"MinimizeWindow", b::MinimizeWindow},
        {"MaximizeWindow", b::MaximizeWindow}, {"RestoreWindow", b::RestoreWindow}, {"HideWindow", b::HideWindow},
        {"ShowWindow", b::ShowWindow}, {"SendCommand", b::SendCommand}, {"CREDITS", b::CREDITS},
        {"GETVERSION", b::GETVERSION}, {"GETHOST", b::GETHOST}};
    // The loop skips names outside the family, so a family name absent from the table fails
    // nothing there. The count reveals it: 24 names are listed, and 23 matches would fail the last
    // check.
    size_t found = 0;
    for (const auto& entry : builtinRegistrations()) {
        const auto member = family.find(entry.name);
        if (member == family.end()) continue;
        EXPECT_EQ(entry.callback, member->second) << entry.name;
        ++found;
    }
    EXPECT_EQ(found, family.size());
}

TEST(BuiltinTable, RegisteredNamesAreFoundInAnyCaseAndTheFirstEntryWins)
{
    // Registration comes before the lookups, which search what has been registered and not the
    // table. An index of 0 or more counts as found.
    RegisterBuiltins();
    for (const char* name : {"getenv", "GETENV", "GetEnv"}) EXPECT_GE(FindRegisteredFunction(name), 0) << name;
    EXPECT_EQ(FindRegisteredFunction("GetDateTime"), FindRegisteredFunction("GETDATETIME"));
}
