// A script with includes goes into a package, runs from it, comes back with its key, and ships as a
// stand-alone folder that runs elsewhere on its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/messages.h"
#include "ide/packaging/key_code.h"
#include "ide/packaging/packaging_commands.h"
#include "ide/packaging/script_package.h"
#include "ide/packaging/stand_alone_folder.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "runtime/tests/vantor_process.h"

namespace movalt::ide {
namespace {

namespace rt = runtime::testing;
using platform::testing::readFile;
using platform::testing::TempDir;

// Gives each test a script that includes a file which includes another, so a package that took in
// only the first level would not run. The scripted user interface answers the key prompts and file
// choosers and records the message boxes.
class ScriptPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _set_lang(1);
        const auto inner = dir_.write("lib/inner.kzh", "FUNCTION Twice(x)\n  RETURN 2 * x;\nEND;\n");
        // The includes are written with full paths, as lib is not beside the script's folder app.
        const auto greet = dir_.write("lib/greet.kzh", "#include \"" + inner.string() +
                                                           "\"\nPROCEDURE Greet()\n  PRINT \"hello \", Twice(21), ENDL;\nEND;\n");
        script_ = dir_.write("app/main.kzs", "#include \"" + greet.string() + "\"\nPROCEDURE Main()\n  Greet();\n  PRINT \"done\", ENDL;\nEND;\n");
    }

    // Runs a program with --console put before the other arguments and with the environment of an
    // isolated home, so the user's own settings play no part.
    rt::ProgramRun run(const std::filesystem::path& program, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "--console");
        return rt::runProgram(program, {arguments, {}, home_.environment()});
    }

    platform::testing::ScriptedUi ui_;
    TempDir dir_;
    rt::IsolatedHome home_;
    std::filesystem::path script_;
    // Twice(21) gives 42, which comes from the innermost file: the first line proves that both
    // include levels work.
    const std::string expectedOutput_ = "hello 42\ndone\n";
};

// Follows one script through its whole life. The steps build on each other, so their order
// matters: the import needs the package made with key -12, and the folder is built before the
// sources are deleted.
TEST_F(ScriptPackageTest, APackageRunsImportsWithItsKeyAndShipsAsAStandAloneFolder)
{
    ui_.stringAnswers.push_back({true, "-12"});
    ASSERT_TRUE(makePackageCommand({script_, {}, false}, [] { return true; }));
    const auto package = dir_ / "app" / "main.kqx";
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "Exe File " + package.string() + " created");
    EXPECT_EQ(ui_.boxes[0].caption, "Compile Status");

    auto result = run(rt::vantorProgram(), {package.string()});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.output, expectedOutput_);

    // The leading space is on purpose: the key is read as a number, so " -12" opens what "-12"
    // closed.
    ui_.stringAnswers.push_back({true, " -12"});
    const auto text = importPackageCommand(package);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("PROCEDURE Greet()"), std::string::npos);
    EXPECT_NE(text->find("RETURN 2 * x;"), std::string::npos);
    // Still the one box from the packaging: a successful import reports nothing.
    EXPECT_EQ(ui_.boxes.size(), 1u);

    // The folder name stays at its default EXE. makeStandAlone packages the script again with key
    // code 0, so the program can start without asking for the key -12.
    StandAloneRequest request;
    request.document = script_;
    request.programFolder = rt::vantorProgram().parent_path();
    // gone.txt does not exist. It must be reported in failedCopies without ending the build.
    request.fileList = {dir_.write("app/data.txt", "data\n").string(), (dir_ / "app" / "gone.txt").string()};
    const auto folder = makeStandAlone(request);
    ASSERT_TRUE(folder.succeeded) << folder.error;
    EXPECT_EQ(folder.program, dir_ / "app" / "EXE" / "main");
    EXPECT_EQ(readFile(dir_ / "app" / "EXE" / "data.txt"), "data\n");
    ASSERT_EQ(folder.failedCopies.size(), 1u);
    EXPECT_NE(folder.failedCopies[0].find("gone.txt"), std::string::npos);

    // Elsewhere, with neither the sources nor the build beside it.
    TempDir elsewhere;
    std::filesystem::copy(folder.folder, elsewhere / "shipped", std::filesystem::copy_options::recursive);
    // Takes away the script, its package and the first folder, so the copy can only run from what
    // it carries.
    std::filesystem::remove_all(dir_ / "app");
    // No package is named here: the program has to find main.kqx beside itself.
    result = run(elsewhere / "shipped" / "main", {});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.output, expectedOutput_);
}

