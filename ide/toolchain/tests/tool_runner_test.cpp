/*
 * Runs small shell scripts through ToolRun and checks what comes back: arguments, merged output,
 * the output limit and the status and failure text of each kind of ending. Most tests use the
 * fixture's run(), which blocks until the end; the stop test drives a ToolRun itself, because it
 * has to act while the tool is still running.
 */
#include "ide/toolchain/tool_runner.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include "ide/toolchain/tests/fake_tools.h"
#include "ide/toolchain/tests/run_to_end.h"
#include "platform/testing/scripted_ui.h"

namespace movalt::ide {
namespace {

using platform::testing::TempDir;
using testing::writeTool;

class ToolRunnerTest : public ::testing::Test {
protected:
    // Writes body as a script named "tool" and runs it with the temporary folder as its working
    // folder. shown_ is cleared first, so it holds only the pieces passed to onOutput during this
    // run.
    ToolOutcome run(const std::string& body, std::vector<std::string> arguments = {}, ToolLimits limits = {})
    {
        const auto tool = writeTool(dir_, "tool", body);
        shown_.clear();
        return testing::runToEnd({tool.string(), std::move(arguments), dir_.path()}, limits,
                                 [this](std::string_view piece) { shown_ += piece; });
    }

    platform::testing::ScriptedUi ui_;
    TempDir dir_;
    std::string shown_;
};

TEST_F(ToolRunnerTest, ArgumentsReachTheToolWordForWordWithoutAShell)
{
    // Words a shell would split, unquote or execute. If one were executed, touch would leave a
    // file "injected" in the working folder, which the last check looks for.
    const std::vector<std::string> words{"a b", "\"quoted\"", "; touch injected", "$(touch injected)", "-o"};
    const auto outcome = run(R"(for word in "$@"; do echo "[$word]"; done)", words);
    EXPECT_TRUE(outcome.succeeded()) << outcome.failure;
    EXPECT_EQ(outcome.output, "[a b]\n[\"quoted\"]\n[; touch injected]\n[$(touch injected)]\n[-o]\n");
    EXPECT_EQ(shown_, outcome.output);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "injected"));
}

TEST_F(ToolRunnerTest, ReadsOutputWhileTheToolRunsAndKeepsBothStreamsInOrder)
{
    // Far more than a pipe holds, on both streams: a runner that waits before reading never ends.
    const auto outcome = run("echo first; head -c 3000000 /dev/zero | tr '\\0' x; echo; echo second >&2");
    ASSERT_TRUE(outcome.succeeded()) << outcome.failure;
    // "first" and its newline are 6 bytes, then 3000000 times x, 1 newline from the bare echo and
    // 7 bytes for "second": 3000014 in all, below the default limit of 4194304, so nothing is cut.
    EXPECT_EQ(outcome.output.size(), 6u + 3000000u + 1u + 7u);
    EXPECT_EQ(outcome.output.substr(0, 6), "first\n");
    EXPECT_EQ(outcome.output.substr(outcome.output.size() - 7), "second\n");
    EXPECT_FALSE(outcome.outputCut);
}

TEST_F(ToolRunnerTest, AFloodIsCutButDrainedToTheEnd)
{
    ToolLimits limits;
    limits.maximumOutput = 1000;
    const auto outcome = run("yes flood | head -c 5000000; echo done >&2; exit 0", {}, limits);
    // Exit code 0 after about 5 MB shows that reading went on past the limit; otherwise the script
    // would block on a full pipe.
    EXPECT_TRUE(outcome.succeeded()) << outcome.failure;
    EXPECT_TRUE(outcome.outputCut);
    EXPECT_EQ(outcome.output.size(), 1000u);
    // The note about the cut goes to onOutput only; the outcome's output stays at exactly 1000
    // bytes.
    EXPECT_NE(shown_.find("[output cut after 1000 bytes]"), std::string::npos);
}

