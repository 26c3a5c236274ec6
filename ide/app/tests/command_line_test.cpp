/*
 * Checks how planCommandLine turns the words of a command line into ordered steps, with one table
 * row for each situation. A single parameterised test runs the rows and compares the kind and name
 * of each step, and then whether the line counts as acted on. A new rule for the command line
 * needs a new row, not a new test.
 */
#include "ide/app/command_line.h"

#include <gtest/gtest.h>

namespace movalt::ide {
namespace {

using Kind = CommandLineStep::Kind;

// One row: the words and whether they were forwarded go in, steps and actedOn are expected back;
// what labels a failure.
struct LineCase {
    const char* what;
    std::vector<std::string> words;
    bool forwarded;
    std::vector<CommandLineStep> steps;
    bool actedOn;
};

class CommandLinePlanTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLinePlanTest, StepsFollowTheWords)
{
    const LineCase& line = GetParam();
    const CommandLinePlan plan = planCommandLine(line.words, line.forwarded);
    // Fatal on purpose: the loop indexes both lists by the plan's size.
    ASSERT_EQ(plan.steps.size(), line.steps.size()) << line.what;
    for (size_t index = 0; index < plan.steps.size(); ++index) {
        EXPECT_EQ(plan.steps[index].kind, line.steps[index].kind) << line.what << " step " << index;
        EXPECT_EQ(plan.steps[index].name, line.steps[index].name) << line.what << " step " << index;
    }
    EXPECT_EQ(plan.actedOn, line.actedOn) << line.what;
}

// The rows also fix what is dropped: a second script, unknown options, and -x and -n on a
// forwarded line. Tests are named by index, because the descriptions hold spaces and punctuation
// that a test name may not have.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLinePlanTest,
    ::testing::Values(
        LineCase{"nothing", {}, false, {}, false},
        LineCase{"only the first script opens", {"a.kzs", "b.kzs"}, false, {{Kind::OpenDocument, "a.kzs"}}, true},
        LineCase{"every project loads, in turn",
                 {"p1.kzp", "a.kzs", "P2.KZP"},
                 false,
                 {{Kind::LoadProject, "p1.kzp"}, {Kind::OpenDocument, "a.kzs"}, {Kind::LoadProject, "P2.KZP"}},
                 true},
        LineCase{"-r alone is acted on, so pavok.ini is not loaded as the project", {"-r"}, false, {{Kind::NoRun, {}}}, true},
        LineCase{"-x before the name", {"-x", "a.kzs"}, false, {{Kind::AutoRun, {}}, {Kind::OpenDocument, "a.kzs"}}, true},
        LineCase{"-n", {"-n"}, false, {{Kind::NewScript, {}}}, true},
        LineCase{"options are case-sensitive; unknown ones are ignored", {"-R", "-q"}, false, {}, false},
        LineCase{"quotes around a name go", {"\"/data/walk trial.kzs\""}, false, {{Kind::OpenDocument, "/data/walk trial.kzs"}}, true},
        LineCase{"a forwarded line cannot make a script run",
                 {"-x", "/data/a.kzs", "-n", "/data/b.kzs"},
                 true,
                 {{Kind::OpenDocument, "/data/a.kzs"}},
                 true}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace movalt::ide
