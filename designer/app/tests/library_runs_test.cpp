#include "designer/app/library_runs.h"
#include "designer/core/pnk_file.h"
#include "designer/tests/sample_documents.h"
#include "designer/window/my_mdi_child.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "runtime/tests/vantor_process.h"
#include "toolkit/bmp_menu_mdi_client.h"
#include "toolkit/testing/qt_application.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QTest>

namespace movalt::designer {
namespace {

namespace fs = std::filesystem;
using platform::testing::readFile;
using platform::testing::ScopedEnv;
using platform::testing::ScriptedUi;

class RecordingLauncher : public ProgramLauncher {
public:
    int start(const fs::path& program, const std::string& argument) override
    {
        calls.emplace_back(program, argument);
        return answer;
    }
    std::vector<std::pair<fs::path, std::string>> calls;
    int answer = 0;
};

// A document window over the dialog with every kind, saved in a folder of its own.
class LibraryRunsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { toolkit::testing::qtApplication(); }

    void SetUp() override
    {
        folder = home.path() / "dialogs";
        fs::create_directories(folder);
        DialogDocument designed = testing::documentWithEveryKind();
        designed.dialog.okCancel = true;
        std::string error;
        ASSERT_TRUE(saveDialogFile(designed, (folder / "every.pnk").string(), error)) << error;
        window = new TMyMDIChild(area, "Dialog #1", {0, 0, 420, 360}, Language::English);
        ASSERT_TRUE(window->readFile((folder / "every.pnk").string(), error)) << error;
    }
    void TearDown() override { window->document().modified = false; }

    runtime::testing::IsolatedHome home;
    fs::path folder;
    ScriptedUi ui;
    toolkit::TBmpMenuMDIClient area;
    TMyMDIChild* window = nullptr;
};

// What users do: Test writes the library with its Main procedure beside the dialog and the real
// run-time program shows the dialog through the user-dialog module, here answered by its test
// actions, which take a picture of it and press OK.
TEST_F(LibraryRunsTest, TestRunsTheDialogInTheRunTimeProgram)
{
    // The variables' names must outlive the guards that restore them.
    const auto variables = home.environment();
    std::vector<std::unique_ptr<ScopedEnv>> environment;
    for (const auto& [name, value] : variables)
        environment.push_back(std::make_unique<ScopedEnv>(name.c_str(), value.empty() ? std::nullopt : std::optional(value)));
    const fs::path picture = folder / "shown.png";
    environment.push_back(std::make_unique<ScopedEnv>("MOVALT_SKORVA_ACTIONS", "grab " + picture.string() + ";ok"));

    DetachedLauncher launcher;
    LibraryRuns runs(launcher, runtime::testing::vantorProgram().parent_path());
    ASSERT_TRUE(runs.run(*window, CommandId::Test));
    EXPECT_TRUE(ui.boxes.empty());
    const std::string library = readFile(folder / "every.kzh.kzs");
    EXPECT_NE(library.find("Procedure Main()\n\tEvRunDialog();\nend;\n"), std::string::npos) << library;
    // Nobody waits for the run-time program; its picture of the dialog shows that it ran it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(picture) && fs::file_size(picture) > 0; }, 60000));
    QImage shown;
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.load(QString::fromStdString(picture.string())); }, 10000));
    EXPECT_GE(shown.width(), 300);
}

TEST_F(LibraryRunsTest, ChangedLibrariesAreReplacedOnlyWhenTheUserAgrees)
{
    RecordingLauncher launcher;
    LibraryRuns runs(launcher, "/opt/movalt");
    ASSERT_TRUE(runs.run(*window, CommandId::Edit));
    const fs::path library = folder / "every.kzh";
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].first, fs::path("/opt/movalt/zelbrin"));
    EXPECT_EQ(launcher.calls[0].second, library.string());
    EXPECT_EQ(readFile(library).find("Procedure Main()"), std::string::npos);

    // Unchanged since it was written: replaced without a question.
    ASSERT_TRUE(runs.run(*window, CommandId::Edit));
    EXPECT_TRUE(ui.boxes.empty());

    // Changed by the user in the environment: asked, and kept on No.
    std::ofstream(library, std::ios::app) << "// my code\n";
    const std::string edited = readFile(library);
    ui.boxAnswers.push_back(platform::mb::IdNo);
    EXPECT_FALSE(runs.run(*window, CommandId::Edit));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "File already exists.\nOverwrite?");
    EXPECT_EQ(ui.boxes[0].type, platform::mb::YesNo | platform::mb::IconQuestion);
    EXPECT_EQ(readFile(library), edited);
    EXPECT_EQ(launcher.calls.size(), 2u);
    ui.boxAnswers.push_back(platform::mb::IdYes);
    EXPECT_TRUE(runs.run(*window, CommandId::Edit));
    EXPECT_NE(readFile(library), edited);

    // A file the designer never wrote is not taken over either.
    std::ofstream(folder / "every.kzh.kzs") << "// somebody's test\n";
    ui.boxAnswers.push_back(platform::mb::IdNo);
    EXPECT_FALSE(runs.run(*window, CommandId::Test));
    EXPECT_EQ(readFile(folder / "every.kzh.kzs"), "// somebody's test\n");
}

