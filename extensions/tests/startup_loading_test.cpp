/*
 * Builds a program folder in a temporary directory by copying test modules into it, then checks
 * which of them are loaded at startup and in what order. The extension subfolder comes first; the
 * program folder itself counts only when the subfolder yields no module.
 */
#include "engine/extensions/startup_loading.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/extensions/extension_manager.h"
#include "engine/testing/test_host.h"
#include "extensions/tests/extension_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::engine::testing::TestHost;
using movalt::extensions::testing::ExtensionTest;
using movalt::extensions::testing::testModule;
using movalt::platform::testing::TempDir;
namespace fs = std::filesystem;

namespace {

using StartupLoadingTest = ExtensionTest;

// The target is relative to the program folder and may name a subfolder, which is created first
// because copy_file does not create it.
void place(const TempDir& program, const std::string& module, const std::string& as)
{
    fs::create_directories((program / as).parent_path());
    fs::copy_file(testModule(module), program / as);
}

TEST_F(StartupLoadingTest, LoadsEveryModuleOfTheExtensionFolderInNameOrder)
{
    TestHost host;
    TempDir program;
    place(program, "probe", "extension/probe.so");
    place(program, "order", "extension/order.so");
    // This module lies beside the extension folder and must be ignored, since that folder yields
    // modules of its own.
    place(program, "bad_table", "bad_table.so");
    program.write("extension/readme.txt", "not a module");
    EXPECT_EQ(loadStartupExtensions(program.path()), 2);
    EXPECT_EQ(_GetExtensionNumber(), 2);
    // probe was copied first, yet order takes slot 0: the file name decides.
    EXPECT_EQ(std::string(_GetLibraryFileName(0)), (program / "extension/order.so").string());
    EXPECT_EQ(std::string(_GetLibraryFileName(1)), (program / "extension/probe.so").string());
}

TEST_F(StartupLoadingTest, FallsBackToTheProgramFolderWhenTheExtensionFolderYieldsNone)
{
    TestHost host;
    for (const bool refusedModuleInExtension : {false, true}) {
        TempDir program;
        // no_close lacks a required entry point and is refused, so a folder with only that module
        // counts as yielding none.
        if (refusedModuleInExtension) place(program, "no_close", "extension/no_close.so");
        place(program, "probe", "probe.so");
        EXPECT_EQ(loadStartupExtensions(program.path()), 1);
        EXPECT_EQ(std::string(_GetLibraryShortFileName(0)), "probe.so");
        // Empties the table, so that slot 0 belongs to the next pass, before this pass's folder is
        // removed.
        _CloseExtension(true);
    }
    TempDir empty;
    EXPECT_EQ(loadStartupExtensions(empty.path()), 0);
    // A folder that does not exist gives 0, like an empty one.
    EXPECT_EQ(loadStartupExtensions(empty / "missing"), 0);
}

}  // namespace
