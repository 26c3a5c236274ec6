// What the scripts of tests/builtins/data_file cannot show by themselves: the body-model built-ins in
// check mode, and the C3D parameters of a file made byte by byte (characters cut at control and
// non-ASCII bytes, signed bytes and words, reals, parameters without elements or dimensions).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/testing/c3d_file_builder.h"
#include "engine/data_file/data_file_api.h"
#include "engine/testing/script_runner.h"
#include "platform/testing/temp_dir.h"
#include "runtime/tests/data_file_test_support.h"

using movalt::data::testing::C3DFileBuilder;
using movalt::engine::testing::runScript;
using movalt::engine::testing::ScriptOutcome;
using movalt::platform::testing::TempDir;

namespace {

// Runs the body of Main in a folder of its own, in check mode or not, the trial of the script closed
// afterwards; reading a C3D trial changes the current folder, which is restored too.
ScriptOutcome runMain(const TempDir& folder, const std::string& body, bool checkMode = false)
{
    // Built-ins have to be in the table before the script is parsed and run, and later calls find
    // the registration already done.
    registerBuiltinsOnce();
    const ScopedCheckMode mode(checkMode);
    const auto previous = std::filesystem::current_path();
    // The folder becomes current before the run so that a relative name in the script, such as
    // params.c3d, finds the file the test wrote there.
    std::filesystem::current_path(folder.path());
    const auto script = folder.write("main.kzs", "PROCEDURE Main()\n" + body + "END;\n");
    ScriptOutcome outcome = runScript(script);
    std::filesystem::current_path(previous);
    CloseData();
    return outcome;
}

// One script call and the end of the message it must show. The two names can differ: GetCGTorque
// reports itself as GetCGMoment and GetJointTorque as GetJointMoment.
struct ModelCase {
    const char* call;
    const char* message;
};

// Each reports through the check-mode service; the curves only for a trial with frames.
const ModelCase checkedModelCases[] = {
    {"GetCGWeight(0)", "Error in calling GetCGWeight"},
    {"GetCGMass(0)", "Error in calling GetCGMass"},
    {"GetCGInertia(0)", "Error in calling GetCGInertia"},
    {"GetCGForce(0, 0)", "Error in calling GetCGForce"},
    {"GetCGTorque(0, 0)", "Error in calling GetCGMoment"},
    {"GetJointForce(0, 0)", "Error in calling GetJointForce"},
    {"GetJointTorque(0, 0)", "Error in calling GetJointMoment"},
};

// The fixture has no state. Its instantiated cases run under the prefix Calls/, apart from the
// plain tests below that use the same suite name.
class ModelInCheckMode : public ::testing::TestWithParam<ModelCase> {};

}  // namespace

// Each case creates a trial of 200 frames, because the force and torque calls stay silent when the
// trial has none.
TEST_P(ModelInCheckMode, ShowsItsMessageAndStopsTheScript)
{
    const TempDir folder;
    const ScriptOutcome outcome = runMain(folder, std::string("  CreateData(1, 200, 100.0, 0, 0, 3);\n  PRINT ") +
                                                      GetParam().call + ";\n  PRINT \"never\";\n",
                                          true);
    // Result 1 with empty output shows that the run ended inside the call: neither the value nor
    // the word after it was printed.
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.output, "");
    ASSERT_EQ(outcome.boxes.size(), 1u);
    // This form of the message carries no line and no file, unlike the report of GetCGData below.
    EXPECT_EQ(outcome.boxes[0], std::string("Movalt RunTime Error: ") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Calls, ModelInCheckMode, ::testing::ValuesIn(checkedModelCases),
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // GetCGForce(0, 0) is cut at its bracket to GetCGForce.
                             const std::string call = info.param.call;
                             return call.substr(0, call.find('('));
                         });

TEST(ModelInCheckMode, CurvesOfATrialWithoutFramesAreSilent)
{
    const TempDir folder;
    // The second argument of CreateData is 0 frames. Five calls print [] each, then come the blank
    // and the size 0.
    const ScriptOutcome outcome =
        runMain(folder,
                "  CreateData(1, 0, 100.0, 0, 0, 3);\n"
                "  PRINT GetCGForce(0, 0), GetCGTorque(0, 0), GetJointForce(0, 0), GetJointTorque(0, 0),\n"
                "        GetCGData(0, 0), \" \", SizeOf(GetCGData(0, 0)), ENDL;\n",
                true);
    EXPECT_EQ(outcome.result, 0) << outcome.format();
    EXPECT_TRUE(outcome.boxes.empty()) << outcome.format();
    EXPECT_EQ(outcome.output, "[][][][][] 0\n");
}

