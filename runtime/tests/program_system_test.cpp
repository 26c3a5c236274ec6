// What the script table cannot show of the program and system built-ins: texts that change with the
// clock, and programs started without a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "runtime/builtins/program_system/program_start.h"
#include "runtime/tests/vantor_process.h"

using movalt::platform::testing::TempDir;
using movalt::runtime::builtins::splitCommandLine;
using movalt::runtime::builtins::startProgram;
namespace rt = movalt::runtime::testing;
namespace fs = std::filesystem;

// Only blanks, tabs and double quotes have a meaning to the splitter; dollar signs, bars,
// backquotes and backslashes are ordinary characters.
TEST(CommandLine, SplitsAtBlanksOutsideDoubleQuotes)
{
    using Words = std::vector<std::string>;
    struct Case {
        const char* line;
        Words words;
    };
    // A quoted part joins the characters next to it, so a"b c"d is the one word ab cd. An empty
    // pair of quotes still makes an empty word, and an open quote runs to the end of the line.
    for (const Case& c : {Case{"", {}}, Case{"  \t ", {}}, Case{"ls -l", {"ls", "-l"}},
                          Case{"  touch  a\tb  ", {"touch", "a", "b"}},
                          Case{"cp \"my trial.c3d\" out", {"cp", "my trial.c3d", "out"}},
                          Case{"x \"\"", {"x", ""}}, Case{"a\"b c\"d", {"ab cd"}},
                          Case{"echo $(rm -rf x);|`y` C:\\data", {"echo", "$(rm", "-rf", "x);|`y`", "C:\\data"}},
                          Case{"open \"unterminated quote", {"open", "unterminated quote"}}})
        EXPECT_EQ(splitCommandLine(c.line), c.words) << c.line;
}

TEST(CommandLine, StartsProgramsWithoutAShellAndSaysWhenItCannot)
{
    // No words means no program to start, which has to give false just as an unknown name does.
    EXPECT_FALSE(startProgram({}));
    EXPECT_FALSE(startProgram({"movalt-no-such-program"}));
    TempDir dir;
    // A shell would take this file name apart and create a file called injected; without one it is
    // just a name.
    const fs::path made = dir / "$(touch injected); echo";
    ASSERT_TRUE(startProgram(splitCommandLine("touch \"" + made.string() + "\"")));
    // startProgram does not wait for the program to finish, so the file is awaited in steps of 1
    // ms, up to 2000 of them.
    for (int i = 0; i < 2000 && !fs::exists(made); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(fs::exists(made)) << "the name reached the program as it was written";
    // The name is looked for in the current folder and in the temporary one, since either could be
    // where a shell had run.
    EXPECT_FALSE(fs::exists("injected"));
    EXPECT_FALSE(fs::exists(dir / "injected"));
}

TEST(ClockBuiltIns, GiveTheDateAndTimeInTheirTextForm)
{
    rt::IsolatedHome home;
    TempDir dir;
    const fs::path script = dir.write("now.kzs", "PROCEDURE Main()\n  PRINT GetDateTime(), ENDL;\n  PRINT GetTickCount() > 0, ENDL;\nEND;\n");
    const rt::ProgramRun run = rt::runProgram(rt::vantorProgram(), {{"--console", script.string()}, {}, home.environment()});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    // The form is that of Mon Jan  5 09:07:03 2024: a day below 10 is padded with a blank, which
    // the class before the digit allows.
    EXPECT_TRUE(std::regex_match(run.output, std::regex(R"([A-Z][a-z]{2} [A-Z][a-z]{2} [ 1-3]\d \d\d:\d\d:\d\d \d{4}\nTRUE\n)")))
        << run.output;
}
