#include "designer/core/library_generator.h"
#include "designer/core/pnk_file.h"
#include "platform/testing/temp_dir.h"
#include "runtime/tests/vantor_process.h"
#include "sample_documents.h"

#include <gtest/gtest.h>

#include <fstream>

namespace movalt::designer {
namespace {

namespace rt = movalt::runtime::testing;
using platform::testing::readFile;

// What users do: design, save, open again, generate the library, and run a script that includes it
// in the run-time program, where a person (here skorva's test actions) fills the dialog.
TEST(PlinthRoundTrip, DesignedDialogRunsInTheRunTimeProgram)
{
    rt::IsolatedHome home;
    const std::filesystem::path folder = home.path() / "dialogs";
    std::filesystem::create_directories(folder);
    DialogDocument designed = testing::documentWithEveryKind();
    designed.dialog.okCancel = true;
    std::string error;
    ASSERT_TRUE(saveDialogFile(designed, (folder / "every.pnk").string(), error)) << error;

    DialogDocument opened;
    ASSERT_TRUE(readDialogFile((folder / "every.pnk").string(), opened, error)) << error;
    std::string libraryPath;
    ASSERT_TRUE(resolveLibraryPath(opened, false, libraryPath, error)) << error;
    EXPECT_EQ(libraryPath, (folder / "every.kzh").string());
    ASSERT_TRUE(writeLibrary(opened, libraryPath, LibraryOptions{}, error)) << error;

    std::ofstream(folder / "run.kzs", std::ios::binary) << R"(#include "every.kzh"
PROCEDURE Main()
  VAR r, i;
  r := EvRunDialog();
  PRINT "result ", r, ENDL;
  FOR i := 0 TO SizeOf(EvDialBuffer) - 1 DO
    PRINT i, ": ", EvDialBuffer[i], ENDL;
  END;
END;
)";
    std::ofstream(folder / "run.actions", std::ios::binary) << "text ctl-100 slow walk\n"
                                                              "text ctl-102 8\n"
                                                              "check ctl-104 1\n"
                                                              "check ctl-105 0\n"
                                                              "select ctl-107 1\n"
                                                              "select ctl-108 2\n"
                                                              "slide ctl-110 70\n"
                                                              "ok\n";
    auto environment = home.environment();
    environment.emplace_back("MOVALT_SKORVA_ACTIONS", "@" + (folder / "run.actions").string());
    const rt::ProgramRun run =
        rt::runProgram(rt::vantorProgram(), {{"--console", "run.kzs"}, folder, environment});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    // The values of the edit, number, radio, check box, combo box, list box, slider and gauge, in
    // the order of the controls.
    EXPECT_EQ(run.output, "result 1\n0: slow walk\n1: 8\n2: TRUE\n3: FALSE\n4: Item 1\n5: 2\n6: 70\n7: 50\n")
        << run.errors;
}

}  // namespace
}  // namespace movalt::designer
