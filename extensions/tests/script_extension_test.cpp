/*
 * Compiles and runs small scripts that use the test modules, and checks their output, compile
 * errors, message boxes and result. The fixture makes the folder of test modules the program
 * folder, so a bare name such as probe is found, and writes each script to a temporary folder
 * before running it. The module table and the program folder outlive a single run and are reset by
 * the base fixture after each test; a test that counts modules in several passes has to close them
 * itself. One test drives the parser by hand, because it must unload the module between compiling
 * and running.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/debugger/debug_state.h"
#include "engine/extensions/extension_manager.h"
#include "engine/parser/calc_plus.h"
#include "engine/testing/script_runner.h"
#include "engine/testing/test_host.h"
#include "engine/tree/expression.h"
#include "extensions/tests/extension_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::engine::testing::runScript;
using movalt::engine::testing::ScriptOutcome;
using movalt::engine::testing::TestHost;
using movalt::extensions::testing::ExtensionTest;
using movalt::extensions::testing::testModule;
using movalt::platform::testing::TempDir;

namespace {

// Scripts find the test modules as if these were the program's modules.
class ScriptExtensionTest : public ExtensionTest {
protected:
    void SetUp() override { _SetPrgmPath(EXTENSION_TEST_MODULES); }

    ScriptOutcome run(const std::string& source)
    {
        // The script has the same file name in each run, which is why the expected compile errors
        // begin with script.kzs and a line number.
        return runScript(folder_.write("script.kzs", source));
    }

    TempDir folder_;
};

TEST_F(ScriptExtensionTest, ModuleFunctionsAreCalledAndCallScriptProceduresBack)
{
    const ScriptOutcome outcome = run(
        "#use \"probe\"\n"
        "PROCEDURE Hello()\n"
        "  PRINT \"hello from the script\", ENDL;\n"
        "END;\n"
        "PROCEDURE Main()\n"
        "  PRINT ProbeAdd(2, 3), ENDL;\n"
        "  ProbeCall(\"hello\");\n"
        "  ProbeCall(\"NoSuchProcedure\");\n"
        "  PRINT ProbeHasParser(), ENDL;\n"
        "  PRINT ProbeAdd(2, \"x\"), ENDL;\n"
        "END;\n");
    // The last PRINT leaves nothing behind: ProbeAdd(2, "x") ends the run with an error before its
    // line is written. The script's Hello is found although the module asks for "hello".
    EXPECT_EQ(outcome.output, "5\nhello from the script\nTRUE\n");
    // Only compile errors are expected in this list; the two run-time messages arrive as boxes.
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(outcome.result, 1);
    // A procedure that does not exist is reported, and the module goes on.
    ASSERT_EQ(outcome.boxes.size(), 2u);
    EXPECT_NE(outcome.boxes[0].find("undefined symbol NoSuchProcedure"), std::string::npos) << outcome.boxes[0];
    EXPECT_NE(outcome.boxes[1].find("Wrong type or number of argument"), std::string::npos) << outcome.boxes[1];
}

TEST_F(ScriptExtensionTest, UseLoadsAModuleOnceWithOrWithoutItsFileExtension)
{
    for (const std::string& name : {std::string("probe"), std::string("probe.so"), std::string("probe.DLL"), testModule("probe")}) {
        // Each script names the module three times in different spellings and cases, yet the table
        // must end up with one entry.
        const std::string source = "#use \"" + name + "\"\n#use \"probe.so\"\n#use \"PROBE\"\n"
                                   "PROCEDURE Main()\n  PRINT ProbeAdd(1, 1), ENDL;\nEND;\n";
        const ScriptOutcome outcome = run(source);
        EXPECT_EQ(outcome.output, "2\n") << name;
        EXPECT_TRUE(outcome.errors.empty()) << name << ": " << (outcome.errors.empty() ? "" : outcome.errors[0]);
        EXPECT_EQ(_GetExtensionNumber(), 1) << name;
        // Unloading here makes the next spelling load the module itself; otherwise it would find
        // the one left by the previous pass.
        _CloseExtension(true);
    }
}

TEST_F(ScriptExtensionTest, UseReportsWhatItCannotLoad)
{
    struct Case {
        std::string directive;
        std::string error;  // empty: none
    };
    // The text before the name, "Unable to load library <", takes 24 of the 79 characters, so 55
    // of the 200 letters survive and the closing bracket is lost.
    const std::string longName(200, 'n');
    const std::vector<Case> cases = {
        {"#use \"nothing_here\"", "script.kzs:1: Unable to load library <nothing_here>"},
        {"#use nothing_here", "script.kzs:1: syntax error"},
        {"#use \"" + longName + "\"",
         // The record of a compile error holds 79 characters of the message.
         "script.kzs:1: " + ("Unable to load library <" + longName).substr(0, 79)},
        {"#ifdef NOT_DEFINED\n#use \"nothing_here\"\n#endif", ""},
    };
    for (const Case& c : cases) {
        const ScriptOutcome outcome = run(c.directive + "\nPROCEDURE Main()\nEND;\n");
        if (c.error.empty()) {
            EXPECT_TRUE(outcome.errors.empty()) << c.directive;
        } else {
            // Stops here unless there is exactly one error, since the next line reads the first
            // element.
            ASSERT_EQ(outcome.errors.size(), 1u) << c.directive;
            EXPECT_EQ(outcome.errors[0], c.error);
        }
        // Neither a failed load nor a directive skipped by #ifdef may leave an entry in the table.
        EXPECT_EQ(_GetExtensionNumber(), 0);
    }
}

TEST_F(ScriptExtensionTest, HostStateReachesTheModule)
{
    // The module is loaded before the host state is set, so this covers handing values to a module
    // already in the table. The script needs no #use for the same reason.
    ASSERT_GE(_InstallExtLibrary("probe.so"), 0);
    // The number is no real window; it only has to come back unchanged through ProbeWindow.
    _SetParentExtension(reinterpret_cast<void*>(77));
    _SetSourcePathToExtension("/data/walks");
    const ScriptOutcome outcome = run(
        "PROCEDURE Main()\n"
        "  PRINT ProbeSourceFolder(), \" \", ProbeWindow(), \" \", ProbeHasParser(), ENDL;\n"
        "  PRINT ProbeHookCalls(), ENDL;\n"
        "END;\n");
    // The folder reaches the module with a slash added at its end. The hook record holds a single
    // "init;", so the module was initialised once and has not been closed.
    EXPECT_EQ(outcome.output, "/data/walks/ 77 TRUE\ninit;\n");
}

TEST_F(ScriptExtensionTest, AModuleThatTheScriptLoadsGetsTheHostStateHandedOutBefore)
{
    // The run-time program hands its window and the script's folder to the modules before it
    // compiles the script, whose #use loads the module only then.
    _SetParentExtension(reinterpret_cast<void*>(78));
    _SetSourcePathToExtension("/data/runs");
    const ScriptOutcome outcome = run(
        "#use \"probe\"\n"
        "PROCEDURE Main()\n"
        "  PRINT ProbeSourceFolder(), \" \", ProbeWindow(), ENDL;\n"
        "END;\n");
    EXPECT_EQ(outcome.output, "/data/runs/ 78\n");
}

TEST_F(ScriptExtensionTest, FunctionsOfAnUnloadedModuleFailWithARunTimeError)
{
    TestHost host;
    const std::string path = folder_.write("script.kzs", "#use \"probe\"\nPROCEDURE Main()\n  PRINT ProbeAdd(1, 2), ENDL;\nEND;\n");
    {
        // Run without the debugger, as the hosts start a run.
        Expression::Debug = 0;
        // Both debugger settings are global, so they are set here rather than relied on from an
        // earlier test.
        _SetCurrentDebugState(0);
        CalcPlus parser(path.c_str());
        SetParser(&parser);
        int count = 0;
        // Compiling has to succeed while the module is loaded, so that the script holds a call to
        // ProbeAdd whose module is then taken away.
        ASSERT_EQ(parser.Make(nullptr, count, 0, nullptr), 0);
        _CloseExtension(true);
        // The call must end in a reported error and result 1, not in a jump into code that is no
        // longer there.
        EXPECT_EQ(parser.Exec(nullptr, count, 0, nullptr), 1);
        // The parser is local to this block, so the global pointer is cleared before it is
        // destroyed.
        SetParser(nullptr);
    }
    ASSERT_EQ(host.ui.boxes.size(), 1u);
    // The first 41 characters are the whole first line including its line break; the text after it
    // is only searched for the function's name.
    EXPECT_EQ(host.ui.boxes[0].text.substr(0, 41), "Function of an unloaded extension module\n");
    EXPECT_NE(host.ui.boxes[0].text.find("ProbeAdd"), std::string::npos);

    // A script compiled afterwards no longer finds it; loading the module again brings it back.
    const ScriptOutcome without = run("PROCEDURE Main()\n  PRINT ProbeAdd(1, 2), ENDL;\nEND;\n");
    EXPECT_EQ(without.result, 1);
    EXPECT_EQ(without.output, "");
    const ScriptOutcome again = run("#use \"probe\"\nPROCEDURE Main()\n  PRINT ProbeAdd(1, 2), ENDL;\nEND;\n");
    EXPECT_EQ(again.output, "3\n");
}

}  // namespace