TEST_F(LibraryRunsTest, FailuresAreReported)
{
    struct Case {
        CommandId command;
        fs::path programFolder;
        const char* text;
    };
    const Case cases[] = {
        {CommandId::Test, home.path(), "Run Time not found!"},
        {CommandId::Edit, home.path(), "Run Time not found!"},
        {CommandId::Test, home.path() / "missing", "Path not found!"},
    };
    DetachedLauncher launcher;
    for (const Case& c : cases) {
        ui.boxes.clear();
        // Each case writes afresh, so that no question about a file it did not write comes first.
        fs::remove(folder / "every.kzh");
        fs::remove(folder / "every.kzh.kzs");
        LibraryRuns runs(launcher, c.programFolder);
        EXPECT_FALSE(runs.run(*window, c.command));
        ASSERT_EQ(ui.boxes.size(), 1u) << c.text;
        EXPECT_EQ(ui.boxes[0].text, c.text);
        EXPECT_EQ(ui.boxes[0].caption, "Error");
    }
    // A library that cannot be written starts nothing and says so.
    RecordingLauncher recording;
    LibraryRuns runs(recording, home.path());
    fs::remove(folder / "every.kzh");
    fs::create_directory(folder / "every.kzh");
    ui.boxes.clear();
    EXPECT_FALSE(runs.run(*window, CommandId::Edit));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.rfind("Error creating : " + (folder / "every.kzh").string(), 0), 0u) << ui.boxes[0].text;
    EXPECT_TRUE(recording.calls.empty());
    // A library named outside the dialog's folder is refused.
    window->document().dialog.libraryName = "../elsewhere.kzh";
    ui.boxes.clear();
    EXPECT_FALSE(runs.run(*window, CommandId::Edit));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_FALSE(fs::exists(home.path() / "elsewhere.kzh"));
    EXPECT_TRUE(recording.calls.empty());
}

// Whoever controls the dialog's folder may plant links where the designer writes its libraries:
// none is followed, none creates a file elsewhere, and the user is told rather than asked.
TEST_F(LibraryRunsTest, ALinkInPlaceOfALibraryIsReportedAndNeverWrittenThrough)
{
    const fs::path victim = home.path() / "victim.txt";
    std::ofstream(victim) << "the user's own\n";
    const fs::path unmade = home.path() / "made-by-a-link";
    struct Case {
        CommandId command;
        const char* library;
        fs::path linkedTo;
    };
    for (const Case& c : {Case{CommandId::Test, "every.kzh.kzs", victim}, Case{CommandId::Edit, "every.kzh", unmade},
                          Case{CommandId::CreateLibrary, "every.kzh", victim}}) {
        SCOPED_TRACE(c.library);
        const fs::path link = folder / c.library;
        fs::remove(folder / "every.kzh");
        fs::remove(folder / "every.kzh.kzs");
        fs::create_symlink(c.linkedTo, link);
        ui.boxes.clear();
        RecordingLauncher launcher;
        LibraryRuns runs(launcher, "/opt/movalt");
        if (c.command == CommandId::CreateLibrary) {
            ui.fileChoiceAnswers.push_back(std::vector<std::string>{link.string()});
            window->run(c.command);
        } else {
            EXPECT_FALSE(runs.run(*window, c.command));
        }
        ASSERT_EQ(ui.boxes.size(), 1u) << "no question about the file behind the link";
        EXPECT_EQ(ui.boxes[0].text.rfind("Error creating : " + link.string(), 0), 0u) << ui.boxes[0].text;
        EXPECT_NE(ui.boxes[0].text.find(link.string() + " is a symbolic link"), std::string::npos) << ui.boxes[0].text;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(launcher.calls.empty());
    }
    EXPECT_EQ(readFile(victim), "the user's own\n");
    EXPECT_FALSE(fs::exists(unmade));
}

TEST_F(LibraryRunsTest, UnsavedDesignIsSavedFirst)
{
    auto* fresh = new TMyMDIChild(area, "Dialog #2", {0, 0, 300, 200}, Language::English);
    RecordingLauncher launcher;
    LibraryRuns runs(launcher, home.path());
    EXPECT_FALSE(runs.run(*fresh, CommandId::Test));  // the save chooser was cancelled
    EXPECT_TRUE(launcher.calls.empty());
    ui.fileChoiceAnswers.push_back(std::vector<std::string>{(folder / "fresh.pnk").string()});
    EXPECT_TRUE(runs.run(*fresh, CommandId::Test));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].second, (folder / "Dialog #2.kzh.kzs").string());
    EXPECT_TRUE(fs::exists(folder / "fresh.pnk"));
}

}  // namespace
}  // namespace movalt::designer
