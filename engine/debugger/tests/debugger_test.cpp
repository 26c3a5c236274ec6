// The debugger's dialogs and the statement hook's trace, as a host sees them.
#include <gtest/gtest.h>

#include "engine/debugger/debug_dialogs.h"
#include "engine/debugger/debug_state.h"
#include "engine/debugger/host_turns.h"
#include "engine/debugger/mark_list.h"
#include "engine/debugger/statement_hook.h"
#include "engine/host_link.h"
#include "engine/messages.h"
#include "engine/output_window.h"
#include "engine/parser/calc_plus.h"
#include "engine/testing/test_host.h"
#include "engine/tree/expression.h"
#include "platform/testing/string_pane.h"
#include "platform/testing/temp_dir.h"

using movalt::debugger::traceOptions;
using movalt::engine::testing::TestHost;
using movalt::platform::testing::StringPane;
using movalt::platform::testing::TempDir;

namespace {

// A host whose user presses Stop while the host has its third turn.
struct StopOnThirdPump : movalt::platform::testing::ScriptedUi {
    void pumpMessages() override
    {
        if (++pumps == 3) _SetCurrentDebugState(movalt::debugger::abortState);
    }
};

class Debugger : public ::testing::Test {
protected:
    Debugger()
    {
        traceOptions() = {};
        ResetDebugInfo();
        SetDebugOutputWindow(&trace);
    }
    ~Debugger() override
    {
        SetDebugOutputWindow(nullptr);
        Expression::Debug = 0;
        _SetCurrentDebugState(0);
        _SetCurrentWait(0);
        traceOptions() = {};
        _DeleteSpyList();
    }
    // Runs the source in the debugging state given.
    int debug(const std::string& source, int state)
    {
        CalcPlus parser(dir.write("main.kzs", source).c_str());
        TErrorReport reports[4];
        int count = 0;
        Expression::Debug = state;
        _SetCurrentDebugState(state);
        const int result = parser.Run(reports, count, 4, nullptr);
        Expression::Debug = 0;
        return result;
    }
    // Runs the source plainly, the host having its turns every millisecond and its user pressing
    // Stop at the third: the run ends there, failing.
    void expectStoppedByTheHost(const std::string& source, const std::string& what)
    {
        StopOnThirdPump ui;
        movalt::platform::HostApplication host;
        SetAppPointer(&host);
        const movalt::debugger::HostTurns turns(std::chrono::milliseconds(1));
        const int result = debug(source, 0);
        SetAppPointer(nullptr);
        EXPECT_EQ(result, 1) << what;
        EXPECT_EQ(ui.pumps, 3) << what;
    }

    TempDir dir;
    StringPane trace;
};

}  // namespace

TEST_F(Debugger, StepBarRequestsTheStateOfItsButton)
{
    TestHost host;
    struct Case {
        int button;
        int state;
        bool confirmed;
    };
    for (const Case c : {Case{DebugStepButton, 1, true}, Case{DebugRunToBreakButton, 2, true},
                         Case{DebugRunButton, 0, true}, Case{DebugStepCancelButton, 1, false},
                         Case{0, -1, false}}) {
        host.ui.stepBarAnswers.push_back(c.button);
        EXPECT_EQ(ShowDebugDialog(), c.confirmed) << c.button;
        EXPECT_EQ(_GetCurrentDebugState(), c.state) << c.button;
    }
}

TEST_F(Debugger, OptionsDialogStoresTheOptionsOnlyWhenConfirmed)
{
    TestHost host;
    host.ui.debugOptionsAnswers.push_back(std::array<bool, 6>{false, true, true, false, true, true});
    host.ui.debugOptionsAnswers.push_back(std::nullopt);
    _set_lang(1);
    EXPECT_TRUE(ShowDebugOptions());
    EXPECT_FALSE(traceOptions().showVariables);
    EXPECT_TRUE(traceOptions().openTraceWindow);
    EXPECT_TRUE(traceOptions().allowCodeChanges);
    _set_lang(0);
    EXPECT_FALSE(ShowDebugOptions());
    EXPECT_TRUE(traceOptions().showBlocks) << "cancelled: unchanged";
    EXPECT_EQ(host.ui.debugOptionsShown, 2);
}

