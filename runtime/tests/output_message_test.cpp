// What the console cannot show of the output, message, gauge and mouse built-ins: the answers a
// user gives, the window and gauge the host is asked for, and the pointer they move and shape.
#include <gtest/gtest.h>

#include <string>

#include "engine/debugger/debug_state.h"
#include "engine/host_link.h"
#include "engine/output_window.h"
#include "engine/parser/calc_plus.h"
#include "engine/testing/test_host.h"
#include "engine/values/carray.h"
#include "engine/values/clong.h"
#include "platform/gauge.h"
#include "platform/message_box.h"
#include "platform/pointer_display.h"
#include "platform/testing/temp_dir.h"
#include "runtime/interpreter.h"
#include "runtime/builtins/output_message.h"

using movalt::engine::testing::TestHost;
using movalt::platform::PointerShape;
using movalt::platform::ScreenPoint;
using movalt::platform::testing::TempDir;
using movalt::values::makeValue;
namespace mb = movalt::platform::mb;
namespace builtins = movalt::runtime::builtins;

namespace {

// Runs the statements as the body of Main in the test host that the caller made, which opens its
// output window first; true when the run succeeded.
bool runMain(const std::string& statements)
{
    // The interpreter is initialised by the first call only; later runs in this process share its
    // state.
    static const bool registered = [] {
        InitInterpreter(nullptr);
        return true;
    }();
    (void)registered;
    TempDir dir;
    const auto script = dir.write("main.kzs", "PROCEDURE Main()\n" + statements + "\nEND;\n");
    // As the hosts do before every run: not debugging.
    _SetCurrentDebugState(0);
    CreateOut(nullptr);
    CalcPlus parser(script.c_str());
    // The parser is a local object, so the shared pointer to it is set only for the run and
    // cleared before the function returns.
    SetParser(&parser);
    TErrorReport reports[8];
    int count = 0;
    // Up to eight error reports are collected but not looked at; callers learn only whether the
    // run failed.
    const int failed = parser.Run(reports, count, 8, nullptr);
    SetParser(nullptr);
    return failed == 0;
}

}  // namespace

TEST(OutputBuiltins, AskTheHostForTheWindowAndWorkOnItsPane)
{
    TestHost host;
    TempDir dir;
    const std::string saved = (dir / "saved.txt").string();
    ASSERT_TRUE(runMain("  VAR open, closed;\n  NewOutput(\"Results\");\n  PRINT \"line\", ENDL;\n"
                              "  open := OutputExists();\n  SaveOutput(\"" + saved + "\");\n"
                              "  NewOutput(3);\n  CreateOutput({1});\n  CloseOutput();\n"
                              "  closed := OutputExists();\n  CreateOutput(\"Again\");\n"
                              "  PRINT \"gone\";\n  ClearOutput();\n  PRINT open, \" \", closed, ENDL;\n"));
    // The run opens the window untitled; while it is open NewOutput and CreateOutput only have the
    // host clear it, and once closed a String names the new one.
    EXPECT_EQ(host.windowCaptions, (std::vector<std::string>{"", "Again"}));
    // In order: the opening by runMain, NewOutput with a text, NewOutput(3), CreateOutput({1}),
    // CloseOutput, and CreateOutput with Again. Arguments that are no String are accepted and
    // still send the open command.
    EXPECT_EQ(host.ui.commands, (std::vector<int>{CM_OUTPUT_OPEN, CM_OUTPUT_OPEN, CM_OUTPUT_OPEN,
                                                  CM_OUTPUT_OPEN, CM_OUTPUT_CLOSE, CM_OUTPUT_OPEN}));
    // ClearOutput removes the word gone, so only what was printed after it is left.
    EXPECT_EQ(host.allOutput(), "TRUE FALSE\r\n");
    // The file was saved before the pane was cleared and closed, so it still holds the first line.
    EXPECT_EQ(movalt::platform::testing::readFile(saved), "line\r\n");
}

