// The argument errors of every data-file built-in, as a table of one-line scripts, and the bundled
// example trial with its script.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data_file/data_file_api.h"
#include "engine/testing/script_runner.h"
#include "platform/testing/temp_dir.h"
#include "runtime/tests/data_file_test_support.h"

using movalt::engine::testing::runScript;
using movalt::engine::testing::ScriptOutcome;
using movalt::platform::testing::TempDir;

namespace {

// The working folder for one scope.
class WorkingFolder {
public:
    // The old folder is saved in the initialiser, before the body changes it; the other order
    // would save the new one.
    explicit WorkingFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    // Runs on every way out of the scope, so a later test does not start in a temporary folder
    // that is already deleted.
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    // A copy would put the folder back a second time, at a moment its owner does not expect.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    // The full path as current_path gave it, so it stays valid even when a script has changed the
    // folder meanwhile.
    std::filesystem::path previous_;
};

// The call is pasted into the script and also expected word for word in the report, so its spacing
// matters. The name serves both the report and the test name.
struct ArgumentCase {
    const char* call;
    const char* builtin;
};

// A call of each built-in that takes arguments, with one argument of a type it refuses.
const ArgumentCase argumentCases[] = {
    {"OpenFile(1)", "OpenFile"},
    {"CreateData(1, 2, 100.0, 0, 0, 3.0)", "CreateData"},
    {"SaveCopyAs(\"x.c3d\", 3.0)", "SaveCopyAs"},
    {"WriteDfn(NIL)", "WriteDfn"},
    {"SetDefaultParams(3, 100)", "SetDefaultParams"},
    {"GetData(0.0, 0)", "GetData"},
    {"PutData(1.0, 0, \"0\")", "PutData"},
    {"GetDataBuffer(TRUE)", "GetDataBuffer"},
    {"PutDataBuffer({1.0}, 0)", "PutDataBuffer"},
    {"PutCurrentDataBuffer(IVector(2, 1, 1))", "PutCurrentDataBuffer"},
    {"GetAnalogData(0, 0.0)", "GetAnalogData"},
    {"PutAnalogData(1, 0, 0)", "PutAnalogData"},
    {"GetAnalogDataBuffer(\"0\")", "GetAnalogDataBuffer"},
    {"PutAnalogDataBuffer(FVector(2, 0.0, 0.0), 0.0)", "PutAnalogDataBuffer"},
    {"CutBorder(0, 2.0)", "CutBorder"},
    {"AddForcePlate(2, FVector(6, 1.0, 1.0), FVector(12, 0.0, 0.0), FVector(3, 0.0, 0.0))", "AddForcePlate"},
    {"GetForcePlateInfo(0, 0.0, IVector(8, 0, 0), FVector(12, 0.0, 0.0), FVector(3, 0.0, 0.0))", "GetForcePlateInfo"},
    {"SetForcePlateInfo(0, 2, IVector(8, 1, 1), FVector(12, 0.0, 0.0), IVector(3, 0, 0))", "SetForcePlateInfo"},
    {"GetForcePlateData(0.0, TRUE)", "GetForcePlateData"},
    {"GetMarkerName(\"1\")", "GetMarkerName"},
    {"GetMarkerNum(1)", "GetMarkerNum"},
    {"RenameMarker(0.0, \"X\")", "RenameMarker"},
    {"RenameMarkerEx(0, \"X\", \"d\", 1)", "RenameMarkerEx"},
    {"NewMarker(NIL)", "NewMarker"},
    {"NewMarkerEx(\"X\", 1, \"mm\")", "NewMarkerEx"},
    {"DeleteMarker(TRUE)", "DeleteMarker"},
    {"SetEventPosition(1, 2)", "SetEventPosition"},
    {"GetEventPosition(1)", "GetEventPosition"},
    {"GetEventNameFromFrame(1.0)", "GetEventNameFromFrame"},
    {"GetEventName(\"0\")", "GetEventName"},
    {"DeleteEvent(1.0)", "DeleteEvent"},
    {"GetC3DParam(1, \"RATE\")", "GetC3DParam"},
    {"SetFullModelName(1)", "SetFullModelName"},
    {"TranslateModel(0.0, 1, 2, 3)", "TranslateModel"},
    {"RotateModel(\"0\", 1, 2, 3)", "RotateModel"},
    {"GetCGWeight(0.0)", "GetCGWeight"},
    {"GetCGMass(0.0)", "GetCGMass"},
    {"GetCGInertia(0.0)", "GetCGInertia"},
    {"GetCGData(0, 0.0)", "GetCGData"},
    {"SetCGData(IVector(2, 0, 0), 0, 0)", "SetCGData"},
    {"GetCGForce(0.0, 0)", "GetCGForce"},
    {"GetCGTorque(0, 0.0)", "GetCGTorque"},
    {"GetJointForce(0, \"0\")", "GetJointForce"},
    {"GetJointTorque(NIL, 0)", "GetJointTorque"},
    {"GetSegmentName(0.0)", "GetSegmentName"},
    {"GetJointName(0.0)", "GetJointName"},
    {"GetJointSegment(0.0)", "GetJointSegment"},
    {"SetStructure(12)", "SetStructure"},
    {"AddAnalogDataFile(0)", "AddAnalogDataFile"},
    {"SetAnalogData(FVector(2, 0.0, 0.0))", "SetAnalogData"},
    {"GetAnalogName(1.0)", "GetAnalogName"},
    {"RenameAnalogChannel(0, 1)", "RenameAnalogChannel"},
    {"RenameAnalogChannelEx(0, \"Fz\", \"vertical\", NIL)", "RenameAnalogChannelEx"},
    {"AddC3DScalar(1)", "AddC3DScalar"},
    {"AddC3DScalarEx(\"S\", \"d\", 1)", "AddC3DScalarEx"},
    {"AddC3DAngle(1)", "AddC3DAngle"},
    {"AddC3DAngleEx(\"A\", 1, \"deg\")", "AddC3DAngleEx"},
    {"AddC3DPower(1.0)", "AddC3DPower"},
    {"AddC3DPowerEx(1, \"d\", \"W\")", "AddC3DPowerEx"},
    {"AddC3DForce(TRUE)", "AddC3DForce"},
    {"AddC3DForceEx(\"F\", \"d\", 1.0)", "AddC3DForceEx"},
    {"AddC3DMoment({})", "AddC3DMoment"},
    {"AddC3DMomentEx(\"M\", {}, \"Nmm\")", "AddC3DMomentEx"},
    {"AddC3DReaction(NIL)", "AddC3DReaction"},
    {"AddC3DReactionEx(NIL, \"d\", \"N\")", "AddC3DReactionEx"},
};

// Holds no state; each case makes its own folder, script and trial.
class DataFileArgumentErrors : public ::testing::TestWithParam<ArgumentCase> {};

}  // namespace

