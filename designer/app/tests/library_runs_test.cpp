#include "designer/app/library_runs.h"
#include "designer/app/property_link.h"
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

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace movalt::designer {
namespace {

namespace fs = std::filesystem;
using platform::testing::readFile;
using platform::testing::ScopedEnv;
using platform::testing::ScriptedUi;

class RecordingLauncher : public ProgramLauncher {
public:
    std::optional<Text> start(const fs::path& program, const std::string& argument) override
    {
        calls.emplace_back(program, argument);
        return std::nullopt;
    }
    std::vector<std::pair<fs::path, std::string>> calls;
};

// A document window over the dialog with every kind, saved in a folder of its own.
class LibraryRunsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { toolkit::testing::qtApplication(); }

    void SetUp() override
    {
        platform::setInterfaceLanguage(Language::English);
        folder = home.path() / "dialogs";
        fs::create_directories(folder);
        DialogDocument designed = testing::documentWithEveryKind();
        designed.dialog.okCancel = true;
        std::string error;
        ASSERT_TRUE(saveDialogFile(designed, (folder / "every.pnk").string(), error)) << error;
        window = new TMyMDIChild(area, "Dialog #1", {0, 0, 420, 360});
        ASSERT_TRUE(window->readFile((folder / "every.pnk").string(), error)) << error;
    }
    void TearDown() override
    {
        window->document().modified = false;
        platform::setInterfaceLanguage(Language::French);
    }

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

TEST_F(LibraryRunsTest, TheLibraryIsWrittenInTheLanguageOfTheMomentItIsMade)
{
    RecordingLauncher launcher;
    LibraryRuns runs(launcher, "/opt/movalt");
    const fs::path library = folder / "every.kzh";
    platform::setInterfaceLanguage(Language::French);
    ASSERT_TRUE(runs.run(*window, CommandId::Edit));
    const std::string french = readFile(library);
    EXPECT_NE(french.find("\n// Bibliothèque de ressource Dialogue\n// Créée par : Movalt Panelwright 1.2\n"),
              std::string::npos) << french;
    EXPECT_NE(french.find("// Ajout d'une case à cocher"), std::string::npos);
    platform::setInterfaceLanguage(Language::English);
    ASSERT_TRUE(runs.run(*window, CommandId::Edit));
    const std::string english = readFile(library);
    EXPECT_NE(english.find("\n// Dialog Ressource Librairy\n// Created byMovalt Panelwright 1.2\n"), std::string::npos)
        << english;
    EXPECT_NE(english.find("// Add check box"), std::string::npos);
    EXPECT_TRUE(ui.boxes.empty());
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
    auto* fresh = new TMyMDIChild(area, "Dialog #2", {0, 0, 300, 200});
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

// Answers the next modal dialog: its edits of the ids get the texts, then OK.
void answerDialogProperties(std::vector<std::pair<int, QString>> fields)
{
    QTimer::singleShot(0, [fields] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (const auto& [id, text] : fields) dialog->findChild<QLineEdit*>(QStringLiteral("ctl-%1").arg(id))->setText(text);
        dialog->accept();
    });
}

// What a new user tries first: a group box with two radios in it, then Test.
TEST_F(LibraryRunsTest, AGroupBoxWithTwoRadiosRunsInTheRunTimeProgram)
{
    auto* fresh = new TMyMDIChild(area, "Dialog #2", {0, 0, 300, 200});
    area.resize(600, 400);
    area.show();
    fresh->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    DialogCanvas* canvas = fresh->canvas();
    fresh->run(CommandId::ToolGroupBox);
    QTest::mousePress(canvas, Qt::LeftButton, {}, {20, 20});
    QTest::mouseMove(canvas, {100, 70});
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, {180, 120});
    for (int y : {50, 80}) {
        fresh->run(CommandId::ToolRadio);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, {40, y});
    }
    const DialogDocument& document = fresh->document();
    ASSERT_EQ(document.count(), 3u);
    for (size_t radio : {1u, 2u})
        EXPECT_EQ(static_cast<const TMyRadio&>(*document.controls()[radio]).group, document.controls()[0].get());

    RecordingLauncher launcher;
    LibraryRuns runs(launcher, home.path());
    ui.fileChoiceAnswers.push_back(std::vector<std::string>{(folder / "radios.pnk").string()});
    ASSERT_TRUE(runs.run(*fresh, CommandId::Test));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].first, home.path() / "vantor");

    // The run-time program shows the dialog; the person chooses the second radio and presses OK.
    const fs::path picture = folder / "radios.png";
    auto environment = home.environment();
    environment.emplace_back("MOVALT_SKORVA_ACTIONS", "check ctl-102 1;grab " + picture.string() + ";ok");
    const runtime::testing::ProgramRun run = runtime::testing::runProgram(
        runtime::testing::vantorProgram(), {{"--console", launcher.calls[0].second}, folder, environment});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    QImage shown;
    ASSERT_TRUE(shown.load(QString::fromStdString(picture.string())));
    EXPECT_EQ(shown.size(), QSize(300, 200));
}