TEST(OutputBuiltins, AskForAFileWhenTheNameIsEmptyAndCopyTheWholeText)
{
    TestHost host;
    // An empty name makes SaveOutput ask through the save dialog, which the pane counts, where a
    // real name writes the file directly.
    ASSERT_TRUE(runMain("  PRINT \"one\", ENDL, \"two\";\n  CopyOutput();\n  SaveOutput(\"\");\n"));
    ASSERT_NE(host.output(), nullptr);
    EXPECT_EQ(host.output()->saveAsCalls, 1);
    EXPECT_EQ(host.output()->copies, 1);
    // The second text was printed without ENDL, so the copy has no line break at its end.
    EXPECT_EQ(host.output()->clipboard, "one\r\ntwo");
}

TEST(OutputBuiltins, SendNoCommandsWithoutAHost)
{
    TestHost host;
    // The host is taken away before the run, so even the opening of the window at its start sends
    // no command. The script must still succeed.
    SetAppPointer(nullptr);
    ASSERT_TRUE(runMain("  NewOutput(\"x\");\n  CreateOutput(\"y\");\n  CloseOutput();\n"));
    EXPECT_TRUE(host.ui.commands.empty());
}

TEST(MessageBuiltins, GiveTheButtonTheUserPressed)
{
    TestHost host;
    // The answers are used in the order of the calls and reach the script as numbers: No is 7, Yes
    // 6, Cancel 2 and OK 1.
    host.ui.boxAnswers = {mb::IdNo, mb::IdYes, mb::IdCancel, mb::IdOk};
    ASSERT_TRUE(runMain("  PRINT MessageYesNo(\"Go on?\", \"Question\"), \" \", MessageYesNo(\"Sure?\", \"Q\"), ENDL;\n"
                              "  PRINT MessageBox(\"Save?\", \"Box\", 35), \" \", MessageBox(\"Done\", \"Box\", 0), ENDL;\n"));
    EXPECT_EQ(host.allOutput(), "7 6\r\n2 1\r\n");
    ASSERT_EQ(host.ui.boxes.size(), 4u);
    EXPECT_EQ(host.ui.boxes[0].caption, "Question");
    EXPECT_EQ(host.ui.boxes[0].type, mb::YesNo | mb::Topmost);
    // The script's 35 is 32 + 3, the question icon and the Yes, No and Cancel buttons. Topmost is
    // added by the built-in.
    EXPECT_EQ(host.ui.boxes[2].type, mb::YesNoCancel | mb::IconQuestion | mb::Topmost);
    EXPECT_TRUE(host.ui.boxes[2].owned);
}

TEST(MessageBuiltins, MessageShowsThePrintedFormCutAt1024Characters)
{
    TestHost host;
    // 110 rounds of ten characters make a text of 1100, which is over the limit of 1024. The
    // second message is a vector, to show that values other than Strings are accepted.
    ASSERT_TRUE(runMain("  VAR s, i;\n  s := \"\";\n  FOR i := 1 TO 110 DO s := s + \"0123456789\"; END;\n"
                              "  Message(s);\n  Message(FVector(2, 0.5, 1.0));\n"));
    ASSERT_EQ(host.ui.boxes.size(), 2u);
    EXPECT_EQ(host.ui.boxes[0].text.size(), 1024u);
    EXPECT_EQ(host.ui.boxes[0].caption, "Movalt");
    EXPECT_EQ(host.ui.boxes[0].type, mb::Ok | mb::Topmost);
    EXPECT_NE(host.ui.boxes[1].text.find("0.5"), std::string::npos) << host.ui.boxes[1].text;
}