TEST_F(ToolRunnerTest, FailuresAreReportedWithTheToolsName)
{
    struct Case {
        const char* body;
        ToolOutcome::Status status;
        const char* failure;
    };
    // The second script sends itself a signal, which ends it without an exit code and so counts as
    // a crash.
    const Case cases[] = {
        {"echo partial; exit 3", ToolOutcome::Status::Finished, "ended with exit code 3."},
        {"kill -SEGV $$", ToolOutcome::Status::Crashed, "crashed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto outcome = run(c.body);
        EXPECT_FALSE(outcome.succeeded());
        EXPECT_EQ(outcome.status, c.status);
        // The failure quotes the program's whole path, so the search starts at its last part, the
        // name "tool" and the closing quote.
        EXPECT_NE(outcome.failure.find("tool\" " + std::string(c.failure)), std::string::npos) << outcome.failure;
    }
}

TEST_F(ToolRunnerTest, AToolThatHangsIsStoppedAtItsTimeWithTheOutputSoFar)
{
    ToolLimits limits;
    limits.timeout = std::chrono::milliseconds(400);
    QElapsedTimer clock;
    clock.start();
    // exec puts sleep in the shell's place. Without it the kill would end only the shell and leave
    // sleep running.
    const auto outcome = run("echo started; exec sleep 30", {}, limits);
    // Well above the 400 ms limit and well below the 30 seconds of sleep, so only a real kill
    // passes.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(outcome.status, ToolOutcome::Status::TimedOut);
    EXPECT_EQ(outcome.output, "started\n");
    EXPECT_NE(outcome.failure.find("did not finish within 0.4 seconds and was stopped."), std::string::npos)
        << outcome.failure;
}

TEST_F(ToolRunnerTest, TheEventLoopTurnsWhileAToolRunsAndStopEndsIt)
{
    toolkit::testing::qtApplication();
    const auto tool = writeTool(dir_, "tool", "echo started; exec sleep 30");
    std::string shown;
    ToolRun run({tool.string(), {}, dir_.path()}, {}, [&shown](std::string_view piece) { shown += piece; });
    QSignalSpy ended(&run, &ToolRun::finished);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // The stop comes from the loop, as the user's Stop would, once the tool has spoken.
        if (++ticks >= 3 && !shown.empty()) run.stop();
    });
    ticker.start(20);
    QElapsedTimer clock;
    clock.start();
    run.start();
    // The run counts as running once start() returns, while finished can arrive only when the
    // event loop turns in the wait below.
    EXPECT_TRUE(run.isRunning());
    EXPECT_EQ(ended.count(), 0) << "never from inside start()";
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_GE(ticks, 3);
    EXPECT_FALSE(run.isRunning());
    EXPECT_EQ(run.outcome().status, ToolOutcome::Status::Stopped);
    EXPECT_EQ(run.outcome().output, "started\n");
    EXPECT_NE(run.outcome().failure.find("was stopped by the user."), std::string::npos) << run.outcome().failure;
}

TEST_F(ToolRunnerTest, AMissingToolIsNotStarted)
{
    const auto outcome = testing::runToEnd({(dir_ / "no-such-compiler").string(), {}, dir_.path()}, {}, {});
    EXPECT_EQ(outcome.status, ToolOutcome::Status::NotStarted);
    // Only the beginning is compared, because the system's own error text follows it.
    EXPECT_EQ(outcome.failure.rfind("Unable to run process \"" + (dir_ / "no-such-compiler").string() + "\"", 0), 0u)
        << outcome.failure;
}

TEST(CommandLineTextTest, QuotesOnlyWordsThatNeedIt)
{
    // A blank or a quote brings quotes around the word, inner quotes get a backslash, and the
    // empty word shows as a pair of quotes so that it does not vanish from the line.
    EXPECT_EQ(commandLineText({"/usr/bin/g++", {"-c", "my file.cpp", "say \"hi\"", ""}, {}}),
              "/usr/bin/g++ -c \"my file.cpp\" \"say \\\"hi\\\"\" \"\"");
}

}  // namespace
}  // namespace movalt::ide
