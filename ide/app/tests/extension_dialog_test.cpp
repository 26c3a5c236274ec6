// Installing and uninstalling extension modules: the renames, their failures, and the dialog with
// a real module.
#include "ide/app/extension_dialog.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <QListWidget>

#include "engine/extensions/extension_manager.h"
#include "ide/app/extension_files.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using platform::testing::ScriptedUi;
using platform::testing::TempDir;

// A .dlx file is a module waiting to be installed and a .so file an installed one. Installing and
// uninstalling rename between the two and return a message that is empty on success. clash exists
// in both forms, so it is listed both times and can be renamed in neither direction.
TEST(ExtensionFiles, RenamesBothWaysAndReportsWhatFails)
{
    TempDir dir;
    const std::filesystem::path folder = extensionFolder(dir.path());
    std::filesystem::create_directories(folder);
    dir.write("extension/junk.dlx", "not a module");
    dir.write("extension/clash.dlx", "new");
    dir.write("extension/clash.so", "old");
    dir.write("extension/kept.so", "installed");
    EXPECT_EQ(extensionNames(folder, true), (std::vector<std::string>{"clash", "junk"}));
    EXPECT_EQ(extensionNames(folder, false), (std::vector<std::string>{"clash", "kept"}));

    // A file that is no module is installed, and the user told that it did not load.
    const std::string junk = installExtension(folder, "junk");
    // The rename is not undone when the load fails, so the uninstall below finds junk.so to rename
    // back.
    EXPECT_NE(junk.find("cannot be loaded"), std::string::npos) << junk;
    EXPECT_TRUE(std::filesystem::exists(folder / "junk.so"));
    EXPECT_EQ(uninstallExtension(folder, "junk"), "");
    EXPECT_TRUE(std::filesystem::exists(folder / "junk.dlx"));

    // Never a module over another of the same name; a missing one is reported.
    EXPECT_NE(installExtension(folder, "clash").find("exists already"), std::string::npos);
    EXPECT_NE(uninstallExtension(folder, "clash").find("exists already"), std::string::npos);
    // A refused rename must leave both contents as they were, not just both names.
    EXPECT_EQ(platform::testing::readFile(folder / "clash.so"), "old");
    EXPECT_EQ(platform::testing::readFile(folder / "clash.dlx"), "new");
    EXPECT_NE(uninstallExtension(folder, "gone"), "");
}

TEST(ExtensionDialog, InstallsAndLoadsTheChosenModuleAndUninstallAsksForARestart)
{
    // Qt widgets need an application object, so this precedes the first dialog.
    toolkit::testing::qtApplication();
    const std::filesystem::path built = std::filesystem::path(MOVALT_BINARY_DIR) / "bin" / "extension" / "numora.so";
    if (!std::filesystem::exists(built)) GTEST_SKIP() << "no built module at " << built;
    TempDir dir;
    std::filesystem::create_directories(extensionFolder(dir.path()));
    std::filesystem::copy_file(built, extensionFolder(dir.path()) / "numora.dlx");
    ScriptedUi ui;
    // The count belongs to the engine, not to this test, so the increase is checked and not the
    // total.
    const int loadedBefore = _GetExtensionNumber();

    TExtensionDlg install(dir.path(), true);
    // Fatal on purpose: item(0) is null for an empty list, and the next line uses it.
    ASSERT_EQ(install.list()->count(), 1);
    install.list()->item(0)->setSelected(true);
    install.accept();
    // The text after << is evaluated when the expectation fails, so at(0) then finds a box.
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.at(0).text;
    EXPECT_EQ(_GetExtensionNumber(), loadedBefore + 1);
    EXPECT_TRUE(std::filesystem::exists(extensionFolder(dir.path()) / "numora.so"));

    TExtensionDlg uninstall(dir.path(), false);
    ASSERT_EQ(uninstall.list()->count(), 1);
    uninstall.list()->item(0)->setSelected(true);
    uninstall.accept();
    // ui has been recording since before the install, so a single box here also means that the
    // install added none.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "You need to restart Movalt IDE");
    EXPECT_TRUE(std::filesystem::exists(extensionFolder(dir.path()) / "numora.dlx"));
    // Loaded modules outlive the test body, so the test closes them itself.
    _CloseExtension(true);
}

// The installed file is a real module here, unlike clash.so above, so the same clash of names ends
// in a load and an empty message. The waiting .dlx keeps its name and contents, which shows that
// the installed file was not replaced.
TEST(ExtensionFiles, InstallingANameThatIsInstalledAlreadyLoadsTheInstalledModule)
{
    const std::filesystem::path built = std::filesystem::path(MOVALT_BINARY_DIR) / "bin" / "extension" / "numora.so";
    if (!std::filesystem::exists(built)) GTEST_SKIP() << "no built module at " << built;
    TempDir dir;
    const std::filesystem::path folder = extensionFolder(dir.path());
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(built, folder / "numora.so");
    dir.write("extension/numora.dlx", "a newer one");
    const int loadedBefore = _GetExtensionNumber();
    EXPECT_EQ(installExtension(folder, "numora"), "");
    EXPECT_EQ(_GetExtensionNumber(), loadedBefore + 1);
    EXPECT_EQ(platform::testing::readFile(folder / "numora.dlx"), "a newer one");
    EXPECT_TRUE(std::filesystem::exists(folder / "numora.so"));
    _CloseExtension(true);
}

}  // namespace
}  // namespace movalt::ide
