// Every script of tests/builtins/type_array_string (name.kzs) runs with the family's built-ins and
// must show what name.out holds. With MOVALT_WRITE_OUTCOMES=1 the outcomes are written to the .out
// files instead (for a new script; read what was written before keeping it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/run_time_errors.h"
#include "engine/testing/script_runner.h"
#include "platform/testing/temp_dir.h"
#include "runtime/builtins/type_array_string.h"

using movalt::engine::testing::runScript;
using movalt::engine::testing::ScriptOutcome;
namespace builtins = movalt::runtime::builtins;

namespace {

const std::filesystem::path scripts =
    std::filesystem::path(MOVALT_SOURCE_DIR) / "tests" / "builtins" / "type_array_string";

// In the order of the run-time program's table; registered before the engine's test natives, whose
// stand-ins of the same names they replace.
void registerFamily()
{
    static const bool registered = [] {
        _RegFunc("Array", builtins::Array, 1, 0);
        _RegFunc("FVector", builtins::FVector, 3, 0);
        _RegFunc("IVector", builtins::IVector, 3, 0);
        _RegFunc("SizeOf", builtins::SizeOf, 1, 0);
        _RegFunc("TypeOf", builtins::TypeOf, 1, 0);
        _RegFunc("STRUCTURE", builtins::STRUCTURE, 1, 0);
        _RegFunc("ADel", builtins::ADel, 2, 0);
        _RegProc("AAdd", builtins::AAdd, 2);
        _RegFunc("VAdd", builtins::VAdd, 2, 0);
        _RegFunc("DEFINED", builtins::DEFINED, 1, 0);
        _RegFunc("Empty", builtins::Empty, 1, 0);
        _RegFunc("CharPos", builtins::CharPos, 2, 0);
        _RegFunc("Str", builtins::Str, 1, 0);
        _RegFunc("Left", builtins::Left, 1, 0);
        _RegFunc("Right", builtins::Right, 1, 0);
        _RegFunc("SubString", builtins::SubString, 3, 0);
        _RegFunc("CharPos", builtins::CharPos, 2, 0);
        _RegFunc("AToL", builtins::AToL, 1, 0);
        _RegFunc("AToF", builtins::AToF, 1, 0);
        _RegFunc("Chr", builtins::Chr, 1, 0);
        _RegFunc("StrUpr", builtins::StrUpr, 1, 0);
        _RegFunc("StrLwr", builtins::StrLwr, 1, 0);
        _RegFunc("AsciiToByte", builtins::AsciiToByte, 1, 0);
        _RegFunc("ByteToAscii", builtins::ByteToAscii, 1, 0);
        _RegFunc("ToClipboard", builtins::ToClipboard, 1, 0);
        return true;
    }();
    (void)registered;
}

std::vector<std::string> scriptNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scripts))
        if (entry.path().extension() == ".kzs") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The run-time program runs scripts with the check-mode boxes off, as these scripts expect.
class CheckModeOff {
public:
    CheckModeOff() : previous_(_GetDebug()) { _SetDebug(0); }
    ~CheckModeOff() { _SetDebug(previous_); }

private:
    int previous_;
};

class TypeArrayStringScripts : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(TypeArrayStringScripts, ShowWhatTheirOutcomeFilesHold)
{
    registerFamily();
    const std::filesystem::path script = scripts / (GetParam() + ".kzs");
    const std::filesystem::path expected = scripts / (GetParam() + ".out");
    const ScriptOutcome outcome = [&] {
        CheckModeOff checkModeOff;
        return runScript(script);
    }();
    if (std::getenv("MOVALT_WRITE_OUTCOMES")) {
        std::ofstream(expected, std::ios::binary) << outcome.format();
        GTEST_SKIP() << "written " << expected;
    }
    ASSERT_TRUE(std::filesystem::exists(expected)) << expected << " is missing";
    EXPECT_EQ(outcome.format(), ScriptOutcome::parse(movalt::platform::testing::readFile(expected)).format());
}

INSTANTIATE_TEST_SUITE_P(Scripts, TypeArrayStringScripts, ::testing::ValuesIn(scriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
