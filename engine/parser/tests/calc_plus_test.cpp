#include "engine/parser/calc_plus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/debugger/debug_state.h"
#include "engine/debugger/mark_list.h"
#include "engine/functions/native_function.h"
#include "engine/lexer/source_path.h"
#include "engine/testing/script_runner.h"
#include "engine/testing/test_host.h"
#include "engine/tree/expression.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "platform/testing/temp_dir.h"

using movalt::engine::testing::TestHost;
using movalt::platform::testing::TempDir;
using movalt::values::makeValue;

namespace {

// Captures what the engine writes on standard output.
class StandardOutput {
public:
    StandardOutput() : previous_(std::cout.rdbuf(text_.rdbuf())) {}
    ~StandardOutput() { std::cout.rdbuf(previous_); }
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* previous_;
};

class Driver : public ::testing::Test {
protected:
    Driver()
    {
        movalt::engine::testing::registerTestNatives();
        _SetCurrentDebugState(0);
        Expression::Debug = 0;
    }
    std::string write(const std::string& source, const std::string& name = "main.kzs")
    {
        return dir.write(name, source).string();
    }

    TempDir dir;
    TestHost host;
    TErrorReport reports[4];
    int count = 0;
};

}  // namespace

TEST_F(Driver, StepsStopAtTheFirstFailure)
{
    CalcPlus syntax(write("PROCEDURE Main()\n  x := ;\nEND;\n").c_str());
    EXPECT_EQ(syntax.Run(reports, count, 4, nullptr), 1);
    EXPECT_EQ(count, 1) << "one error per line";
    EXPECT_EQ(reports[0].line, 2);
    EXPECT_STREQ(reports[0].message, "unknown symbol x");
    EXPECT_EQ(std::filesystem::path(reports[0].file).filename(), "main.kzs");
    EXPECT_EQ(reports[0].flag, 0);

    count = 0;
    CalcPlus noMain(write("VAR x;\n").c_str());
    EXPECT_EQ(noMain.Compile(reports, count, 4), 0);
    EXPECT_EQ(noMain.Link(reports, count, 4), 1);
    EXPECT_EQ(count, 0) << "a missing start symbol is shown, not recorded";
    ASSERT_EQ(host.ui.boxes.size(), 1u);
    EXPECT_EQ(host.ui.boxes[0].text.substr(0, 45), "Linker error : Start symbol is not defined: M");

    CalcPlus clean(write("PROCEDURE Main()\nEND;\n").c_str());
    EXPECT_EQ(clean.Make(reports, count, 4, nullptr), 0);
    EXPECT_EQ(clean.Exec(reports, count, 4, nullptr), 0);
}

TEST_F(Driver, ErrorRecordsCountBeyondTheCapacityAndCutLongMessages)
{
    std::string source = "PROCEDURE Main()\n";
    for (int i = 0; i < 6; ++i) {
        const std::string name = std::string(63, 'n') + std::to_string(i);
        source += "  VAR " + name + ", " + name + ";\n";
    }
    source += "END;\n";
    CalcPlus parser(write(source).c_str());
    EXPECT_EQ(parser.Compile(reports, count, 4), 1);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(std::string(reports[3].message).size(), 79u);
    EXPECT_EQ(reports[3].line, 5);
}

TEST_F(Driver, WithoutRecordsErrorsGoToStandardOutput)
{
    const std::string path = write("PROCEDURE Main()\n  $;\nEND;\n");
    StandardOutput out;
    CalcPlus parser(path.c_str());
    EXPECT_EQ(parser.Compile(nullptr, count, 0), 1);
    EXPECT_EQ(out.text(), path + "\t2: syntax error\n");
}