TEST_F(LibraryRunsTest, AnEmptyLibraryNameTakesTheCurrentTitle)
{
    auto* fresh = new TMyMDIChild(area, "Dialog #2", {0, 0, 300, 200});
    new PropertyLink(*fresh);
    answerDialogProperties({{101, "Gait"}, {108, ""}});
    fresh->run(CommandId::DialogProperties);
    ASSERT_EQ(fresh->currentTitle(), "Gait");
    EXPECT_TRUE(fresh->document().dialog.libraryName.empty());

    RecordingLauncher launcher;
    LibraryRuns runs(launcher, home.path());
    ui.fileChoiceAnswers.push_back(std::vector<std::string>{(folder / "gait.pnk").string()});
    ASSERT_TRUE(runs.run(*fresh, CommandId::Test));
    EXPECT_EQ(fresh->document().dialog.libraryName, "Gait.kzh");
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].second, (folder / "Gait.kzh.kzs").string());
    fresh->document().modified = false;
}

TEST_F(LibraryRunsTest, ALibraryTheUserPutElsewhereStaysThere)
{
    // Create Library into another folder: the path chosen is the library's name from then on.
    const fs::path elsewhere = home.path() / "libraries";
    fs::create_directories(elsewhere);
    const std::string chosen = (elsewhere / "steps.kzh").string();
    ui.fileChoiceAnswers.push_back(std::vector<std::string>{chosen});
    window->run(CommandId::CreateLibrary);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, chosen + " has been created");
    EXPECT_EQ(window->document().dialog.libraryName, chosen);

    // The dialog's properties keep it without a word.
    new PropertyLink(*window);
    answerDialogProperties({});
    window->run(CommandId::DialogProperties);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(window->document().dialog.libraryName, chosen);

    // Test and Edit write there; a file they did not write is replaced only when the user agrees.
    RecordingLauncher launcher;
    LibraryRuns runs(launcher, home.path());
    ASSERT_TRUE(runs.run(*window, CommandId::Test));
    EXPECT_TRUE(fs::exists(chosen + ".kzs"));
    ui.boxAnswers.push_back(platform::mb::IdYes);
    ASSERT_TRUE(runs.run(*window, CommandId::Edit));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, "File already exists.\nOverwrite?");
    ASSERT_EQ(launcher.calls.size(), 2u);
    EXPECT_EQ(launcher.calls[1].second, chosen);

    // A path outside the folder that comes from the file, not from the user, is refused.
    std::string error;
    ASSERT_TRUE(saveDialogFile(window->document(), (folder / "every.pnk").string(), error)) << error;
    auto* reopened = new TMyMDIChild(area, "Dialog #3", {0, 0, 420, 360});
    ASSERT_TRUE(reopened->readFile((folder / "every.pnk").string(), error)) << error;
    EXPECT_FALSE(runs.run(*reopened, CommandId::Edit));
    EXPECT_NE(ui.boxes.back().text.find("outside the dialog's folder"), std::string::npos) << ui.boxes.back().text;
    EXPECT_EQ(launcher.calls.size(), 2u);
}

}  // namespace
}  // namespace movalt::designer
