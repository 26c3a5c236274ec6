/*
 * Runs real builds in a temporary folder with shell scripts in place of the GNU tools, so the
 * tests decide what a tool prints and how it exits. The scripts write each call to a log; the
 * tests compare that log, the message text and the report to see which steps ran and how the build
 * ended. Other tests only inspect the commands made for given settings, the response file's
 * quoting, or the include scan. A test changes the fixture's settings or compiler first and then
 * calls context(), which looks the tools up again.
 */
#include "ide/toolchain/cpp_build.h"
#include "ide/toolchain/tests/run_to_end.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>

#include "ide/toolchain/build_commands.h"
#include "ide/toolchain/include_scan.h"
#include "ide/toolchain/tests/fake_tools.h"
#include "platform/testing/scripted_ui.h"

namespace movalt::ide {
namespace {

using platform::testing::readFile;
using platform::testing::TempDir;
using testing::writeTool;

// A tool root whose tools are scripts: the compiler and linker log their arguments (those of a
// response file named after '@' in their place) and create the file named after -o, then do what
// the test adds.
class CppBuildTest : public ::testing::Test {
protected:
    // Target 1 is a plain program, whose output has the document's name without an extension. The
    // showMessage callback appends to the fixture, so shown_ gathers the text of all builds in a
    // test until it is cleared.
    void SetUp() override
    {
        setCompiler("");
        writeTool(dir_, "root/bin/ar", "exit 0");
        writeTool(dir_, "root/bin/make", "exit 0");
        context_.settings.toolRoot = (dir_ / "root").string();
        context_.settings.target = 1;
        context_.showMessage = [this](std::string_view text) { shown_ += text; };
        source_ = dir_.write("work/main.cpp", "int main() {}\n");
    }

    // The script first replaces an "@file" argument by the words of that file, so the log shows a
    // link's real arguments. It then logs the call as one line, finds the word after -o and
    // creates that file empty. The given body runs last and thus decides the output and the exit
    // code; an empty body means success.
    void setCompiler(const std::string& body)
    {
        const std::string log = (dir_ / "calls.log").string();
        writeTool(dir_, "root/bin/g++",
                  "case \"$1\" in @*) eval \"set -- $(tr '\\n' ' ' < \"${1#@}\")\";; esac\n"
                  "echo \"$*\" >> '" + log + "'\n"
                  "out=; prev=; for a in \"$@\"; do [ \"$prev\" = -o ] && out=$a; prev=$a; done\n"
                  ": > \"$out\"\n" + body);
    }

    CppBuildContext context()
    {
        // Looked up anew for each call, so that a tool a test has removed is seen as missing.
        context_.tools = findGnuTools(context_.settings);
        return context_;
    }

    std::string calls() const { return readFile(dir_ / "calls.log"); }

