// Sources that are not scripts give compile errors with file and line: never a crash, a hang or a
// huge allocation.
#include <gtest/gtest.h>

#include <random>

#include "engine/debugger/debug_state.h"
#include "engine/parser/calc_plus.h"
#include "engine/testing/test_host.h"
#include "engine/tree/expression.h"
#include "platform/testing/temp_dir.h"

using movalt::engine::testing::TestHost;
using movalt::platform::testing::TempDir;

namespace {

class BadInput : public ::testing::Test {
protected:
    BadInput()
    {
        _SetCurrentDebugState(0);
        Expression::Debug = 0;
    }
    // The errors of compiling the text, as "line: message".
    std::vector<std::string> compile(const std::string& text)
    {
        const std::string path = dir.write("bad.kzs", text).string();
        CalcPlus parser(path.c_str());
        std::vector<TErrorReport> reports(300);
        int count = 0;
        parser.Compile(reports.data(), count, 300);
        std::vector<std::string> errors;
        for (int i = 0; i < count && i < 300; ++i) {
            EXPECT_EQ(std::string(reports[i].file), path);
            errors.push_back(std::to_string(reports[i].line) + ": " + reports[i].message);
        }
        return errors;
    }

    TempDir dir;
    TestHost host;
};

}  // namespace

TEST_F(BadInput, FiveMegabyteLine)
{
    const auto errors = compile("PROCEDURE Main()\n  VAR x;\n  x := " + std::string(5 * 1024 * 1024, '1') + ";\nEND;\n");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "3: syntax error");

    std::string sum = "PROCEDURE Main()\n  VAR x;\n  x := 1";
    for (int i = 0; i < 20000; ++i) sum += "+x";
    EXPECT_EQ(compile(sum + ";\nEND;\n").at(0), "3: expression too deeply nested");
}

TEST_F(BadInput, BinaryFile)
{
    std::mt19937 random(7);
    std::string bytes(64 * 1024, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    EXPECT_FALSE(compile(bytes).empty());
    EXPECT_FALSE(compile(std::string(1000, '\0')).empty()) << "NUL bytes are no text";
}

TEST_F(BadInput, SourceThatCannotBeRead)
{
    CalcPlus missing((dir / "absent.kzs").c_str());
    TErrorReport report;
    int count = 0;
    EXPECT_EQ(missing.Compile(&report, count, 1), 1);
    EXPECT_EQ(std::string(report.message).substr(0, 19), "Cannot open file : ");

    count = 0;
    CalcPlus folder(dir.path().c_str());
    EXPECT_EQ(folder.Compile(&report, count, 1), 1) << "a folder is no source file";
}

TEST_F(BadInput, EveryNestingAndEveryOpening)
{
    EXPECT_EQ(compile("PROCEDURE Main()\n" + std::string(200, '(')).at(0), "2: yacc stack overflow");
    EXPECT_FALSE(compile(std::string(500, '{')).empty());
    EXPECT_FALSE(compile("PROCEDURE Main()\n  IF TRUE THEN\n  WHILE TRUE DO\n  BEGIN\n").empty());
    EXPECT_FALSE(compile("#define F(a) F(a\nF(").empty());
    EXPECT_FALSE(compile("\"").empty());
    EXPECT_FALSE(compile("/*").empty());
}