TEST_F(Debugger, WithoutAHostNodesAreTracedButNothingStops)
{
    traceOptions().showReturns = true;
    traceOptions().showTemporaries = true;
    EXPECT_EQ(debug("FUNCTION f(a)\n  RETURN a * 2;\nEND;\nPROCEDURE Main()\n  VAR x;\n  x := f(3) + f(3);\nEND;\n", 1), 0);
    EXPECT_EQ(trace.text,
              "VAR a = 3\r\nVAR a*2 = 6\r\nRETURN line = 2 :  VAR a*2 = 6\r\n"
              "VAR a = 3\r\nVAR a*2 = 6\r\nRETURN line = 2 :  VAR a*2 = 6\r\n"
              "f(3)+f(3) = 12\r\nVAR x = 12\r\n");
    char name[80];
    char value[511];
    EXPECT_EQ(GetCurrentVarInfo(name, value), CType::NumberCode);
    EXPECT_STREQ(name, "x");
    EXPECT_STREQ(value, "12");
    ResetDebugInfo();
    EXPECT_EQ(GetCurrentVarInfo(name, value), 0);
    EXPECT_STREQ(name, "");
}

TEST_F(Debugger, TheSameLineTwiceInARowIsShownOnce)
{
    traceOptions() = {false, false, true, false, false, false};
    EXPECT_EQ(debug("PROCEDURE p()\nEND;\nPROCEDURE Main()\n  p();\n  p();\nEND;\n", 1), 0);
    // p's body twice (once shown), then Main's.
    EXPECT_EQ(trace.text, "BEGIN\r\nEND = NIL\r\n" "BEGIN\r\n  p();\r\n  p();\r\nEND = NIL\r\n");
}

TEST_F(Debugger, ABlockLeftByReturnShowsTheValueItsLastEvaluationLeftInAnyActivation)
{
    traceOptions() = {false, false, true, true, false, false};
    // The innermost activation ends its body; the outer ones leave theirs through RETURN, and their
    // bodies show what the innermost left, as a block left before its end always has. A function
    // that never ends its body shows ERROR.
    EXPECT_EQ(debug("FUNCTION f(n)\n  IF n > 0 THEN RETURN f(n - 1); END;\nEND;\n"
                    "FUNCTION g(n)\n  IF n > 0 THEN RETURN g(n - 1); END;\n  RETURN n;\nEND;\n"
                    "PROCEDURE Main()\n  f(2);\n  g(1);\nEND;\n",
                    1),
              0);
    const std::string fBody = "BEGIN\r\n  IF VAR n>0 THEN\r\n    BEGIN\r\n      RETURN line = 2 :  f(VAR n-1);\r\n    END;\r\n  END;\r\nEND = NIL\r\n";
    const std::string gBody = "BEGIN\r\n  IF VAR n>0 THEN\r\n    BEGIN\r\n      RETURN line = 5 :  g(VAR n-1);\r\n    END;\r\n  END;\r\n  RETURN line = 6 :  VAR n;\r\nEND = ERROR\r\n";
    const std::string fReturn = "RETURN line = 2 :  f(VAR n-1) = NIL\r\n";
    EXPECT_EQ(trace.text, fBody + fReturn + fBody + fReturn + fBody + "RETURN line = 6 :  VAR n = 0\r\n" + gBody +
                              "RETURN line = 5 :  g(VAR n-1) = 0\r\n" + gBody +
                              "BEGIN\r\n  f(2);\r\n  g(1);\r\nEND = NIL\r\n");
}

TEST_F(Debugger, ARecursionCalledAgainShowsItsBlocksLastValues)
{
    traceOptions() = {false, false, true, false, false, false};
    // The second s(1)'s inner activation runs in the frame that the first call's inner activation
    // left: its body, left through RETURN, shows the last value any activation's body had (NIL),
    // not that of an empty slot (ERROR).
    EXPECT_EQ(debug("PROCEDURE s(n)\n  IF n = 0 THEN RETURN; END;\n  s(n - 1);\nEND;\n"
                    "PROCEDURE Main()\n  s(1);\n  s(1);\nEND;\n",
                    1),
              0);
    const std::string sBody = "BEGIN\r\n  IF VAR n=0 THEN\r\n    BEGIN\r\n      RETURN line = 2 : ;\r\n    END;\r\n  END;\r\n"
                              "  s(VAR n-1);\r\n";
    // The first inner body has no value yet; the second call's lines repeat the last ones shown.
    EXPECT_EQ(trace.text, sBody + "END = ERROR\r\n" + sBody + "END = NIL\r\n" + "BEGIN\r\n  s(1);\r\n  s(1);\r\nEND = NIL\r\n");
}