TEST(ModelInCheckMode, GetCGDataReportsAndTheScriptGoesOn)
{
    const TempDir folder;
    const ScriptOutcome outcome =
        runMain(folder, "  CreateData(1, 200, 100.0, 0, 0, 3);\n  PRINT SizeOf(GetCGData(0, 0)), ENDL;\n", true);
    // The box is shown, yet the call still gives one element per frame, 200 in all, and the run
    // counts as a success.
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.output, "200\n");
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0],
              "Movalt Run Time Error: Error in calling GetCGData | Line 3 :   PRINT SizeOf(GetCGData(0, 0)), ENDL; | "
              "File : main.kzs");
}

TEST(C3DParameters, EveryTypeReadsBackInStorageOrder)
{
    C3DFileBuilder builder;
    builder.frame({{1.0f, 2.0f, 3.0f, 0.0f}, {4.0f, 5.0f, 6.0f, 0.0f}});
    builder.group(1, "POINT");
    builder.texts(1, "LABELS", {"LASI", "RASI"}, 6);
    builder.group(2, "TRIAL");
    // Type -1 stores characters. The two trailing blanks are dropped on reading, so five stored
    // bytes give abc.
    builder.parameter(2, "NAME", -1, {5}, {'a', 'b', 'c', ' ', ' '});
    // Five texts of four bytes each. Four blanks read as one blank, the leading byte 1 cuts its
    // text to nothing, OKcd fills its width, 0xE9 is kept as it is, and the byte 0 cuts the last
    // text to x.
    builder.parameter(2, "NOTES", -1, {4, 5},
                      {' ', ' ', ' ', ' ', 1, 'a', 'b', 'c', 'O', 'K', 'c', 'd', 'C', 'a', 'f', 0xE9,
                       'x', 0, 'y', ' '});
    // Eight characters in three dimensions give only ab and cd: the first dimension is the text
    // length, the second the number of texts, and the rest is not returned.
    builder.parameter(2, "CUBE", -1, {2, 2, 2}, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'});
    // Without dimensions the parameter is a single character, and it still reads back as an array
    // of one text.
    builder.parameter(2, "LETTER", -1, {}, {'x'});
    // Bytes are read as signed: 200 becomes 200 - 256 = -56 and 128 becomes -128.
    builder.parameter(2, "BYTES", 1, {3}, {200, 5, 128});
    builder.integers(2, "WORDS", {-2, 300, 32767}, {3});
    // The two dimensions are not kept on reading: the script gets one flat array of four values in
    // the order they were stored.
    builder.reals(2, "GRID", {1.5f, -0.25f, 2.0f, 8.0f}, {2, 2});
    // A dimension of 0 means no elements, which must read as an empty array and not as an error.
    builder.parameter(2, "NONE", 2, {0}, {});
    const TempDir folder;
    folder.write("params.c3d", builder.build());
    // The script asks for Point and Labels although the file has POINT and LABELS, so names have
    // to match whatever their case.
    const ScriptOutcome outcome = runMain(
        folder,
        "  VAR grid;\n"
        "  PRINT OpenFile(\"params.c3d\"), ENDL;\n"
        "  PRINT GetC3DParam(\"Point\", \"Labels\"), ENDL;\n"
        "  PRINT GetC3DParam(\"TRIAL\", \"NAME\"), ENDL;\n"
        "  PRINT GetC3DParam(\"TRIAL\", \"NOTES\"), ENDL;\n"
        "  PRINT GetC3DParam(\"TRIAL\", \"CUBE\"), ENDL;\n"
        "  PRINT GetC3DParam(\"TRIAL\", \"LETTER\"), ENDL;\n"
        "  PRINT GetC3DParam(\"TRIAL\", \"BYTES\"), \" \", GetC3DParam(\"TRIAL\", \"WORDS\"), ENDL;\n"
        "  grid := GetC3DParam(\"TRIAL\", \"GRID\");\n"
        "  PRINT grid, \" \", TypeOf(grid[0]), ENDL;\n"
        "  PRINT GetC3DParam(\"TRIAL\", \"NONE\"), ENDL;\n");
    EXPECT_EQ(outcome.result, 0) << outcome.format();
    EXPECT_EQ(outcome.output,
              "TRUE\n"
              "{LASI,RASI}\n"
              "{abc}\n"
              "{ ,,OKcd,Caf\xE9,x}\n"
              "{ab,cd}\n"
              "{x}\n"
              "{-56,5,-128} {-2,300,32767}\n"
              "{1.5,-0.25,2,8} Real\n"
              "{}\n");
}