// A failed import must give no text, show one warning and leave no scratch file, neither in the
// private temporary folder nor beside the package.
TEST_F(ScriptPackageTest, AWrongKeyIsAnErrorAndLeavesNothingBehind)
{
    ASSERT_TRUE(makePackage(script_, 7).succeeded());
    ui_.stringAnswers.push_back({true, "8"});
    EXPECT_FALSE(importPackageCommand(dir_ / "app" / "main.kqx"));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "Unable to import this Movalt script");
    EXPECT_EQ(ui_.boxes[0].caption, "Error");
    EXPECT_EQ(ui_.boxes[0].type & platform::mb::IconMask, platform::mb::IconWarning);
    // The scratch name holds the process number, for example main.4711.~mp, so it is this
    // process's own file that is looked for.
    const auto scratch = *platform::privateTemporaryFolder() / ("main." + std::to_string(::getpid()) + ".~mp");
    EXPECT_FALSE(std::filesystem::exists(scratch));

    // Not a package, and no file at all: errors too, never a document.
    const auto notPackage = dir_.write("app/plain.kqx", "PROCEDURE Main()\nEND;\n");
    // Key code 0 is used for a plain script, so the refusal comes from the content and not from a
    // wrong key.
    EXPECT_FALSE(readPackage(notPackage, 0).text);
    const auto missing = readPackage(dir_ / "app" / "missing.kqx", 0);
    EXPECT_FALSE(missing.text);
    EXPECT_EQ(missing.error, "Unable to read \"" + (dir_ / "app" / "missing.kqx").string() + "\".");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "app" / "main.~mp"));
}

// A link that stands where the package would go must stop the command, and both the link and what
// it points to must stay as they were.
TEST_F(ScriptPackageTest, APackageIsNeverWrittenThroughALinkBesideTheScript)
{
    const auto victim = dir_.write("home/.profile", "the user's own\n");
    const auto package = dir_ / "app" / "main.kqx";
    // One link leads to an existing file, which would be overwritten. The other leads nowhere yet,
    // and writing through it would create a file.
    for (const auto& linkedTo : {victim, dir_ / "home" / "made-by-a-link"}) {
        SCOPED_TRACE(linkedTo);
        // Clears the link of the pass before, as create_symlink fails on a name that is taken.
        // remove takes away the link itself and not its target.
        std::filesystem::remove(package);
        std::filesystem::create_symlink(linkedTo, package);
        ui_.boxes.clear();
        ui_.stringAnswers.push_back({true, "0"});
        EXPECT_FALSE(makePackageCommand({script_, {}, false}, [] { return true; }));
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].text, package.string() + " is a symbolic link, and a file made beside a document is never "
                                                       "written through one.");
        EXPECT_TRUE(std::filesystem::is_symlink(package));
    }
    EXPECT_EQ(readFile(victim), "the user's own\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "home" / "made-by-a-link"));
}

// The saved text holds the included code itself, which is why the script must not be its own
// target: its include lines would be lost.
TEST_F(ScriptPackageTest, SavingWithIncludesWritesTheExpandedScriptAndNeverOverTheScript)
{
    const auto target = dir_ / "app" / "full.kzs";
    ui_.fileChoiceAnswers.push_back(std::vector<std::string>{target.string()});
    ASSERT_TRUE(saveWithIncludesCommand({script_, {}, false}));
    EXPECT_NE(readFile(target).find("RETURN 2 * x;"), std::string::npos);

    const std::string before = readFile(script_);
    // The user picks the script itself as the target. The file must keep its content, and one
    // error box must say why.
    ui_.fileChoiceAnswers.push_back(std::vector<std::string>{script_.string()});
    EXPECT_FALSE(saveWithIncludesCommand({script_, {}, false}));
    EXPECT_EQ(readFile(script_), before);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "Error");
}

TEST_F(ScriptPackageTest, CancellingTheKeyPackagesWithKeyCodeZero)
{
    // The false stands for a prompt that was cancelled. It does not stop the packaging but gives
    // key code 0.
    ui_.stringAnswers.push_back({false, ""});
    ASSERT_TRUE(makePackageCommand({script_, {}, false}, [] { return true; }));
    EXPECT_TRUE(readPackage(dir_ / "app" / "main.kqx", 0).text);
    // A refused compile packages nothing.
    std::filesystem::remove(dir_ / "app" / "main.kqx");
    // The package of the first half was removed just before, so a file found afterwards could only
    // come from this refused call. No key answer is queued for it.
    EXPECT_FALSE(makePackageCommand({script_, {}, false}, [] { return false; }));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "app" / "main.kqx"));
}

TEST(KeyCodeTest, TakesTheNumberAtTheStartOfTheText)
{
    // Leading spaces are skipped and reading stops at the first character that does not belong to
    // the number, so "1 2" gives 1. A text without a number at its start gives 0, and a number too
    // large for 32 bits stops at the nearest limit. The lowest value is written as a subtraction
    // because 2147483648 does not fit an int.
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0}, {"-12", -12}, {"  7", 7}, {"1 2", 1}, {"-", 0}, {"999", 999}, {"x5", 0},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, key] : cases)
        EXPECT_EQ(keyCodeFromText(text), key) << text;
}

}  // namespace
}  // namespace movalt::ide