TEST_F(Debugger, ARecursionKeepsTheOperandsItsWaitingActivationsHold)
{
    traceOptions() = {false, false, true, true, false, false};
    // f(n - 1) and g(n - 2) wait for the other operands while further activations of f and g run at
    // the same depths; a wrong result makes the run fail.
    EXPECT_EQ(debug("FUNCTION g;\nFUNCTION f(n)\n  IF n <= 0 THEN RETURN 1; END;\n"
                    "  RETURN f(n - 1) + g(n - 2) * f(n - 3);\nEND;\n"
                    "FUNCTION g(n)\n  VAR twice;\n  twice := n * 2;\n  IF n <= 0 THEN RETURN 2; END;\n"
                    "  RETURN twice - f(n - 1) + twice;\nEND;\n"
                    "PROCEDURE Main()\n  IF f(4) <> 23 OR f(6) <> 122 THEN PRINT \"a\" * 2; END;\nEND;\n",
                    1),
              0);
}

TEST_F(Debugger, SpiesAreReportedOnlyWhenListed)
{
    TestHost host;
    traceOptions().showVariables = false;
    EXPECT_EQ(debug("PROCEDURE Main()\n  VAR x;\n  x := 1;\nEND;\n", 2), 0);
    EXPECT_TRUE(host.spies.empty()) << "no spy list";
    EXPECT_EQ(trace.text, "") << "variables are not shown";
    _InitSpyList();
    _GetSpyList()->AddVariable("X");
    EXPECT_EQ(debug("PROCEDURE Main()\n  VAR x;\n  x := 1;\nEND;\n", 2), 0);
    ASSERT_EQ(host.spies.size(), 1u);
    EXPECT_EQ(host.spies[0].value, "1");
}

TEST_F(Debugger, AWaitThatNothingCanEndAbortsTheRun)
{
    TestHost host;
    host.debugChoices.push_back({1, -1, {}});
    // The host does not release the engine at the stop, and nothing else will.
    host.ui.onCommand = [](int) {};
    _SetCurrentWait(1);
    EXPECT_EQ(debug("PROCEDURE Main()\n  PRINT 1;\n  PRINT 2;\nEND;\n", 1), 1);
    EXPECT_EQ(host.ui.waits, 1);
    ASSERT_EQ(host.ui.boxes.size(), 1u);
    EXPECT_EQ(host.ui.boxes[0].text.substr(0, 13), "User Break...");
    EXPECT_EQ(Expression::Debug, 0);
}

TEST_F(Debugger, TheHostStopsLoopsThatTakeThePlainRunsShortcuts)
{
    // A counted loop over Numbers tests and steps its counter without nodes, and a WHILE tests a
    // condition of numeric comparisons so: each pass still looks up, with or without statements in
    // its body, and so does a body of numeric statements that runs as a NumericPass (counted or not,
    // of assignments alone, filling elements, down an ELSE IF chain, or with IFs among a branch's
    // assignments).
    const char* const loops[] = {
        "FOR i := 1 TO 2000000000 DO END;",
        "FOR i := 1 TO n - 1 DO a[0] := i; END;",
        "j := 0; FOR i := 1 TO n - 1 DO a[j] := i; END;",
        "FOR i := 1 TO n DO j := i - i / 2 * 2; a[j] := i * 0.5; END;",
        "FOR i := 1 TO n DO FOR j := 1 TO 2 DO a[1].x := a[1].x + j; END; END;",
        "i := 0; WHILE i < n DO END;",
        "i := 0; j := 0; WHILE i < n AND NOT (j > 0) DO i := i + 1; END;",
        "j := 0; FOR i := 1 TO n DO j := a[0]; IF j > 0 THEN j := j + 1; ELSE j := j - 1; END; END;",
        "i := 0; j := 0; WHILE i < n DO IF i > j AND j >= 0 THEN j := i; END; i := i + 1; END;",
        "j := 0; FOR i := 1 TO n DO j := j + i - i / 7 * 7; END;",
        "j := 0; FOR i := 1 TO n DO IF j < 0 THEN j := 0; ELSE IF j > 5 THEN j := 0; ELSE j := j + 1; END; END; END;",
        "i := 0; j := 0; WHILE i < n DO IF j < 0 THEN j := 0; ELSE j := j + 1; IF j > 5 THEN j := 0; END; END; "
        "i := i + 1; END;",
        "j := 0; FOR i := 1 TO n DO IF j >= 0 THEN j := j + 1; IF j > 5 THEN IF i > 3 THEN j := 0; END; END; END; END;",
    };
    for (const char* loop : loops)
        expectStoppedByTheHost(std::string("STRUCT Point { x };\nPROCEDURE Main()\n  VAR i, j, a, n := 2000000000;\n"
                                           "  Point r;\n  r.x := 0;\n  a := {0, r};\n  ") +
                                   loop + "\nEND;\n",
                               loop);
}