    platform::testing::ScriptedUi ui_;
    TempDir dir_;
    CppBuildContext context_;
    std::filesystem::path source_;
    std::string shown_;
};

TEST_F(CppBuildTest, BuildsAProgramAndRecompilesOnlyChangedSources)
{
    const auto report = testing::buildProjectToEnd(source_, {}, context());
    ASSERT_TRUE(report.succeeded) << report.failure << shown_;
    EXPECT_EQ(report.output, dir_ / "work" / "main");
    EXPECT_NE(shown_.find("Creating : " + (dir_ / "work" / "main").string() + "\n*** Success\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "work" / "main.o"));

    // The log starts over, so that it holds the calls of the second build alone.
    std::filesystem::remove(dir_ / "calls.log");
    // The source is dated five seconds before its object, because equal times would count as
    // changed and bring a compile.
    std::filesystem::last_write_time(source_, std::filesystem::last_write_time(dir_ / "work" / "main.o") - std::chrono::seconds(5));
    ASSERT_TRUE(testing::buildProjectToEnd(source_, {}, context()).succeeded);
    // The link only: the object is newer than its source.
    EXPECT_EQ(calls().rfind("-o ", 0), 0u) << calls();
    // The only line break is the last character, so exactly one call was logged. The line above
    // has shown that it begins with "-o ", as a link does; a compile begins with "-c ".
    EXPECT_EQ(calls().find('\n'), calls().size() - 1) << calls();
    EXPECT_NE(calls().find("-o " + (dir_ / "work" / "main").string()), std::string::npos);
}

TEST_F(CppBuildTest, ErrorsInTheSourcesEndTheBuildBeforeTheLink)
{
    setCompiler("echo \"main.cpp:3:7: error: expected ';'\"; echo 'main.cpp:1:1: warning: w'; exit 1");
    const auto report = testing::buildProjectToEnd(source_, {}, context());
    EXPECT_FALSE(report.succeeded);
    // Errors in the source are the compiler's answer and not a failure to run it, so they show up
    // in messages only.
    EXPECT_TRUE(report.failure.empty());
    ASSERT_EQ(report.messages.size(), 2u);
    // The compiler printed a bare "main.cpp"; the report has the full path, resolved against the
    // folder the tool ran in.
    EXPECT_EQ(report.messages[0].file, source_.string());
    EXPECT_EQ(report.messages[0].line, 3);
    EXPECT_EQ(report.messages[1].kind, CompilerMessage::Kind::Warning);
    // The compile alone: no link after it.
    EXPECT_EQ(calls().rfind("-c ", 0), 0u) << calls();
    EXPECT_EQ(calls().find('\n'), calls().size() - 1) << calls();
}

TEST_F(CppBuildTest, TheFirstSourceWithErrorsEndsTheBuild)
{
    const auto second = dir_.write("work/second.cpp", "int f() { return 1; }\n");
    const auto third = dir_.write("work/third.cpp", "int g() { return 2; }\n");
    // Only the call that mentions second.cpp fails. main.cpp comes before it and compiles, and
    // third.cpp would be next in the queue.
    setCompiler("case \"$*\" in *second.cpp*) echo \"second.cpp:1:1: error: bad\"; exit 1;; esac");
    const auto report = testing::buildProjectToEnd(source_, {second.string(), third.string()}, context());
    EXPECT_FALSE(report.succeeded);
    EXPECT_TRUE(report.failure.empty()) << report.failure;
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].file, second.string());
    // main.cpp and second.cpp were compiled; third.cpp and the link never ran.
    const std::string log = calls();
    EXPECT_NE(log.find("main.cpp"), std::string::npos) << log;
    EXPECT_EQ(log.find("third.cpp"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    // The response file is written by the link step alone, so its absence shows that the link was
    // not even prepared.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "work" / "lk.rsp"));
}

TEST_F(CppBuildTest, TheLinkReadsItsArgumentsFromTheResponseFile)
{
    // Spaces and quotes in the name test the quoting: without it the linker would read several
    // words in place of one.
    const auto odd = dir_.write("work/say \"hi\" there.cpp", "int h() { return 3; }\n");
    {
        SCOPED_TRACE("beside the document");
        const auto report = testing::buildProjectToEnd(source_, {odd.string()}, context());
        ASSERT_TRUE(report.succeeded) << report.failure << shown_;
        const auto response = dir_ / "work" / "lk.rsp";
        ASSERT_TRUE(std::filesystem::exists(response));
        EXPECT_NE(shown_.find("g++ @lk.rsp\n"), std::string::npos) << shown_;
        // What the linker read back is every word of the link, the odd name whole.
        const std::string link = calls().substr(calls().rfind('\n', calls().size() - 2) + 1);
        // The script has put the file's words in place of "@lk.rsp", so this checks what the tool
        // receives after reading the file.
        EXPECT_NE(link.find("-o " + (dir_ / "work" / "main").string()), std::string::npos) << link;
        EXPECT_NE(link.find((dir_ / "work" / "say \"hi\" there.o").string()), std::string::npos) << link;
        // The first five characters are the quoted -o and its line break, as each argument has a
        // line of its own.
        EXPECT_EQ(readFile(response).substr(0, 5), "\"-o\"\n");
    }
    {
        SCOPED_TRACE("in the intermediate folder, never through a link");
        context_.settings.intermediateFolder = (dir_ / "tmp").string();
        ASSERT_TRUE(testing::buildProjectToEnd(source_, {}, context()).succeeded) << shown_;
        EXPECT_TRUE(std::filesystem::exists(dir_ / "tmp" / "lk.rsp"));
        // The file the link points to has known content, so any write through the link would show.
        const auto elsewhere = dir_.write("elsewhere.txt", "keep");
        std::filesystem::remove(dir_ / "tmp" / "lk.rsp");
        std::filesystem::create_symlink(elsewhere, dir_ / "tmp" / "lk.rsp");
        const auto report = testing::buildProjectToEnd(source_, {}, context());
        EXPECT_FALSE(report.succeeded);
        EXPECT_NE(report.failure.find("is a symbolic link"), std::string::npos) << report.failure;
        // The refusal must come before the write; a failure reported afterwards would leave this
        // file changed.
        EXPECT_EQ(readFile(elsewhere), "keep");

        // Nor does the linker write its map through a link planted in its place.
        std::filesystem::remove(dir_ / "tmp" / "lk.rsp");
        // The response file's link is gone by now, so the map is the only link left and must be
        // the one that the failure names.
        std::filesystem::create_symlink(elsewhere, dir_ / "tmp" / "lk.map");
        // The log already holds earlier links with a map option, so the search below starts where
        // this build's calls begin.
        const size_t before = calls().size();
        const auto linkAtMap = testing::buildProjectToEnd(source_, {}, context());
        EXPECT_FALSE(linkAtMap.succeeded);
        EXPECT_NE(linkAtMap.failure.find((dir_ / "tmp" / "lk.map").string() + " is a symbolic link"), std::string::npos)
            << linkAtMap.failure;
        EXPECT_EQ(calls().find("-Wl,-Map", before), std::string::npos) << "the linker never ran: " << calls();
        EXPECT_EQ(readFile(elsewhere), "keep");
    }
}

TEST_F(CppBuildTest, ACompilerThatFailsSilentlyOrOnlyWarnsIsJudgedByItsExitCode)
{
    // No output and exit code 1: takeOutcome() adds one error of its own, so that the list is not
    // empty after a failed compile.
    setCompiler("exit 1");
    auto report = testing::compileToEnd(source_, context());
    EXPECT_FALSE(report.succeeded);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].kind, CompilerMessage::Kind::Error);
    EXPECT_NE(report.messages[0].text.find("ended with exit code 1."), std::string::npos);
    EXPECT_EQ(shown_.find("*** Success"), std::string::npos);

    // Here the script ends with exit code 0. A warning is listed but does not stop the compile
    // from succeeding.
    setCompiler("echo 'main.cpp:1:1: warning: only a warning'");
    // Emptied so that the success text found below can only come from the second compile.
    shown_.clear();
    report = testing::compileToEnd(source_, context());
    EXPECT_TRUE(report.succeeded);
    EXPECT_EQ(report.messages.size(), 1u);
    EXPECT_NE(shown_.find("\n*** Success\n"), std::string::npos);
}

TEST_F(CppBuildTest, ToolsThatAreMissingHangOrFloodGiveAClearMessage)
{
    {
        SCOPED_TRACE("missing");
        // The other two scripts remain, so the message must name g++ alone, together with the bin
        // folder that was searched.
        std::filesystem::remove(dir_ / "root" / "bin" / "g++");
        const auto report = testing::buildProjectToEnd(source_, {}, context());
        EXPECT_FALSE(report.succeeded);
        EXPECT_EQ(report.failure, "The C++ tools are missing in \"" + (dir_ / "root" / "bin").string() + "\": g++.");
        EXPECT_NE(shown_.find(report.failure), std::string::npos);
    }
    {
        SCOPED_TRACE("hanging");
        // With exec the sleep takes the place of the shell, so there is one process to end and no
        // child left behind. The limit of 300 milliseconds appears as 0.3 seconds in the message.
        setCompiler("exec sleep 30");
        context_.limits.timeout = std::chrono::milliseconds(300);
        const auto report = testing::compileToEnd(source_, context());
        EXPECT_FALSE(report.succeeded);
        EXPECT_NE(report.failure.find("did not finish within 0.3 seconds and was stopped."), std::string::npos);
    }
    {
        SCOPED_TRACE("flooding");
        // Each line has 27 bytes, so the 100000 bytes that are kept hold about 3700 errors, far
        // more than the report takes. Both limits are therefore reached in one run.
        setCompiler("yes 'main.cpp:1:1: error: again' | head -c 3000000; exit 1");
        // Resets the limits, since the short timeout from the block before could otherwise end
        // this run first.
        context_.limits = {};
        context_.limits.maximumOutput = 100000;
        const auto report = testing::compileToEnd(source_, context());
        EXPECT_FALSE(report.succeeded);
        EXPECT_EQ(report.messages.size(), maximumCompilerMessages);
        EXPECT_NE(shown_.find("[output cut after 100000 bytes]"), std::string::npos);
    }
}

TEST_F(CppBuildTest, AStoppedBuildEndsWithTheToolItStoppedAndLinksNothing)
{
    toolkit::testing::qtApplication();
    // The printed word tells the test that the tool is running; the long sleep keeps it there
    // until it is stopped.
    setCompiler("echo compiling; exec sleep 30");
    CppBuild build(CppBuild::Kind::BuildProject, source_, {}, context());
    // Connected before start(), so that the signal cannot be missed.
    QSignalSpy ended(&build, &CppBuild::finished);
    QTimer stopper;
    // Asks every 10 milliseconds and stops only after the tool's output has arrived. A stop before
    // that could end the build between steps, with another message.
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (shown_.find("compiling") != std::string::npos) build.stop();
    });
    stopper.start(10);
    build.start();
    // The wait of 10 seconds is shorter than the script's 30, so a stop without effect fails here
    // and does not pass when the sleep runs out.
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_FALSE(build.isRunning());
    EXPECT_FALSE(build.report().succeeded);
    // This text comes from the stopped tool's outcome, not from the check in runNext(), whose
    // message is "The build was stopped."
    EXPECT_NE(build.report().failure.find("was stopped by the user."), std::string::npos) << build.report().failure;
    EXPECT_EQ(calls().find('\n'), calls().size() - 1) << "the compile only: " << calls();
    // With no intermediate folder set, a compile shows no such line, so finding one would mean
    // that the link step had ended.
    EXPECT_EQ(shown_.find("Creating"), std::string::npos) << shown_;
}

