/*
 * Runs the free functions of the data file interface under GoogleTest against the single current
 * trial they share. A test builds a small trial with CreateData, changes it through the setters
 * and reads it back through the getters, or sends it through a file in a temporary folder and
 * opens it again. Since the current trial is global state, the fixture closes it around each test,
 * and a second CreateData or OpenData inside a test replaces the first trial. Refused calls are
 * checked by their return value and by buffers filled beforehand, which show whether anything was
 * written.
 */
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/c3d_param.h"
#include "data/data_file.h"
#include "engine/data_file/data_file_api.h"
#include "engine/run_time_errors.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"

using movalt::platform::testing::readFile;
using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;

namespace {

// Every test starts and ends without a current trial, in the folder it started in (reading a C3D
// trial makes its folder the current one).
class DataFileApi : public ::testing::Test {
protected:
    void SetUp() override { CloseData(); }
    void TearDown() override
    {
        // The trial is closed before the folder is restored. The starting folder was recorded when
        // the fixture was constructed, before the test body could open a file.
        CloseData();
        std::filesystem::current_path(startFolder_);
    }

private:
    std::filesystem::path startFolder_ = std::filesystem::current_path();
};

// 2 markers x 10 frames at 100 Hz, 6 analog channels at 1000 Hz, one type-2 plate on channels 1-6.
void createTrialWithPlate()
{
    // Ten samples for each of the 10 frames give 100 analog rows. A failing ASSERT here leaves
    // only this helper, so the calling test would still go on.
    ASSERT_TRUE(CreateData(2, 10, 100.0, 6, 10, 3));
    // Channels are counted from 1; the list has eight slots, and the two a type-2 plate does not
    // need stay 0.
    const std::array<int32_t, 8> channels{1, 2, 3, 4, 5, 6, 0, 0};
    const std::array<double, 12> corners{0.2, 0.3, 0, -0.2, 0.3, 0, -0.2, -0.3, 0, 0.2, -0.3, 0};
    const std::array<double, 3> origin{0, 0, -0.04};
    ASSERT_TRUE(AddForcePlateInfo(2, channels.data(), corners.data(), origin.data()));
}

// Without a trial, counts and values are 0, searches give -1 and actions give false. Most text
// buffers stay as they were, but GetStructure empties its buffer before it looks for a trial.
TEST_F(DataFileApi, WithoutTrialEveryFunctionGivesItsNeutralAnswer)
{
    ScriptedUi ui;
    char text[movalt::data_file::linkBufferSize] = "untouched";
    double values[4] = {7, 7, 7, 7};
    EXPECT_EQ(movalt::data_file::currentTrial(), nullptr);
    EXPECT_EQ(GetNbFrames(), 0);
    EXPECT_EQ(GetNbMarkers(), 0);
    EXPECT_EQ(GetDimension(), 0);
    EXPECT_EQ(GetRate(), 0.0);
    EXPECT_EQ(GetARate(), 0.0);
    EXPECT_EQ(GetMarkerNum("RASI"), -1);
    EXPECT_EQ(GetEventPos("Heel strike"), -1);
    // The literal 0 is an int, so this picks the overload that takes a position, not the one that
    // takes a name.
    EXPECT_EQ(GetEventPos(0), -1);
    EXPECT_EQ(GetData(0, 0), 0.0);
    EXPECT_FALSE(SaveFile());
    EXPECT_FALSE(SaveCopyAs("/nowhere/x.c3d", 3));
    EXPECT_FALSE(GetDataCol(values, 0, 4));
    EXPECT_EQ(values[0], 7.0);
    EXPECT_EQ(GetForcePlateDynamics(0, true), nullptr);
    _GetDataFileName(text);
    EXPECT_STREQ(text, "untouched");
    EXPECT_FALSE(GetScalarName(text, 0));
    EXPECT_STREQ(text, "untouched");
    GetStructure(text);
    EXPECT_STREQ(text, "");
    double mass = 5;
    // The 0 is the stub's answer and not a mass; the output argument keeps its 5.
    EXPECT_EQ(GetCGMass(0, mass), 0);
    EXPECT_EQ(mass, 5.0);
    EXPECT_TRUE(ui.boxes.empty()) << "the stub notice is silent while switched off";
}

TEST_F(DataFileApi, StubNoticeShowsOnlyWhenSwitchedOn)
{
    ScriptedUi ui;
    _SetInterError(1);
    double mass = 0;
    EXPECT_EQ(GetCGMass(0, mass), 0);
    // Switched off again before the ASSERT below, which could leave the test early and let the
    // global switch stay on for later tests.
    _SetInterError(0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Function doesnt exist in this version!");
    int32_t pair[2] = {3, 3};
    GetModelJointSeg(0, pair);
    EXPECT_EQ(pair[0], -1);
    EXPECT_EQ(pair[1], -1);
    EXPECT_EQ(GetDataCursorPos(), -1);
}

// Dimension 2 is raised to 3, so 10 markers take 30 columns, and 100 frames of 10 samples give
// 1000 analog rows. Rates are compared with a tolerance because the trial keeps periods in
// milliseconds as floats: 1000 / 10 ms gives 100 Hz.
TEST_F(DataFileApi, CreateDataRaisesTheDimensionAndDerivesRates)
{
    ASSERT_TRUE(CreateData(10, 100, 100.0, 4, 10, 2));
    EXPECT_EQ(GetDimension(), 3);
    EXPECT_EQ(GetNbCols(), 30);
    EXPECT_EQ(GetNbMarkers(), 10);
    EXPECT_EQ(GetNbFrames(), 100);
    EXPECT_NEAR(GetRate(), 100.0, 1e-3);
    EXPECT_EQ(GetANbLigs(), 1000);
    EXPECT_EQ(GetANbCols(), 4);
    EXPECT_NEAR(GetARate(), 1000.0, 1e-2);
    EXPECT_EQ(GetDataFirstFrame(), 0);
    // The last frame of a new trial is the frame count, 100, not the index of the last row, 99.
    EXPECT_EQ(GetDataLastFrame(), 100);
}

TEST_F(DataFileApi, CreateDataOfImpossibleSizesLeavesNoTrial)
{
    // A valid trial comes first, so that the null check below proves that a failed CreateData also
    // drops the trial it was meant to replace.
    ASSERT_TRUE(CreateData(1, 1, 100.0, 0, 0, 3));
    EXPECT_FALSE(CreateData(-1, 10, 100.0, 0, 0, 3));
    EXPECT_EQ(movalt::data_file::currentTrial(), nullptr);
    EXPECT_FALSE(CreateData(2, 10, 100.0, 3, 0, 3)) << "channels without samples per frame";
    EXPECT_FALSE(CreateData(2, 10, 0.0, 0, 0, 3)) << "a rate of 0";
}

TEST_F(DataFileApi, ValuesOutsideTheMatricesAreNeitherReadNorWritten)
{
    ASSERT_TRUE(CreateData(2, 5, 50.0, 2, 2, 3));
    // Row 4, column 5 is the last cell of the 5 x 6 point matrix, and row 9, column 1 the last of
    // the 10 x 2 analog matrix. Both values are exact as floats, so they can be compared for
    // equality.
    PutData(1.5f, 4, 5);
    PutAData(2.5f, 9, 1);
    EXPECT_EQ(GetData(4, 5), 1.5);
    EXPECT_EQ(GetAData(9, 1), 2.5);
    // One step over each edge. Column 6 of row 0 matters most: without a column check its offset,
    // 0 * 6 + 6, would be the first cell of row 1, which the sum below would reveal.
    for (const auto& [row, col] : std::vector<std::pair<int32_t, int32_t>>{{-1, 0}, {0, -1}, {5, 0}, {0, 6}}) {
        PutData(9.0f, row, col);
        EXPECT_EQ(GetData(row, col), 0.0) << row << "," << col;
    }
    PutAData(9.0f, 10, 0);
    PutAData(9.0f, 0, -1);
    EXPECT_EQ(GetAData(10, 0), 0.0);
    double sum = 0;
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t col = 0; col < 6; ++col) sum += GetData(row, col);
    EXPECT_EQ(sum, 1.5) << "no write outside the matrix landed inside it";
}

// Reading and writing treat a wrong length differently: a read of too many values is cut to the
// frame count and succeeds, while a write of too many is refused as a whole. One marker gives
// columns 0 to 2, so column 3 is the first one outside.
TEST_F(DataFileApi, ColumnsAreReadAndWrittenWithinTheRows)
{
    ASSERT_TRUE(CreateData(1, 4, 100.0, 0, 0, 3));
    const std::vector<double> ramp{1, 2, 3, 4};
    ASSERT_TRUE(PutDataCol(ramp.data(), 2, 4));
    std::vector<double> read(6, -1.0);
    ASSERT_TRUE(GetDataCol(read.data(), 2, 6));
    EXPECT_EQ(read, (std::vector<double>{1, 2, 3, 4, -1, -1})) << "only as many values as there are frames";
    const std::vector<double> tooLong(5, 9.0);
    EXPECT_FALSE(PutDataCol(tooLong.data(), 2, 5));
    EXPECT_FALSE(PutDataCol(ramp.data(), 3, 4));
    EXPECT_FALSE(PutDataCol(ramp.data(), -1, 4));
    EXPECT_FALSE(GetDataCol(read.data(), -1, 4));
    ASSERT_TRUE(GetDataCol(read.data(), 2, 4));
    EXPECT_EQ(read[0], 1.0) << "a refused write changed nothing";
    // Writes two values into column 0. The four read back are 1, 2 and the zeros of the new trial,
    // and the last two entries keep their earlier -1.
    ASSERT_TRUE(PutCurrentDataCol(ramp.data(), 2));
    ASSERT_TRUE(GetCurrentDataCol(read.data(), 4));
    EXPECT_EQ(read, (std::vector<double>{1, 2, 0, 0, -1, -1}));
    EXPECT_FALSE(GetADataCol(read.data(), 0, 4)) << "no analog matrix";
}

// The first frame must stay below the last, and the last frame is only taken above the first and
// below the frame count. SetDataFirstFrame returns its argument even when refused, so its effect
// is checked through the getter; SetDataLastFrame returns the value now in force.
TEST_F(DataFileApi, FrameRangeBoundaries)
{
    ASSERT_TRUE(CreateData(1, 10, 100.0, 0, 0, 3));
    SetDataFirstFrame(10);
    EXPECT_EQ(GetDataFirstFrame(), 0) << "equal to the last frame";
    SetDataFirstFrame(-1);
    EXPECT_EQ(GetDataFirstFrame(), 0);
    SetDataFirstFrame(3);
    EXPECT_EQ(GetDataFirstFrame(), 3);
    EXPECT_EQ(SetDataLastFrame(10), 10) << "the number of frames changes nothing";
    EXPECT_EQ(SetDataLastFrame(3), 10) << "not above the first frame";
    EXPECT_EQ(SetDataLastFrame(7), 7);
    EXPECT_EQ(GetDataLastFrame(), 7);
}

TEST_F(DataFileApi, SaveCopyAsChoosesTheFormatByCode)
{
    TempDir dir;
    ASSERT_TRUE(CreateData(2, 3, 100.0, 0, 0, 3));
    PutData(1.25f, 0, 0);
    std::array<std::string, 5> written;
    // Code 7 stands for the codes without a format of their own, which fall back to text.
    const std::array<int32_t, 5> codes{0, 1, 2, 3, 7};
    for (size_t k = 0; k < codes.size(); ++k) {
        const auto file = dir / ("copy" + std::to_string(codes[k]) + ".dat");
        ASSERT_TRUE(SaveCopyAs(file.c_str(), codes[k])) << codes[k];
        written[k] = readFile(file);
        ASSERT_FALSE(written[k].empty()) << codes[k];
    }
    EXPECT_EQ(written[1], written[4]) << "codes 1 and 7 both write text";
    EXPECT_NE(written[0], written[1]);
    EXPECT_NE(written[2], written[1]);
    EXPECT_EQ(written[3][1], '\x50') << "a C3D file";
    // The copies were written as .dat because the code alone picks the format; this one gets its
    // usual extension before it is opened.
    std::filesystem::rename(dir / "copy3.dat", dir / "copy3.c3d");
    EXPECT_TRUE(OpenData((dir / "copy3.c3d").c_str()));
    EXPECT_EQ(GetNbMarkers(), 2);
    EXPECT_EQ(GetData(0, 0), 1.25);
    EXPECT_FALSE(SaveCopyAs(nullptr, 3));
    EXPECT_TRUE(WriteDfn((dir / "copy.dfn").c_str()));
    EXPECT_FALSE(readFile(dir / "copy.dfn").empty());
    EXPECT_FALSE(WriteDfn(nullptr));
}

TEST_F(DataFileApi, SaveFileWritesTheTrialBackToItsOwnFile)
{
    TempDir dir;
    const auto file = dir / "trial.c3d";
    ASSERT_TRUE(CreateData(1, 3, 100.0, 0, 0, 3));
    // A created trial has not come from a file, so it is saved and opened first to give SaveFile a
    // file to write back to.
    ASSERT_TRUE(SaveCopyAs(file.c_str(), 3));
    ASSERT_TRUE(OpenData(file.c_str()));
    char name[movalt::data_file::fileNameBufferSize] = "";
    _GetDataFileName(name);
    EXPECT_EQ(std::filesystem::path(name).filename(), "trial.c3d");
    PutData(4.0f, 2, 2);
    ASSERT_TRUE(SaveFile());
    // Opening again discards the trial in memory, so the 4.0 read next can only come from the
    // file.
    ASSERT_TRUE(OpenData(file.c_str()));
    EXPECT_EQ(GetData(2, 2), 4.0);
    EXPECT_FALSE(SaveCopyAs((dir / "missing-folder" / "x.c3d").c_str(), 3)) << "a failed write";
}

TEST_F(DataFileApi, OpenDataOfAFileWithoutFramesLeavesNoTrial)
{
    TempDir dir;
    // CreateData accepts 0 frames and such a trial can be saved; it is OpenData that turns it
    // down, since it wants at least one marker and one frame.
    ASSERT_TRUE(CreateData(2, 0, 100.0, 0, 0, 3));
    ASSERT_TRUE(SaveCopyAs((dir / "empty.c3d").c_str(), 3));
    ASSERT_TRUE(CreateData(2, 5, 100.0, 0, 0, 3));
    EXPECT_FALSE(OpenData((dir / "empty.c3d").c_str()));
    EXPECT_EQ(movalt::data_file::currentTrial(), nullptr) << "the previous trial is closed too";
    EXPECT_FALSE(OpenData((dir / "absent.c3d").c_str()));
    EXPECT_FALSE(OpenData(nullptr));
}

TEST_F(DataFileApi, AssignDataTakesAHostTrial)
{
    // Allocated with new because the engine later frees it with delete. After CloseData the
    // pointer must not be used.
    auto* hostTrial = new TDataFile(3, 4, 100.0f, 0, 0, 3);
    ASSERT_TRUE(CreateData(1, 1, 100.0, 0, 0, 3));
    EXPECT_EQ(AssignData(hostTrial), hostTrial);
    EXPECT_EQ(GetNbMarkers(), 3);
    // The same pointer must not be freed while it becomes the current trial again.
    EXPECT_EQ(AssignData(hostTrial), hostTrial) << "assigning the current trial again keeps it";
    EXPECT_EQ(GetNbMarkers(), 3);
    CloseData();  // the engine owns what it was handed
    EXPECT_EQ(GetNbMarkers(), 0);
}

TEST_F(DataFileApi, MarkerAndChannelNames)
{
    ASSERT_TRUE(CreateData(2, 3, 100.0, 2, 1, 3));
    char name[movalt::data_file::nameBufferSize];
    ASSERT_TRUE(RenameMarker(1, "RASI", "mm", ""));
    EXPECT_FALSE(RenameMarker(2, "X", nullptr, nullptr));
    EXPECT_FALSE(RenameMarker(-1, "X", nullptr, nullptr));
    ASSERT_TRUE(GetMarker(name, 1));
    EXPECT_STREQ(name, "RASI");
    EXPECT_FALSE(GetMarker(name, -1));
    // The search ignores case and surrounding blanks.
    EXPECT_EQ(GetMarkerNum("  rasi "), 1);
    ASSERT_TRUE(NewMarker("LASI", "mm", "left"));
    EXPECT_EQ(GetNbMarkers(), 3);
    EXPECT_TRUE(DeleteMarkerNum(0));
    // LASI was appended at index 2 and moves down to 1 when marker 0 is deleted.
    EXPECT_EQ(GetMarkerNum("LASI"), 1);
    // Renaming counts channels from 0, while GetChannelName counts from 1, so index 1 here and
    // channel 2 below are the same channel.
    ASSERT_TRUE(RenameAnalogChannel(1, "Fz", "N", ""));
    EXPECT_FALSE(RenameAnalogChannel(2, "X", nullptr, nullptr));
    EXPECT_FALSE(RenameAnalogChannel(-1, "X", nullptr, nullptr));
    ASSERT_TRUE(GetChannelName(name, 2)) << "channels counted from 1";
    EXPECT_STREQ(name, "Fz");
}

TEST_F(DataFileApi, OtherNameListsAnswerForExistingEntriesOnly)
{
    ASSERT_TRUE(CreateData(2, 3, 100.0, 0, 0, 3));
    ASSERT_TRUE(RenameMarker(0, "LKneeAngles", "", ""));
    ASSERT_TRUE(RenameMarker(1, "RKneeAngles", "", ""));
    char name[movalt::data_file::nameBufferSize] = "untouched";
    EXPECT_FALSE(GetAngleName(name, 0)) << "no list yet";
    EXPECT_STREQ(name, "untouched");
    AddAngleName("LKneeAngles", "deg", "");
    AddAngleName("RKneeAngles", "deg", "");
    // An angle name is only taken when a marker carries it, so the count stays at 2.
    AddAngleName("NotAMarker", "deg", "");
    EXPECT_EQ(GetNbAngles(), 2);
    EXPECT_EQ(GetNbScalars(), 0);
    EXPECT_TRUE(GetAngleName(name, 0)) << "entry 0 exists";
    EXPECT_STREQ(name, "LKneeAngles");
    EXPECT_TRUE(GetAngleName(name, 1));
    EXPECT_STREQ(name, "RKneeAngles");
    EXPECT_FALSE(GetAngleName(name, 2));
    EXPECT_STREQ(name, "") << "no text for an entry that is not there";
    EXPECT_FALSE(GetAngleName(name, -1));
}

TEST_F(DataFileApi, EventsByNameFrameAndPosition)
{
    ASSERT_TRUE(CreateData(1, 50, 100.0, 0, 0, 3));
    ASSERT_TRUE(SetEventPos(12, "Heel Strike"));
    ASSERT_TRUE(SetEventPos(30, "Toe Off"));
    // Two events may share a frame; this pair settles which one a search by frame finds and how
    // many a deletion removes.
    ASSERT_TRUE(SetEventPos(30, "Second"));
    EXPECT_EQ(GetEventNb(), 3);
    EXPECT_EQ(GetEventPos("heel strike"), 12);
    // The explicit int32_t selects the overload by position: entry 1 lies at frame 30, and entry 3
    // is one past the end.
    EXPECT_EQ(GetEventPos(int32_t{1}), 30);
    EXPECT_EQ(GetEventPos(int32_t{3}), -1);
    char name[movalt::data_file::nameBufferSize] = "x";
    EXPECT_FALSE(GetEventName(5, name));
    EXPECT_STREQ(name, "");
    EXPECT_TRUE(GetEventName(2, name));
    EXPECT_STREQ(name, "Second");
    EXPECT_TRUE(GetEventNameFromFrame(30, name));
    // Of the two events at frame 30, the one entered first is found.
    EXPECT_STREQ(name, "Toe Off");
    EXPECT_TRUE(DeleteEvent(30));
    // Both events at frame 30 went in one call, leaving only the one at frame 12.
    EXPECT_EQ(GetEventNb(), 1);
    EXPECT_FALSE(DeleteEvent(30));
}

TEST_F(DataFileApi, ForcePlatesAndTheirDescription)
{
    createTrialWithPlate();
    EXPECT_EQ(GetNbForcePlates(), 1);
    int32_t type = 0;
    std::array<int32_t, 8> channels{};
    std::array<double, 12> corners{};
    std::array<double, 3> origin{};
    ASSERT_TRUE(GetForcePlateInfo(0, type, channels.data(), corners.data(), origin.data()));
    EXPECT_EQ(type, 2);
    EXPECT_EQ(channels[5], 6);
    EXPECT_NEAR(corners[0], 0.2, 1e-6);
    EXPECT_NEAR(origin[2], -0.04, 1e-6);
    EXPECT_FALSE(GetForcePlateInfo(1, type, channels.data(), corners.data(), origin.data()));
    EXPECT_FALSE(GetForcePlateInfo(-1, type, channels.data(), corners.data(), origin.data()));
    // Type 0 is sent on purpose; the call succeeds and the stored type is replaced.
    ASSERT_TRUE(SetForcePlateInfo(0, 0, channels.data(), corners.data(), origin.data()));
    ASSERT_TRUE(GetForcePlateInfo(0, type, channels.data(), corners.data(), origin.data()));
    EXPECT_EQ(type, 2) << "a type outside 1 .. 3 becomes 2";

    // The new trial has no analog channels, and a plate needs them for its signals.
    ASSERT_TRUE(CreateData(1, 10, 100.0, 0, 0, 3));
    EXPECT_FALSE(AddForcePlateInfo(2, channels.data(), corners.data(), origin.data())) << "no analog data";
}

// Each plate channel gets a ramp, so neighbouring samples differ and picking the wrong sample
// would show. With 10 samples per frame, frame f must equal sample 10 * f.
TEST_F(DataFileApi, PlateDynamicsAtFrameRateTakeEveryKthSample)
{
    createTrialWithPlate();
    for (int32_t sample = 0; sample < GetANbLigs(); ++sample) {
        PutAData(100.0f + sample, sample, 2);  // Fz
        PutAData(0.5f * sample, sample, 3);  // Mx
    }
    // The caller owns the returned matrices, hence the unique_ptr.
    std::unique_ptr<TBMatrice> perSample(GetForcePlateDynamics(0, false));
    std::unique_ptr<TBMatrice> perFrame(GetForcePlateDynamics(0, true));
    ASSERT_TRUE(perSample && perFrame);
    EXPECT_EQ(perSample->rows, 100);
    EXPECT_EQ(perSample->cols, 8);
    ASSERT_EQ(perFrame->rows, 10);
    // The matrices are locked before their data pointers are read directly.
    perSample->Lock();
    perFrame->Lock();
    // Rows hold 8 values one after another: frame 3 starts at 3 * 8 = 24 in the short matrix and
    // at 30 * 8 = 240 in the long one.
    for (int32_t frame = 0; frame < 10; ++frame)
        for (int32_t k = 0; k < 8; ++k)
            EXPECT_EQ(perFrame->data[frame * 8 + k], perSample->data[frame * 10 * 8 + k]) << frame << "," << k;
    // Guards the comparison above, which would also hold if all samples were the same.
    EXPECT_NE(perSample->data[10 * 8 + 2], perSample->data[11 * 8 + 2]) << "Fz follows the ramp";
    EXPECT_EQ(GetForcePlateDynamics(1, true), nullptr);
    EXPECT_EQ(GetForcePlateDynamics(-1, true), nullptr);
}

TEST_F(DataFileApi, StructureTextIsBounded)
{
    ASSERT_TRUE(CreateData(5, 2, 100.0, 0, 0, 3));
    SetStructure("1-2-3,4-5");
    std::vector<char> text(movalt::data_file::linkBufferSize);
    GetStructure(text.data());
    EXPECT_STREQ(text.data(), "1-2-3,4-5");
    // Of the 3000 characters 2559 remain, one less than the link buffer size, which leaves room
    // for the closing zero.
    SetStructure(std::string(3000, '1').c_str());
    GetStructure(text.data());
    EXPECT_EQ(std::string(text.data()).size(), 2559u);
}

TEST_F(DataFileApi, C3DParametersAreFoundByGroupAndNameInAnyCase)
{
    EXPECT_EQ(FindC3DParam("POINT", "RATE"), nullptr);
    ASSERT_TRUE(CreateData(2, 10, 100.0, 0, 0, 3));
    // A trial made by CreateData has no POINT:RATE parameter yet, so the test adds the group by
    // hand.
    EXPECT_EQ(FindC3DParam("POINT", "RATE"), nullptr);
    auto group = std::make_unique<C3DGroup>(1, "POINT", false);
    const uint8_t rate[4] = {0, 0, 0xc8, 0x42};  // 100.0 as an Intel float
    ASSERT_TRUE(group->AddParam("RATE", C3DParam::typeFloat, nullptr, 0, rate, 1, false));
    // The trial takes over the group, so the local pointer is empty from here on.
    movalt::data_file::currentTrial()->groups.push_back(std::move(group));
    const C3DParam* found = FindC3DParam("point", "Rate");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->numberAt(0), 100.0);
    EXPECT_EQ(FindC3DParam("POINT", "SCALE"), nullptr);
    EXPECT_EQ(FindC3DParam("ANALOG", "RATE"), nullptr);
    EXPECT_EQ(FindC3DParam(nullptr, "RATE"), nullptr);
    EXPECT_EQ(FindC3DParam("POINT", nullptr), nullptr);
}