TEST_F(Debugger, APlainRunWithHostTurnsNeitherTracesNorStopsButLetsTheHostStopAnEndlessLoop)
{
    // The host's windows get their turn while the script loops, and a Stop pressed there ends it.
    StopOnThirdPump ui;
    movalt::platform::HostApplication host;
    SetAppPointer(&host);
    _InitBreakList();
    _GetBreakPoints()->AddItem("", (dir.path() / "main.kzs").c_str(), 3);
    _InitSpyList();
    _GetSpyList()->AddVariable("i");
    const movalt::debugger::HostTurns turns(std::chrono::milliseconds(1));
    const int result = debug("PROCEDURE Main()\n  VAR i := 0;\n  WHILE TRUE DO\n    i := i + 1;\n  END;\nEND;\n", 0);
    SetAppPointer(nullptr);
    _DeleteBreakList();
    EXPECT_EQ(result, 1) << "a stopped run fails";
    EXPECT_EQ(ui.pumps, 3);
    EXPECT_TRUE(ui.commands.empty()) << "no stop at the breakpoint and no spy report";
    EXPECT_EQ(trace.text, "");
}

TEST_F(Debugger, TheHostStopsALongComputationOfANumericFunction)
{
    // A numeric function computes without its nodes, yet the host keeps its turns and a Stop pressed
    // there ends the run as it would end a loop.
    expectStoppedByTheHost("FUNCTION fib(n)\n  IF n < 2 THEN RETURN n; END;\n  RETURN fib(n - 1) + fib(n - 2);\nEND;\n"
                           "PROCEDURE Main()\n  PRINT fib(60);\nEND;\n",
                           "a stopped run fails");
    // So do functions that call each other, whose forms call each other's (3^20 calls, 40 levels deep).
    expectStoppedByTheHost("FUNCTION down;\nFUNCTION up(n, k)\n  VAR tag;\n  tag := \"up\";\n  RETURN down(n, k);\nEND;\n"
                           "FUNCTION down(n, k)\n  IF n = 0 THEN RETURN k; END;\n"
                           "  RETURN up(n - 1, k) + up(n - 1, k + 1) - up(n - 1, k);\nEND;\n"
                           "PROCEDURE Main()\n  PRINT up(20, 0);\nEND;\n",
                           "a stopped run of a cycle fails");
}

TEST_F(Debugger, TheHostStopsALoopWhoseCallsHandTheirNumbersOn)
{
    // A call whose numeric form's number goes straight into the assignment or the sum that uses it
    // still lets the host have its turns, and a Stop pressed there ends the run.
    expectStoppedByTheHost("FUNCTION add(a, b)\n  RETURN a + b;\nEND;\nPROCEDURE Main()\n  VAR s, t;\n  s := 0;\n"
                           "  t := 0.5;\n  WHILE TRUE DO s := add(s, 1); t := t + add(s, 0.5); END;\nEND;\n",
                           "a stopped run fails");
}

TEST_F(Debugger, TheHostStopsARecursionThatHandsItsLocalsUp)
{
    // Levels that return their locals' Strings and characters hand them up without the RETURN's
    // general path, yet the host keeps its turns and a Stop pressed there ends the run.
    expectStoppedByTheHost("VAR text;\nFUNCTION up(n)\n  VAR r;\n  IF n = 0 THEN RETURN \"x\"; END;\n"
                           "  r := up(n - 1);\n  RETURN r;\nEND;\nFUNCTION down(i)\n  VAR c, v;\n  c := text[i];\n"
                           "  IF i < 30 THEN v := down(i + 1); END;\n  RETURN c;\nEND;\n"
                           "PROCEDURE Main()\n  VAR s, i;\n  text := \"\";\n"
                           "  FOR i := 1 TO 40 DO text := text + \"ab\"; END;\n"
                           "  WHILE TRUE DO s := up(40) + down(0); END;\nEND;\n",
                           "a stopped run fails");
}
