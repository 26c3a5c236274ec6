/*
 * Checks how the interpreter and the debugger options start, and how they are read from and
 * written to settings files. Folders, lists and options are shared by the whole process, so the
 * tests give them known values first and then look at what a call changed. InitInterpreter comes
 * before any look at the lists, and CloseInterpreter takes them away again.
 */
#include "runtime/interpreter.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "engine/debugger/debug_state.h"
#include "engine/debugger/mark_list.h"
#include "engine/sources/source_folders.h"
#include "platform/testing/temp_dir.h"
#include "runtime/debug_options.h"

using movalt::platform::testing::readFile;
using movalt::platform::testing::TempDir;

TEST(Interpreter, StartsWithEmptyFoldersAndFreshDebuggerLists)
{
    // The three folders are filled first, since otherwise finding them empty would not show that
    // InitInterpreter clears them.
    _SetPrgmPath("/opt/movalt");
    _SetIncludePath("/opt/include");
    _SetSourcePath("/scripts/walk.kzs");
    InitInterpreter(nullptr);
    EXPECT_STREQ(_GetPrgmPath(), "");
    EXPECT_STREQ(_GetIncludePath(), "");
    EXPECT_STREQ(_GetSourcePath(), "");
    ASSERT_NE(_GetBreakPoints(), nullptr);
    ASSERT_NE(_GetBookMarks(), nullptr);
    ASSERT_NE(_GetFuncList(), nullptr);
    ASSERT_NE(_GetSpyList(), nullptr);
    EXPECT_EQ(fegetexcept(), 0) << "no floating-point operation traps";
    // Volatile makes the multiplication happen at run time. 1e309 is beyond the largest double,
    // about 1.8e308, so it gives infinity where a trap would end the process.
    volatile double huge = 1e308;
    EXPECT_TRUE(std::isinf(huge * 10.0));
    CloseInterpreter();
    EXPECT_EQ(_GetBreakPoints(), nullptr);
    EXPECT_EQ(_GetSpyList(), nullptr);
}

TEST(Interpreter, ReadsTheIncludeFolderOnlyWhenTheSettingsHaveIt)
{
    TempDir dir;
    const auto with = dir.write("with.ini", "[Options]\nInclude=C:\\Movalt\\Include\n");
    const auto without = dir.write("without.ini", "[Options]\nExtension=1\n");
    InitInterpreter(with.c_str());
    // Backslashes in the setting are turned into slashes on reading.
    EXPECT_STREQ(_GetIncludePath(), "C:/Movalt/Include");
    ReadIncludeOption(without.c_str());
    EXPECT_STREQ(_GetIncludePath(), "C:/Movalt/Include") << "a missing key changes nothing";
    ReadIncludeOption("");
    CloseInterpreter();
    OnBeforeRun();
}

TEST(DebugOptions, ReadAnyNonZeroAsOnAndWriteZeroOrOne)
{
    TempDir dir;
    auto& options = movalt::debugger::traceOptions();
    // The options outlive a test, so they are reset here and again at the end.
    options = {};
    const auto missing = dir / "missing.ini";
    ReadDebugOptions(missing.c_str());
    EXPECT_TRUE(options.showVariables);
    EXPECT_FALSE(options.openTraceWindow || options.showBlocks || options.showReturns || options.showTemporaries ||
                 options.allowCodeChanges)
        << "a missing section leaves the defaults";

    const auto settings = dir.write("pavok.ini", "; kept\n[Debug]\nV1=0\nTrace=5\nModifCode=abc\n");
    ReadDebugOptions(settings.c_str());
    EXPECT_FALSE(options.showVariables);
    EXPECT_TRUE(GetDebugTrace());
    EXPECT_FALSE(GetDebugModifCode()) << "no digits read as 0";

    ASSERT_TRUE(WriteDebugOptions(settings.c_str()));
    // Existing lines keep their place and the comment stays. 5 is written back as 1, abc as 0, and
    // the keys the file lacked follow at the end of the section.
    EXPECT_EQ(readFile(settings), "; kept\n[Debug]\nV1=0\nTrace=1\nModifCode=0\nBlock=0\nRet=0\nV2=0\n");
    options = {};
}