TEST_F(DataFileApi, OpensARealGaitTrial)
{
    const std::filesystem::path file = std::filesystem::path(MOVALT_FIXTURES_DIR) / "external" / "2198928.c3d";
    // The recording lies outside the sources, so its absence skips the test instead of failing it.
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "outside fixture absent: " << file;
    TempDir copyFolder;
    ASSERT_TRUE(OpenData(file.c_str()));
    EXPECT_EQ(GetNbMarkers(), 94);
    EXPECT_EQ(GetNbFrames(), 189);
    EXPECT_EQ(GetANbCols(), 40);
    EXPECT_EQ(GetANbLigs(), 1890);
    EXPECT_EQ(GetNbForcePlates(), 4);
    EXPECT_EQ(GetEventNb(), 6);
    // Agrees with the sizes above: 1890 analog rows over 189 frames are 10 samples per frame.
    EXPECT_NEAR(GetARate() / GetRate(), 10.0, 1e-3);
    std::unique_ptr<TBMatrice> dynamics(GetForcePlateDynamics(0, true));
    ASSERT_TRUE(dynamics);
    EXPECT_EQ(dynamics->rows, 189);
    ASSERT_TRUE(SaveCopyAs((copyFolder / "copy.c3d").c_str(), 3));
    // The copy is opened to show that the marker and frame counts survive writing and reading.
    ASSERT_TRUE(OpenData((copyFolder / "copy.c3d").c_str()));
    EXPECT_EQ(GetNbMarkers(), 94);
    EXPECT_EQ(GetNbFrames(), 189);
}

}  // namespace