TEST(MessageBuiltins, GetMessageGivesTheEditedTextOrTheDefault)
{
    TestHost host;
    // Three answers for four questions. The second is a refusal, so its text is ignored and the
    // default 12 is given; the third is cut from 300 to 255 characters; Rate finds no answer left
    // and keeps its default 2.5.
    host.ui.stringAnswers = {{true, "typed"}, {false, "ignored"}, {true, std::string(300, 'x')}};
    ASSERT_TRUE(runMain("  PRINT GetMessage(\"Name\", \"nobody\"), ENDL;\n"
                              "  PRINT GetMessage(\"Count\", 12), ENDL;\n"
                              "  PRINT SizeOf(GetMessage(\"Long\", \"\")), ENDL;\n"
                              "  PRINT GetMessage(\"Rate\", 2.5), ENDL;\n"));
    EXPECT_EQ(host.allOutput(), "typed\r\n12\r\n255\r\n2.5\r\n");
    EXPECT_EQ(host.ui.questions, (std::vector<std::string>{"Name", "Count", "Long", "Rate"}));
}

TEST(MessageBuiltins, GetMessageWithoutAHostGivesTheDefaultUnasked)
{
    TestHost host;
    ASSERT_TRUE(runMain(""));  // the host opens its output window
    // Done after the first run, because without a host no window would be opened and the text
    // printed below could not be read.
    SetAppPointer(nullptr);
    ASSERT_TRUE(runMain("  PRINT GetMessage(\"Name\", \"nobody\"), ENDL;\n"));
    EXPECT_TRUE(host.ui.questions.empty());
    EXPECT_EQ(host.allOutput(), "nobody\r\n");
}

TEST(GaugeBuiltins, DriveTheProgressDialogAndReportCancel)
{
    TestHost host;
    // The two results are printed without a blank between them: TRUE for the gauge made, FALSE
    // because nobody has pressed Cancel yet.
    ASSERT_TRUE(runMain("  PRINT CreateGauge(\"Reading\", 50), UpdateGauge(25, \"half\"), ENDL;\n"));
    ASSERT_NE(host.ui.progress, nullptr);
    EXPECT_EQ(host.ui.progress->range, 50);
    EXPECT_EQ(host.ui.progress->value, 25);
    EXPECT_EQ(host.ui.progress->label, "half");
    EXPECT_TRUE(host.ui.progress->cancelVisible);
    EXPECT_EQ(host.allOutput(), "TRUEFALSE\r\n");

    // The gauge outlives the run that made it, so a press between two runs is seen by the next
    // UpdateGauge.
    host.ui.progress->pressCancel();
    ASSERT_TRUE(runMain("  PRINT UpdateGauge(30, 7), ENDL;\n"));
    EXPECT_EQ(host.ui.progress->value, 30);
    EXPECT_EQ(host.ui.progress->label, "half") << "a text that is no String leaves the label";
    // Only the second run's result is here; the text of the first run is gone from the pane.
    EXPECT_EQ(host.allOutput(), "TRUE\r\n");

    // A range that is no number falls back to 100, and the new gauge takes the place of the one
    // still open.
    ASSERT_TRUE(runMain("  PRINT CreateGauge(\"Again\", \"x\"), ENDL;\n"));
    EXPECT_EQ(host.ui.progress->range, 100);
    EXPECT_EQ(host.ui.progress->label, "Again");
    // The current gauge belongs to the process, so it is deleted here and does not reach the next
    // test.
    ASSERT_TRUE(runMain("  DeleteGauge();\n"));
    EXPECT_EQ(movalt::platform::currentGauge(), nullptr);
}

TEST(GaugeBuiltins, CreateGaugeGivesFalseWhenTheDialogCannotBeMade)
{
    TestHost host;
    // With no dialog made, CreateGauge gives FALSE without stopping the script, and DeleteGauge
    // must cope with having nothing to delete.
    host.ui.progressCreateFails = true;
    ASSERT_TRUE(runMain("  PRINT CreateGauge(\"Reading\", 10), ENDL;\n  DeleteGauge();\n"));
    EXPECT_EQ(host.allOutput(), "FALSE\r\n");
}

