/*
 * Feeds sample tool output to parseCompilerOutput() and checks which lines become messages and
 * with what file, line, kind and text. The second test covers what is dropped: context lines,
 * notes and messages past the limit.
 */
#include "ide/toolchain/compiler_messages.h"

#include <gtest/gtest.h>

namespace movalt::ide {
namespace {

using Kind = CompilerMessage::Kind;

TEST(CompilerMessagesTest, ReadsTheLinesOfCompilerAndLinker)
{
    struct Case {
        const char* line;
        CompilerMessage expected;
    };
    // Relative names are joined to the folder given to the parser and normalized, so
    // "include/../util.h" in /work/mod becomes /work/mod/util.h. A missing line number gives 0,
    // and an undefined reference counts as an error although its line lacks that word.
    const Case cases[] = {
        {"/src/force.cpp:12:5: error: 'x' was not declared in this scope",
         {"/src/force.cpp", 12, Kind::Error, "'x' was not declared in this scope"}},
        {"force.cpp:7:1: warning: unused variable 'y' [-Wunused-variable]",
         {"/work/mod/force.cpp", 7, Kind::Warning, "unused variable 'y' [-Wunused-variable]"}},
        {"include/../util.h:3: fatal error: missing.h: No such file or directory",
         {"/work/mod/util.h", 3, Kind::Fatal, "missing.h: No such file or directory"}},
        // A message about the run names the program in the file's place, and no file.
        {"g++: fatal error: no input files", {"", 0, Kind::Fatal, "no input files"}},
        {"collect2: error: ld returned 1 exit status", {"", 0, Kind::Error, "ld returned 1 exit status"}},
        {"force.cpp:(.text+0x1a): undefined reference to `g()'",
         {"/work/mod/force.cpp", 0, Kind::Error, "undefined reference to `g()'"}},
        // Colons inside the text stay in the text.
        {"a.cpp:1:2: error: expected ';' before ':' token\r",
         {"/work/mod/a.cpp", 1, Kind::Error, "expected ';' before ':' token"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto messages = parseCompilerOutput(c.line, "/work/mod");
        // Asserted, because the next line reads the first message and would fail on an empty list.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.expected);
    }
}

TEST(CompilerMessagesTest, LeavesOutContextAndNotesAndKeepsAtMostTheLimit)
{
    // An include trail, a function heading, a note and a quoted source line with its marker: none
    // is a message of its own.
    const std::string context = "In file included from force.cpp:2:\n"
                                "force.cpp: In function 'int f()':\n"
                                "force.cpp:4:3: note: declared here\n"
                                "    4 |   int x = ;\n"
                                "      |           ^\n";
    EXPECT_TRUE(parseCompilerOutput(context, "/m").empty());

    std::string flood;
    for (int i = 1; i <= 300; ++i)
        flood += "f.cpp:" + std::to_string(i) + ":1: warning: w\n";
    const auto messages = parseCompilerOutput(flood, "/m");
    ASSERT_EQ(messages.size(), maximumCompilerMessages);
    EXPECT_EQ(messages.back().line, 256);
    EXPECT_EQ(errorCount(messages), 0u);
}

}  // namespace
}  // namespace movalt::ide
