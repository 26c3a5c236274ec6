// Every script of tests/builtins/numora runs with the module's functions registered and must show
// what its .out file holds (MOVALT_WRITE_OUTCOMES=1 writes the .out files instead).
#include <gtest/gtest.h>

#include "extensions/skeleton/extension_skeleton.h"
#include "extensions/skeleton_stand_in/module_script_runner.h"

using namespace movalt::extensions::testing;

namespace {

const std::filesystem::path scripts = std::filesystem::path(MOVALT_SOURCE_DIR) / "tests" / "builtins" / "numora";

class NumoraScripts : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { ModuleInitLibrary(); }
};

}  // namespace

TEST_P(NumoraScripts, ShowWhatTheirOutcomeFilesHold)
{
    EXPECT_EQ(compareWithOutcomeFile(scripts, GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Scripts, NumoraScripts, ::testing::ValuesIn(moduleScriptNames(scripts)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