TEST_F(CppBuildTest, SettingsCannotAddOptionsOrCommands)
{
    // Defines are split at semicolons and trimmed: " B_2 " becomes -DB_2. Blanks inside an entry
    // do not split it, so the text after C= stays in one word, including its "-o".
    context_.settings.define = "A=1; B_2 ;C=\"x y\" -o /tmp/elsewhere";
    context_.settings.includePath = "/inc one; -o /tmp/elsewhere";
    const auto step = compileCommand(source_, context_.settings, context().tools);
    ASSERT_TRUE(step.error.empty()) << step.error;
    const auto& words = step.command.arguments;
    for (const char* word : {"-DA=1", "-DB_2", "-DC=\"x y\" -o /tmp/elsewhere", "-I/inc one", "-I-o /tmp/elsewhere"})
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
    // The one "-o" that stands as a word of its own is the command's; those in the settings stay
    // inside the -D and -I words.
    EXPECT_EQ(std::count(words.begin(), words.end(), "-o"), 1);

    // An entry that does not begin like a macro name is refused as a whole. The error travels in
    // the command, so run() returns before it starts a tool and no log is written.
    context_.settings.define = "-fplugin=/tmp/evil.so";
    const auto refused = testing::compileToEnd(source_, context());
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.failure, "The define \"-fplugin=/tmp/evil.so\" is not a macro name (NAME or NAME=value).");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "calls.log")) << calls();
}