TEST_P(DataFileArgumentErrors, StopTheScriptNamingTheBuiltin)
{
    registerBuiltinsOnce();
    const TempDir folder;
    const auto script = folder.write("call.kzs", std::string("PROCEDURE Main()\n  CreateData(1, 5, 100.0, 1, 1, 3);\n  ") +
                                                     GetParam().call + ";\n  PRINT \"never\";\nEND;\n");
    // Declared outside the block so that the outcome outlives the two guards, which restore the
    // check mode and then the folder before anything is compared.
    ScriptOutcome outcome;
    {
        const WorkingFolder working(folder.path());
        const ScopedCheckMode checkModeOff(false);
        outcome = runScript(script);
    }
    // Comes before the assertions because a failing ASSERT_EQ leaves the function at once and
    // would leave the trial open for the next case.
    CloseData();
    EXPECT_EQ(outcome.result, 1);
    // Empty output shows that the statement after the call was not reached.
    EXPECT_EQ(outcome.output, "");
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0], std::string("Movalt Run Time Error: Wrong type or number of argument | Error in function : ") +
                                    GetParam().builtin + " - line 3 :   " + GetParam().call + "; | File : call.kzs");
}

// The built-in's name becomes the test name, and these must be unique within the suite, so a
// second row for the same built-in needs another naming scheme.
INSTANTIATE_TEST_SUITE_P(Calls, DataFileArgumentErrors, ::testing::ValuesIn(argumentCases),
                         [](const ::testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.builtin); });

// The bundled example opens its trial from the project's folder as from its own.
TEST(DataFileExample, WalkTrialPrintsWhatTheTrialHolds)
{
    registerBuiltinsOnce();
    // This path is used again after the working folder has changed, so the build has to supply it
    // as an absolute one.
    const std::filesystem::path project(MOVALT_SOURCE_DIR);
    // The peak time of 0.383 s is a multiple of the 1 ms analog step but not of the 10 ms frame
    // step, so that line depends on the analog rate and not only on the frame rate.
    const std::string expected =
        "Frames: 100 at 100 Hz\n"
        "Markers: 6 (LASI RASI LHEE RHEE LTOE RTOE)\n"
        "Analog: 6 channels at 1000 Hz\n"
        "Force plates: 1\n"
        "Mean height of RASI: 948.47 mm\n"
        "Peak vertical force: 856.61 N at 0.383 s\n";
    // From the project folder the trial is not in the current folder, from examples it is; the
    // same script must print the same text in both cases.
    for (const auto& folder : {project, project / "examples"}) {
        ScriptOutcome outcome;
        {
            const WorkingFolder working(folder);
            const ScopedCheckMode checkModeOff(false);
            outcome = runScript(project / "examples" / "walk_trial.kzs");
        }
        // Expectations that do not end the test, so a failure from the first folder still lets the
        // second one run.
        EXPECT_EQ(outcome.output, expected) << "from " << folder;
        EXPECT_EQ(outcome.result, 0) << outcome.format();
    }
}

// The bundled trial is what its generator writes.
TEST(DataFileExample, WalkTrialIsTheGeneratorsOutput)
{
    const std::filesystem::path generator = std::filesystem::path(MOVALT_BINARY_DIR) / "bin" / "make_walk_trial";
    // The generator is a separate program that a build may leave out, and then there is nothing to
    // compare.
    if (!std::filesystem::exists(generator)) GTEST_SKIP() << "the generator is not built: " << generator;
    const TempDir folder;
    // The single quotes keep a path with blanks together as one word for the shell that
    // std::system starts.
    const std::string command = "'" + generator.string() + "' '" + (folder / "walk.c3d").string() + "'";
    // Ends the test on failure, since without a written file the comparison below would say
    // nothing useful.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The two files must agree in full, so the generator's output may depend on neither the clock
    // nor chance.
    EXPECT_EQ(movalt::platform::testing::readFile(folder / "walk.c3d"),
              movalt::platform::testing::readFile(std::filesystem::path(MOVALT_SOURCE_DIR) / "examples" / "walk.c3d"))
        << "run build/bin/make_walk_trial examples/walk.c3d and commit the trial";
}