TEST(MouseBuiltins, MoveAndReadThePointerInWholePixels)
{
    TestHost host;
    ASSERT_TRUE(runMain("  PRINT SetMousePosition(10.7, -3.2), ENDL;\n  PRINT GetMousePosition(), ENDL;\n"));
    // Fractions are dropped towards zero: 10.7 gives 10 and -3.2 gives -3, not -4.
    EXPECT_EQ(host.ui.pointer, (ScreenPoint{10, -3}));
    EXPECT_EQ(host.allOutput(), "TRUE\r\n{10,-3}\r\n");

    // A String and a Bool are accepted as coordinates; FALSE comes only from the pointer that
    // cannot be moved.
    host.ui.pointerMovable = false;
    ASSERT_TRUE(runMain("  PRINT SetMousePosition(\"5\", TRUE), ENDL;\n"));
    EXPECT_EQ(host.allOutput(), "FALSE\r\n");
}

TEST(MouseBuiltins, GetMousePositionGivesTwoNumbersWhateverItsCallSiteKept)
{
    TestHost host;
    host.ui.pointer = {7, 8};
    XUserFunction node("GetMousePosition", builtins::GetMousePosition, 0, false);
    // Five elements are left in the node as if an earlier call at the same place had stored them.
    // A built-in that added to the kept array, or only overwrote its start, would not end with
    // two.
    auto kept = makeValue<CArray>();
    for (int i = 0; i < 5; ++i) kept->add(makeValue<CLong>(i));
    node.SetResult(kept);
    ASSERT_EQ(builtins::GetMousePosition(&node), 0);
    // The type is checked first because the static_cast below does not check it.
    ASSERT_EQ(node.Result()->TypeCode(), CType::ArrayCode);
    const auto& position = static_cast<const CArray&>(*node.Result());
    ASSERT_EQ(position.count(), 2);
    EXPECT_EQ(static_cast<const CLong*>(position.at(0))->value(), 7);
    EXPECT_EQ(static_cast<const CLong*>(position.at(1))->value(), 8);
}

TEST(MouseBuiltins, ShowMouseGivesTheDisplayCountAndHidesThePointerBelowZero)
{
    TestHost host;
    // The count travels in a Bool, which reads true whenever it is not 0.
    ASSERT_TRUE(runMain("  VAR c;\n  c := ShowMouse(FALSE);\n  PRINT c, \" \", TypeOf(c), \" \";\n"
                        "  PRINT ShowMouse(FALSE), \" \", ShowMouse(TRUE), \" \", ShowMouse(TRUE), ENDL;\n"));
    EXPECT_EQ(host.allOutput(), "TRUE Bool TRUE TRUE FALSE\r\n");
    // The count starts at 0 and goes -1, -2, -1, 0. The pointer is hidden on the step to -1 and
    // shown on the step back to 0; the steps between change the count only.
    EXPECT_EQ(host.ui.pointerVisibility, (std::vector<bool>{false, true}));
    // -1, -2, -1 and 0 so far: one more hide is -1 again, and the count goes back to where it was.
    EXPECT_EQ(movalt::platform::changePointerDisplayCount(false), -1);
    EXPECT_EQ(movalt::platform::changePointerDisplayCount(true), 0);
}

TEST(MouseBuiltins, SetCursorMapsCodesToShapesAndOthersToNoPointer)
{
    TestHost host;
    ASSERT_TRUE(runMain("  SetCursor(1);\n  SetCursor(14);\n  SetCursor(0);\n  SetCursor(15);\n"
                              "  SetCursor(-2);\n  SetCursor(2.9);\n  SetCursor(\"4\");\n  SetCursor(NIL);\n"
                              "  SetCursor(1.0E20);\n"));
    // One shape for each call, in order. 2.9 is cut to 2 and gives the arrow, the String 4 counts
    // as the number 4, and 1.0E20, too large for a 64-bit integer, gives no pointer as 0, 15, -2
    // and NIL do.
    EXPECT_EQ(host.ui.pointerShapes,
              (std::vector<PointerShape>{PointerShape::AppStarting, PointerShape::Wait, PointerShape::None,
                                         PointerShape::None, PointerShape::None, PointerShape::Arrow,
                                         PointerShape::IBeam, PointerShape::None, PointerShape::None}));
}
