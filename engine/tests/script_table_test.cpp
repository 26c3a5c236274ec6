// Every script of tests/scripts (name.kzs) runs in a test host and must show what name.out holds;
// name.dbg, when present, is the debugger session it runs under. With MOVALT_WRITE_OUTCOMES=1 the
// outcomes are written to the .out files instead (for a new script; read what was written before
// keeping it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/testing/script_runner.h"
#include "platform/testing/temp_dir.h"

using movalt::engine::testing::DebugSession;
using movalt::engine::testing::runScript;
using movalt::engine::testing::ScriptOutcome;

namespace {

const std::filesystem::path scripts = std::filesystem::path(MOVALT_SOURCE_DIR) / "tests" / "scripts";

std::vector<std::string> scriptNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scripts))
        if (entry.path().extension() == ".kzs") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ScriptTable : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ScriptTable, ShowsWhatItsOutcomeFileHolds)
{
    const std::filesystem::path script = scripts / (GetParam() + ".kzs");
    const std::filesystem::path expected = scripts / (GetParam() + ".out");
    const std::filesystem::path debug = scripts / (GetParam() + ".dbg");
    std::optional<DebugSession> session;
    if (std::filesystem::exists(debug)) session = DebugSession::read(debug);

    const ScriptOutcome outcome = runScript(script, session ? &*session : nullptr);
    if (std::getenv("MOVALT_WRITE_OUTCOMES")) {
        std::ofstream(expected, std::ios::binary) << outcome.format();
        GTEST_SKIP() << "written " << expected;
    }
    ASSERT_TRUE(std::filesystem::exists(expected)) << expected << " is missing";
    EXPECT_EQ(outcome.format(), ScriptOutcome::parse(movalt::platform::testing::readFile(expected)).format());
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTable, ::testing::ValuesIn(scriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