TEST_F(Driver, RunTimeErrorIsReportedOnStandardOutputAfterItsBox)
{
    StandardOutput out;
    CalcPlus parser(write("PROCEDURE Main()\n  VAR a;\n  a := 1 + \"x\";\nEND;\n").c_str());
    EXPECT_EQ(parser.Run(reports, count, 4, nullptr), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(host.ui.boxes.size(), 1u);
    EXPECT_EQ(out.text(), "Error in expression: 1+'x'\n");
}

TEST_F(Driver, ExecDeletesTheNamedFileAlsoWhenEvaluationFails)
{
    const std::string temporary = dir.write("unpacked.vmp", "source").string();
    CalcPlus parser(write("PROCEDURE Main()\n  TestSilent();\nEND;\n").c_str());
    EXPECT_EQ(parser.Run(reports, count, 4, temporary.c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(Driver, CallRunsScriptFunctionsFromNativeCode)
{
    CalcPlus parser(write("FUNCTION Add(a, b)\n  a := a + b;\n  RETURN a;\nEND;\n"
                          "FUNCTION Fails()\n  RETURN 1 + NIL;\nEND;\n"
                          "PROCEDURE Main()\nEND;\n")
                        .c_str());
    ASSERT_EQ(parser.Run(reports, count, 4, nullptr), 0);
    auto two = makeValue<CLong>(2);
    auto three = makeValue<CLong>(3);
    CType* const values[] = {two.get(), three.get()};
    const CType* sum = parser.Call("add", 2, values);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(static_cast<const CLong*>(sum)->value(), 5);
    EXPECT_EQ(two->value(), 2) << "the function works on copies";

    EXPECT_EQ(parser.Call("TypeOf", 0), nullptr);
    CType* const tooMany[] = {two.get(), three.get(), two.get()};
    EXPECT_EQ(parser.Call("add", 3, tooMany), nullptr);
    EXPECT_EQ(parser.Call("Fails", 0), nullptr);
    ASSERT_EQ(host.ui.boxes.size(), 4u);
    EXPECT_EQ(host.ui.boxes[0].text.substr(0, 23), "undefined symbol TypeOf");
    EXPECT_EQ(host.ui.boxes[1].text.substr(0, 23), "linker error, symbol ad");
    EXPECT_EQ(host.ui.boxes[3].text.substr(0, 31), "interpreter errror, symbol Fail");

    host.ui.boxes.clear();
    parser.Call("Fails", -1);
    EXPECT_EQ(host.ui.boxes.size(), 1u) << "only the error itself: the call ignores its failure";
}

TEST_F(Driver, CallBackReachesTheCurrentParserOnly)
{
    CalcPlus clean(write("VAR calls := 0;\nPROCEDURE Tick()\n  calls := calls + 1;\nEND;\n"
                         "FUNCTION Count()\n  RETURN calls;\nEND;\nPROCEDURE Main()\nEND;\n")
                       .c_str());
    ASSERT_EQ(clean.Run(reports, count, 4, nullptr), 0);
    CallBack("tick");
    SetParser(&clean);
    CallBack("tick");
    CallBack("TICK");
    SetParser(nullptr);
    CallBack("tick");
    const CType* calls = clean.Call("Count");
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(static_cast<const CLong*>(calls)->value(), 2);
}

TEST_F(Driver, FunctionListNamesEveryScriptFunctionWithItsPlace)
{
    _InitFuncList();
    const std::string path = write("FUNCTION one()\n  RETURN 1;\nEND;\n\nPROCEDURE Main()\nEND;\n");
    CalcPlus parser(path.c_str());
    parser.Compile(reports, count, 4);
    TMarkList* functions = _GetFuncList();
    ASSERT_EQ(functions->GetCount(), 2);
    char name[80];
    char file[300];
    EXPECT_EQ(functions->GetItemInfo(name, file, sizeof file, 1), 5);
    EXPECT_STREQ(name, "Main");
    EXPECT_STREQ(file, movalt::lexer::canonicalSourcePath(path));
    _DeleteFuncList();
}

TEST_F(Driver, PrintsTheProgram)
{
    CalcPlus parser(write("VAR g := 1;\nFUNCTION f(a, b)\n  IF a < b THEN RETURN a * (b + 1); END;\n  RETURN -a;\n"
                          "END;\nPROCEDURE Main()\n  PRINT f(1, 2), 'x', ENDL;\nEND;\n")
                        .c_str());
    ASSERT_EQ(parser.Compile(reports, count, 4), 0);
    std::ostringstream text;
    parser.print(text);
    EXPECT_EQ(text.str(),
              "BEGIN\r\n  VAR g;\r\n  VAR g;\r\nEND"
              "FUNCTION f(a,b)\r\nBEGIN\r\n  IF VAR a<VAR b THEN\r\n    BEGIN\r\n      RETURN line = 3 :  VAR a*(VAR b+1);\r\n"
              "    END;\r\n  END;\r\n  RETURN line = 4 :  -VAR a;\r\nEND;\r\n\r\n"
              "PROCEDURE Main()\r\nBEGIN\r\n  PRINT f(1,2),'x',ENDL;\r\nEND;\r\n\r\n");
}
