#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/file_dialogs.h"
#include "platform/file_exists.h"
#include "platform/host_application.h"
#include "platform/language.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "platform/wait.h"

using namespace movalt::platform;
using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;

TEST(FileUtilities, FileExistsOnlyForReadableFiles)
{
    TempDir dir;
    const auto file = dir.write("a.c3d", "x");
    const auto locked = dir.write("locked.c3d", "x");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    std::filesystem::create_directory(dir / "folder.c3d");
    EXPECT_TRUE(FileExists(file.c_str()));
    EXPECT_TRUE(FileExists(file.string()));
    EXPECT_FALSE(FileExists((dir / "folder.c3d").c_str()));
    EXPECT_FALSE(FileExists((dir / "missing").c_str()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(static_cast<const char*>(nullptr)));
    // The superuser reads anything; for everyone else a file without read permission is absent.
    if (::geteuid() != 0) {
        EXPECT_FALSE(FileExists(locked.c_str()));
    }
}

TEST(FileUtilities, WaitLetsTheWindowsWorkUntilItsTimeIsUp)
{
    ScriptedUi ui;
    movalt::platform::wait(0);
    EXPECT_EQ(ui.pumps, 0) << "no wait, nothing runs";
    const auto start = std::chrono::steady_clock::now();
    movalt::platform::wait(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    EXPECT_GT(ui.pumps, 0);
}

TEST(FileUtilities, OpenAndSaveChoosersHaveTheirDefaults)
{
    ScriptedUi ui;
    struct Host : HostApplication {
    } host;
    ui.fileChoiceAnswers.push_back(std::vector<std::string>{"/data/walk.c3d"});
    std::string file = "proposal.c3d";
    EXPECT_TRUE(MyGetOpenFileName(file, nullptr, &host, nullptr, true, nullptr));
    EXPECT_EQ(file, "/data/walk.c3d");
    ASSERT_EQ(ui.fileChoices.size(), 1u);
    EXPECT_EQ(ui.fileChoices[0].kind, FileChoice::Kind::OpenFile);
    EXPECT_EQ(ui.fileChoices[0].title, "Ouvrir un fichier");
    EXPECT_EQ(ui.fileChoices[0].filter, "Fichiers de données|*.tx?;*.tr?;*.c3d;*.ric;*.rif;*.emg;*.ang|");
    EXPECT_EQ(ui.fileChoices[0].proposedName, "") << "cleared first";
    EXPECT_TRUE(ui.fileChoiceOwned[0]);

    file = "trial.c3d";
    EXPECT_FALSE(MyGetSaveFileName(file, "Text|*.txt|", nullptr, "txt", "/data", false, "Export"));
    EXPECT_EQ(file, "trial.c3d") << "a cancelled chooser leaves the name";
    const FileChoice& save = ui.fileChoices[1];
    EXPECT_EQ(save.kind, FileChoice::Kind::SaveFile);
    EXPECT_EQ(save.title, "Export");
    EXPECT_EQ(save.filter, "Text|*.txt|");
    EXPECT_EQ(save.folder, "/data");
    EXPECT_EQ(save.proposedName, "trial.c3d");
    EXPECT_EQ(save.defaultExtension, "txt");
    EXPECT_FALSE(ui.fileChoiceOwned[1]);

    EXPECT_FALSE(MyGetSaveFileName(file, nullptr, nullptr, nullptr, nullptr, true, nullptr));
    EXPECT_EQ(ui.fileChoices[2].title, "Sauvegarder un fichier");

    // The titles given for none speak the interface language.
    setInterfaceLanguage(Language::English);
    EXPECT_FALSE(MyGetOpenFileName(file, nullptr, nullptr, nullptr, false, nullptr));
    EXPECT_FALSE(MyGetSaveFileName(file, nullptr, nullptr, nullptr, nullptr, false, nullptr));
    setInterfaceLanguage(Language::French);
    EXPECT_EQ(ui.fileChoices[3].title, "Open a file");
    EXPECT_EQ(ui.fileChoices[4].title, "Save a file");
}