// Checks the link commands without running them. Each case gives a target and a build type, the
// expected file name, the words that must be among the arguments and those that must not.
TEST_F(CppBuildTest, EachTargetIsLinkedAsItsKind)
{
    struct Case {
        int32_t target;
        int32_t buildType;
        const char* output;
        std::vector<std::string> words;
        std::vector<std::string> absent;
    };
    const auto object = (dir_ / "work" / "main.o").string();
    const auto listed = (dir_ / "work" / "extra.a").string();
    const auto map = "-Wl,-Map=" + (dir_ / "work" / "lk.map").string();
    // Targets 0 and 2 both give main.so, but only 0 takes in the skeleton library whole. Build
    // type 0 adds the static runtime options to the program of target 1 and not to the shared
    // library of target 2. Target 5 goes to ar, which gets the objects but neither the listed
    // library nor a map option.
    const Case cases[] = {
        {0, 1, "main.so", {"-shared", "-Wl,--whole-archive", "-lmovalt_ext_skeleton", "-Wl,--no-whole-archive", "-lpavok", "-Wl,-z,defs", listed, map}, {"-static-libstdc++"}},
        {1, 0, "main", {"-static-libstdc++", "-static-libgcc", listed, map}, {"-shared", "-lpavok"}},
        {3, 1, "main", {listed, map}, {"-shared", "-static-libstdc++"}},
        {2, 0, "main.so", {"-shared", map}, {"-static-libstdc++", "-lpavok"}},
        {5, 1, "libmain.a", {"rcs"}, {listed, map}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        context_.settings.target = c.target;
        context_.settings.buildType = c.buildType;
        // A final folder moves the output there, while the map stays beside the document, because
        // no intermediate folder is set.
        context_.settings.finalFolder = (dir_ / "final").string();
        const auto step = linkCommand(source_, {object}, {listed}, context_.settings, context().tools);
        ASSERT_TRUE(step.error.empty()) << step.error;
        EXPECT_EQ(buildOutputPath(source_, context_.settings), dir_ / "final" / c.output);
        EXPECT_EQ(step.command.program, (dir_ / "root" / "bin" / (c.target == 5 ? "ar" : "g++")).string());
        const auto& words = step.command.arguments;
        EXPECT_NE(std::find(words.begin(), words.end(), (dir_ / "final" / c.output).string()), words.end());
        EXPECT_NE(std::find(words.begin(), words.end(), object), words.end());
        for (const std::string& word : c.words)
            EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
        for (const std::string& word : c.absent)
            EXPECT_EQ(std::find(words.begin(), words.end(), word), words.end()) << word;
    }
}

// Each argument is quoted on a line of its own, with a backslash before inner quotes and
// backslashes. The empty argument becomes a pair of quotes; a blank line would lose it.
TEST(ResponseFileTest, QuotesEveryArgumentWhole)
{
    EXPECT_EQ(responseFileText({"-o", "/a b/out", "say \"hi\"", "back\\slash", ""}),
              "\"-o\"\n\"/a b/out\"\n\"say \\\"hi\\\"\"\n\"back\\\\slash\"\n\"\"\n");
}

TEST_F(CppBuildTest, ResourcesAndWxWidgetsAreRefusedWithAReason)
{
    // The file type is refused in plan() before the tools are looked at, so the file's content
    // does not matter.
    const auto resource = dir_.write("work/main.rc", "");
    EXPECT_EQ(testing::compileToEnd(resource, context()).failure,
              "Resource files have no compiler here: \"" + resource.string() + "\" is left out.");
    // plan() does not look at this setting; the refusal comes as the error of the compile command
    // and reaches the report through run().
    context_.settings.wxUse = true;
    EXPECT_EQ(testing::compileToEnd(source_, context()).failure, "wxWidgets builds are not available with the GNU tool chain.");
}

TEST(IncludeScanTest, ListsTheNamesOfIncludeLines)
{
    TempDir dir;
    // Covers leading blanks, a leading tab, a commented line that must not count and a name
    // without its closing mark.
    const auto file = dir.write("a.cpp", "  #include <vector>\n\t#include \"local.h\"\n// #include \"no.h\"\n#include <open\n");
    EXPECT_EQ(scanIncludes(file), (std::vector<std::string>{"vector", "local.h", "open"}));
    // The line itself would match, but the extension is not one of those scanned, so the result is
    // empty.
    EXPECT_TRUE(scanIncludes(dir.write("a.kzs", "#include \"x.kzh\"\n")).empty());
}

}  // namespace
}  // namespace movalt::ide
