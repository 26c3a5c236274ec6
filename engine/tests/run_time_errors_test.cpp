#include "engine/run_time_errors.h"

#include <gtest/gtest.h>

#include "engine/ole_errors.h"
#include "engine/testing/test_host.h"
#include "engine/output_window.h"
#include "platform/message_box.h"
#include "platform/testing/temp_dir.h"

using movalt::engine::testing::TestHost;
using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;
namespace mb = movalt::platform::mb;

namespace {

// Each test starts from the engine's initial error state and leaves it so.
class RunTimeErrors : public ::testing::Test {
protected:
    RunTimeErrors() { reset(); }
    ~RunTimeErrors() override { reset(); }
    static void reset()
    {
        _SetDebug(1);
        _ResetUserError();
        _SetCurrentFile(nullptr);
        _SetInterError(0);
        _SetFormat(5);
    }
};

}  // namespace

TEST_F(RunTimeErrors, ErrorBoxNamesFileLineAndLineText)
{
    TempDir dir;
    const auto source = dir.write("walk.kzs", "proc main()\r\n  x = 1 / 0\r\nendproc\r\n").string();
    TestHost host;
    _SetCurrentFile(source.c_str());
    _SetCurrentLinePos(2, 7);
    _RunTimeError("Division by zero");
    ASSERT_EQ(host.ui.boxes.size(), 1u);
    EXPECT_EQ(host.ui.boxes[0].caption, "Movalt Run Time Error");
    EXPECT_EQ(host.ui.boxes[0].text, "Division by zero\nLine 2 :   x = 1 / 0\nFile : " + source);
    EXPECT_EQ(host.ui.boxes[0].type, mb::IconError);
    EXPECT_TRUE(host.ui.boxes[0].owned);
    EXPECT_EQ(host.ui.windowStates, std::vector<int>{5}) << "the host main window is shown";
    EXPECT_FALSE(_GetUserError()) << "the caller fails its own call";

    _RunTimeErrorFunction("Wrong number of argument", "SubString");
    EXPECT_EQ(host.ui.boxes[1].text, "Wrong number of argument\nError in function : SubString - "
                                     "line 2 :   x = 1 / 0\nFile : " + source);

    _SetCurrentLinePos(40, 1);
    _RunTimeError("Past the end");
    EXPECT_EQ(host.ui.boxes[2].text, "Past the end\nLine 40 : \nFile : " + source);

    _SetCurrentFile((dir / "missing.kzs").c_str());
    _RunTimeError("Gone");
    EXPECT_EQ(host.ui.boxes[3].text, "Gone\nLine 40 : \nFile : " + (dir / "missing.kzs").string());
}

TEST_F(RunTimeErrors, LineZeroLeavesTheLineAndTheBoxOmitsIt)
{
    int line = 0, column = 0;
    _SetCurrentLinePos(12, 4);
    _SetCurrentLinePos(0, 99);
    _GetCurrentLinePos(&line, &column);
    EXPECT_EQ(line, 12);
    EXPECT_EQ(column, 4);

    ScriptedUi ui;
    _SetCurrentLinePos(-1, 0);  // no line known: the function box leaves it out
    _RunTimeErrorFunction("Bad", "F");
    EXPECT_EQ(ui.boxes.back().text, "Bad\nError in function : F\nFile : ");
    EXPECT_FALSE(ui.boxes.back().owned);
}

TEST_F(RunTimeErrors, SwitchGovernsCtRunTimeErrorButStopAlwaysSetsTheFlag)
{
    ScriptedUi ui;
    _ctRunTimeError("Bad index");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Movalt RunTime Error");
    EXPECT_EQ(ui.boxes[0].type, mb::IconError | mb::Topmost);
    EXPECT_TRUE(_GetUserError());

    _ResetUserError();
    _ctRunTimeError(nullptr);
    EXPECT_FALSE(_GetUserError()) << "a null text does nothing at all";

    _SetDebug(0);
    EXPECT_FALSE(_GetDebug());
    _ctRunTimeError("quiet");
    EXPECT_FALSE(_GetUserError());
    _UserStop("stopped");
    EXPECT_TRUE(_GetUserError());
    EXPECT_EQ(ui.boxes.size(), 1u);

    _SetDebug(1);
    _ResetUserError();
    _UserStop("stopped");
    EXPECT_TRUE(_GetUserError());
    EXPECT_EQ(ui.boxes.back().caption, "User Break");
    _SetUserError(256);  // stored as one byte
    EXPECT_FALSE(_GetUserError());
}

TEST_F(RunTimeErrors, PauseWritesToTheOutputPaneWithAHostAndIsABoxWithout)
{
    {
        TestHost host;
        CreateOut("out");
        _UserPause(nullptr);
        char caption[] = "Check the plot";
        _UserPause(caption);
        EXPECT_EQ(host.output()->text, "Pause --\nPause --Check the plot\n");
        EXPECT_EQ(host.ui.pauses, (std::vector<std::string>{"", "Check the plot"}));
        CloseOut();
    }
    ScriptedUi ui;
    _UserPause(nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "      Pause     ");
    EXPECT_EQ(ui.boxes[0].caption, "User Break");
    EXPECT_EQ(ui.boxes[0].type, mb::IconInformation | mb::Topmost);
}

TEST_F(RunTimeErrors, CurrentFileIsCopiedBoundedAndComparedExactly)
{
    _SetCurrentFile("/data/Walk.kzs");
    char buffer[261];
    _GetCurrentFile(buffer);
    EXPECT_STREQ(buffer, "/data/Walk.kzs");
    EXPECT_TRUE(_IsCurrentFile("/data/Walk.kzs"));
    EXPECT_FALSE(_IsCurrentFile("/data/walk.kzs")) << "file names compare as the file system does";
    EXPECT_FALSE(_IsCurrentFile(nullptr));

    const std::string deep = "/" + std::string(400, 'd') + "/x.kzs";
    _SetCurrentFile(deep.c_str());
    _GetCurrentFile(buffer);
    EXPECT_EQ(std::string(buffer), deep.substr(0, 260));
    EXPECT_EQ(movalt::engine::currentFile(), deep);
}

TEST_F(RunTimeErrors, StubNoticeOnlyWhenSwitchedOn)
{
    ScriptedUi ui;
    ShowNotInThisVersion();
    EXPECT_TRUE(ui.boxes.empty());
    _SetInterError(1);
    ShowNotInThisVersion();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Function doesnt exist in this version!");
    EXPECT_EQ(ui.boxes[0].caption, "Movalt for Pelmora");
    EXPECT_EQ(ui.boxes[0].type, mb::IconWarning);
}

TEST_F(RunTimeErrors, MathErrorsAreReportedAndGiveZero)
{
    ScriptedUi ui;
    MathErrorRecord record{1, "log", -2.0, 0.0, -1.0};
    EXPECT_EQ(MathErrorHandler(&record), 1);
    EXPECT_EQ(record.result, 0.0);
    EXPECT_EQ(ui.boxes.back().text, "Math Error type 1 : log(-2.000, 0.000)");
    MathErrorRecordLong longRecord{3, "expl", 1e4000L, 0, 1};
    EXPECT_EQ(MathErrorHandlerLong(&longRecord), 1);
    EXPECT_EQ(ui.boxes.back().text, "Math Error type 3 : expl");
    EXPECT_TRUE(_GetUserError());
}

TEST_F(RunTimeErrors, OleFailuresShowTheCodeAndThrow)
{
    ScriptedUi ui;
    char text[64];
    OleErrorText(static_cast<int32_t>(0x80020006u), text, sizeof text);
    EXPECT_STREQ(text, "ErrorCode: 80020006");
    OleErrorText(0x1F, text, sizeof text);
    EXPECT_STREQ(text, "ErrorCode:       1F");
    OleErrorText(0x1F, text, 8);
    EXPECT_STREQ(text, "ErrorCo");

    EXPECT_EQ(CheckOleResult(0), 0);
    EXPECT_EQ(CheckOleResult(1, "ignored"), 1);
    EXPECT_TRUE(ui.boxes.empty());
    try {
        CheckOleResult(static_cast<int32_t>(0x80004005u));
        FAIL() << "no exception";
    } catch (const movalt::automation::OleException& error) {
        EXPECT_EQ(error.code(), static_cast<int32_t>(0x80004005u));
        EXPECT_STREQ(error.what(), "ErrorCode: 80004005");
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Error");
}

TEST_F(RunTimeErrors, OleFailureDuringUnwindingIsSilent)
{
    ScriptedUi ui;
    struct FailsWhileUnwinding {
        ~FailsWhileUnwinding() { ThrowOleError(-1, nullptr); }
    };
    try {
        FailsWhileUnwinding guard;
        throw std::runtime_error("first");
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "first");
    }
    EXPECT_TRUE(ui.boxes.empty());
}
