#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "data/c3d_data.h"
#include "data/testing/c3d_file_builder.h"
#include "data/tests/c3d_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::data::testing::analogAt;
using movalt::data::testing::C3DFileBuilder;
using movalt::data::testing::label;
using movalt::data::testing::pointAt;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::TempDir;

namespace {

using Point = C3DFileBuilder::Point;

class C3DReader : public ::testing::Test {
protected:
    // Reads the built file with camera masks (dimension 5) and frames.
    bool read(const C3DFileBuilder& builder, bool camera = true, bool data = true, bool cutPrefixes = false)
    {
        return read(builder.build(), camera, data, cutPrefixes);
    }
    bool read(const std::string& bytes, bool camera = true, bool data = true, bool cutPrefixes = false)
    {
        const auto file = dir_.write("trial.c3d", bytes);
        path_ = file.string();
        return trial_.ReadC3DFile(path_.c_str(), false, camera, data, cutPrefixes);
    }
    std::string message() const { return trial_.GetErrorText(); }

    // Two points over three frames, two analog channels at two samples per frame.
    static C3DFileBuilder smallTrial()
    {
        C3DFileBuilder builder;
        builder.samplesPerFrame = 2;
        for (int f = 0; f < 3; ++f)
            builder.frame({{1.0f + f, 2.0f, 3.0f, 5 * 256 + 4}, {10.0f, 20.0f + f, 30.0f, 1}},
                          {100.0f + f, 200.0f, 101.0f + f, 201.0f});
        return builder;
    }

    const ScopedEnv english_{"LC_ALL", "en_US.UTF-8"};
    TempDir dir_;
    std::string path_;
    TC3DData trial_;
};

}  // namespace

TEST_F(C3DReader, PointsResidualsCameraMasksAndAnalogSamples)
{
    ASSERT_TRUE(read(smallTrial())) << message();
    EXPECT_EQ(trial_.dimension, 5);
    EXPECT_EQ(trial_.GetNbMarkers(), 2);
    EXPECT_EQ(trial_.GetNbFrames(), 3);
    EXPECT_FLOAT_EQ(pointAt(trial_, 2, 0, 0), 3.0f);
    EXPECT_FLOAT_EQ(pointAt(trial_, 1, 1, 1), 21.0f);
    EXPECT_FLOAT_EQ(pointAt(trial_, 0, 0, 3), 0.4f) << "4 steps of the scale 0.1";
    EXPECT_FLOAT_EQ(pointAt(trial_, 0, 0, 4), 5.0f) << "the camera mask, from the high byte";
    ASSERT_EQ(trial_.analog->rows, 6);
    EXPECT_FLOAT_EQ(analogAt(trial_, 4, 0), 102.0f) << "frame 2, sample 0";
    EXPECT_FLOAT_EQ(analogAt(trial_, 5, 1), 201.0f);
    EXPECT_FLOAT_EQ(trial_.framePeriod, 10.0f);
    EXPECT_FLOAT_EQ(trial_.analogPeriod, 5.0f);
    EXPECT_EQ(label(trial_.analogLabels.get(), 1), "Channel 2");

    ASSERT_TRUE(read(smallTrial(), false));
    EXPECT_EQ(trial_.GetNbCols(), 8) << "without camera masks, four values per marker";
}

TEST_F(C3DReader, IntegerFilesScaleTheirWords)
{
    C3DFileBuilder builder;
    builder.integerData = true;
    builder.pointScale = 0.5f;
    builder.frame({{10.0f, -20.0f, 30.5f, 3 * 256 + 6}, {1, 2, 3, 0}, {7, 8, 9, -1}}, {-300.0f});
    ASSERT_TRUE(read(builder)) << message();
    EXPECT_TRUE(trial_.integerData);
    EXPECT_FLOAT_EQ(pointAt(trial_, 0, 0, 1), -20.0f);
    EXPECT_FLOAT_EQ(pointAt(trial_, 0, 0, 3), 3.0f) << "6 steps of 0.5";
    EXPECT_FLOAT_EQ(pointAt(trial_, 0, 0, 4), 3.0f);
    EXPECT_FLOAT_EQ(pointAt(trial_, 0, 1, 3), 0.0f) << "a residual byte of 0 is missing";
    EXPECT_FLOAT_EQ(pointAt(trial_, 0, 1, 0), 1.0f);
    EXPECT_FLOAT_EQ(analogAt(trial_, 0, 0), -300.0f) << "analog words are signed";
}

TEST_F(C3DReader, NegativeFourthWordIsAnInvalidPointInBothStorages)
{
    for (const bool integer : {true, false}) {
        SCOPED_TRACE(integer ? "integer" : "float");
        C3DFileBuilder builder;
        builder.integerData = integer;
        builder.pointScale = 1.0f;
        builder.frame({{4.0f, 5.0f, 6.0f, -1.0f}, {4.0f, 5.0f, 6.0f, 2.0f}});
        ASSERT_TRUE(read(builder)) << message();
        for (int k = 0; k < 5; ++k) EXPECT_EQ(pointAt(trial_, 0, 0, k), 0.0f) << "value " << k;
        EXPECT_EQ(pointAt(trial_, 0, 1, 0), 4.0f);
        EXPECT_EQ(pointAt(trial_, 0, 1, 3), 2.0f);
    }
}

TEST_F(C3DReader, DataBlockZeroCountsBackFromTheEnd)
{
    C3DFileBuilder builder = smallTrial();
    builder.dataBlock = 0;
    ASSERT_TRUE(read(builder)) << message();
    EXPECT_FLOAT_EQ(pointAt(trial_, 2, 0, 0), 3.0f);
    EXPECT_FLOAT_EQ(analogAt(trial_, 5, 1), 201.0f);
}

TEST_F(C3DReader, WithoutDataTheMatricesHaveFullSizeAndZeros)
{
    ASSERT_TRUE(read(smallTrial(), true, false));
    EXPECT_EQ(trial_.points->rows, 3);
    EXPECT_EQ(trial_.points->cols, 10);
    EXPECT_EQ(trial_.analog->rows, 6);
    for (int32_t i = 0; i < trial_.points->count; ++i) ASSERT_EQ(trial_.points->memory.get()[i], 0.0f);
}

TEST_F(C3DReader, RefusalsSayWhy)
{
    C3DFileBuilder unknownProcessor = smallTrial();
    unknownProcessor.processor = 4;
    EXPECT_FALSE(read(unknownProcessor));
    EXPECT_EQ(message(), "Internal C3D Error : Processor Type Error");

    C3DFileBuilder noRate = smallTrial();
    noRate.rate = 0.0f;
    EXPECT_FALSE(read(noRate));
    EXPECT_EQ(message(), "File <" + path_ + "> is empty !!!.");

    // A rate whose frame period overflows cannot be written back either.
    C3DFileBuilder tinyRate = smallTrial();
    tinyRate.rate = 1e-38f;
    EXPECT_FALSE(read(tinyRate));
    EXPECT_EQ(message(), "File <" + path_ + "> is empty !!!.");

    C3DFileBuilder noFrames;
    EXPECT_FALSE(read(noFrames));
    EXPECT_EQ(message(), "File <" + path_ + "> is empty !!!.");

    // Counted back from the end, three frames of this size start before the file.
    C3DFileBuilder tooShort = smallTrial();
    tooShort.dataBlock = 0;
    tooShort.pointCount = 200;
    EXPECT_FALSE(read(tooShort));
    EXPECT_EQ(message(), "Internal C3D Error (Data Offset Error)");

    {
        const ScopedEnv french("LC_ALL", "fr_FR.UTF-8");
        EXPECT_FALSE(read(std::string()));
        EXPECT_EQ(message(), "Le fichier <" + path_ + "> est vide !!!.");
    }

    EXPECT_FALSE(trial_.ReadC3DFile(nullptr, false, true, true, false));
    EXPECT_FALSE(trial_.ReadC3DFile((dir_ / "missing.c3d").c_str(), false, true, true, false));
    EXPECT_EQ(message(), "") << "a file that cannot be opened leaves no message";
    EXPECT_FALSE(trial_.ReadC3DFile(dir_.path().c_str(), false, true, true, false)) << "a folder";
}

TEST_F(C3DReader, AnalogOnlyFilesAreTrials)
{
    C3DFileBuilder builder;
    for (int f = 0; f < 4; ++f) builder.frame({}, {static_cast<float>(f), 1.0f});
    ASSERT_TRUE(read(builder)) << message();
    EXPECT_EQ(trial_.GetNbMarkers(), 0);
    EXPECT_EQ(trial_.GetNbFrames(), 4);
    EXPECT_FLOAT_EQ(analogAt(trial_, 3, 0), 3.0f);
}

TEST_F(C3DReader, ZeroSamplesPerFrameWithAnalogDataKeepsFramesAligned)
{
    C3DFileBuilder builder;
    builder.samplesPerFrame = 0;
    for (int f = 0; f < 3; ++f) builder.frame({{1.0f * f, 0.5f, 0.25f, 1}}, {10.0f + f, 20.0f + f});
    ASSERT_TRUE(read(builder)) << message();
    EXPECT_EQ(trial_.GetNbAnalogChannels(), 2);
    EXPECT_EQ(trial_.analog->rows, 3);
    EXPECT_FLOAT_EQ(pointAt(trial_, 2, 0, 0), 2.0f) << "the points of the last frame are points";
    EXPECT_FLOAT_EQ(analogAt(trial_, 2, 1), 22.0f);
    EXPECT_FLOAT_EQ(trial_.analogPeriod, trial_.framePeriod);
}

TEST_F(C3DReader, EventFramesAreTheNearestFrames)
{
    C3DFileBuilder builder = smallTrial();
    builder.rate = 120.0f;
    // 0.76666665 s x 120 Hz is 91.99999...: the event was written for frame 92.
    builder.events = {{1.0f, "HS"}, {0.76666665f, "RTO "}, {static_cast<float>(1001.0 / 120.0), "ABCD"}};
    ASSERT_TRUE(read(builder)) << message();
    ASSERT_EQ(trial_.eventCount, 3);
    EXPECT_EQ(trial_.GetEventPos("HS"), 120) << "labels lose their padding";
    EXPECT_EQ(trial_.GetEventPos("rto"), 92);
    EXPECT_EQ(trial_.GetEventPos("ABCD"), 1001);
    char text[TEvent::textSize];
    ASSERT_TRUE(trial_.GetEventName(text, 1));
    EXPECT_STREQ(text, "RTO");
}

TEST_F(C3DReader, MoreThanEighteenHeaderEventsKeepsTheEighteenTheHeaderHolds)
{
    C3DFileBuilder builder = smallTrial();
    for (int k = 0; k < 18; ++k) builder.events.push_back({0.01f * k, "E" + std::to_string(k)});
    builder.eventCount = 300;
    ASSERT_TRUE(read(builder)) << message();
    EXPECT_EQ(trial_.eventCount, 18);
    EXPECT_EQ(TC3DData::ListCount(trial_.events.get()), 18);
    EXPECT_EQ(trial_.GetEventPos("E17"), 17);
}

TEST_F(C3DReader, LabelsFromTheParameters)
{
    C3DFileBuilder builder;
    std::vector<Point> points(270, Point{1, 2, 3, 1});
    builder.frame(points);
    builder.group(1, "POINT");
    builder.group(2, "ANALOG");
    builder.texts(1, "LABELS", {"LASI", "RASI  \t"});
    std::vector<std::string> more;
    for (int i = 0; i < 10; ++i) more.push_back("X" + std::to_string(i));
    builder.texts(1, "LABELS2", more);
    builder.texts(1, "LABELS3", {"PAST"});
    builder.texts(1, "UNITS", {"mm"}, 4);
    builder.texts(2, "LABELS2", {"NOT"});
    ASSERT_TRUE(read(builder)) << message();
    EXPECT_EQ(label(trial_.pointLabels.get(), 0), "LASI");
    EXPECT_EQ(label(trial_.pointLabels.get(), 1), "RASI");
    EXPECT_EQ(label(trial_.pointLabels.get(), 2), "Marker #3 ");
    EXPECT_EQ(label(trial_.pointLabels.get(), 255), "X0");
    EXPECT_EQ(label(trial_.pointLabels.get(), 264), "X9");
    EXPECT_EQ(TC3DData::ListCount(trial_.pointLabels.get()), 270) << "LABELS3 lies past the markers";
    EXPECT_EQ(trial_.unitWidth, 32);
    char unit[TEvent::textSize];
    EXPECT_EQ(trial_.GetMarkerUnit(unit, 100), 0);
    EXPECT_STREQ(unit, "mm");
    EXPECT_FALSE(trial_.analogLabels) << "ANALOG:LABELS2 does not change the analog labels";
    ASSERT_NE(trial_.GetC3DGroupName("ANALOG")->GetParams("LABELS2"), nullptr) << "but is kept";
}

TEST_F(C3DReader, ParametersAreKeptWhateverTheirNumberAndOrder)
{
    C3DFileBuilder builder = smallTrial();
    // A parameter before its group, forty parameters in one group, one without data.
    builder.integers(5, "EARLY", {7});
    builder.group(5, "Custom");
    for (int i = 0; i < 40; ++i) builder.reals(5, "P" + std::to_string(i), {static_cast<float>(i)});
    builder.parameter(5, "EMPTY", -1, {0, 3}, {});
    builder.group(1, "POINT");
    builder.integers(1, "USED", {2});
    builder.reals(1, "RATE", {100.0f});
    ASSERT_TRUE(read(builder)) << message();
    const C3DGroup* custom = trial_.GetC3DGroupName("CUSTOM");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->name, "Custom") << "group names as written";
    ASSERT_EQ(custom->parameters.size(), 41u);
    EXPECT_EQ(custom->GetParams("early")->int16Data[0], 7);
    EXPECT_EQ(custom->GetParams("P39")->floatData[0], 39.0f);
    EXPECT_EQ(custom->GetParams("EMPTY"), nullptr) << "a parameter without data is not kept";
    EXPECT_FALSE(custom->GetParams("P1")->flag);
    EXPECT_TRUE(trial_.GetC3DGroupName("POINT")->GetParams("USED")->flag) << "POINT:USED is always locked";
    EXPECT_TRUE(trial_.GetC3DGroupName("POINT")->GetParams("RATE")->flag);
    EXPECT_EQ(trial_.pointUsed, -2);
}

TEST_F(C3DReader, AnalogScalesAndOffsetsForManyChannels)
{
    const int channels = 70;
    C3DFileBuilder builder;
    builder.integerData = true;
    builder.pointScale = 1.0f;
    std::vector<float> words(channels, 10.0f);
    words[69] = -5.0f;
    builder.frame({{1, 1, 1, 1}}, words);
    builder.group(2, "ANALOG");
    std::vector<float> scales(channels, 2.0f);
    scales[69] = 3.0f;
    std::vector<int> offsets(channels, -2);
    builder.reals(2, "SCALE", scales);
    builder.integers(2, "OFFSET", offsets);
    builder.reals(2, "GEN_SCALE", {0.5f});
    ASSERT_TRUE(read(builder)) << message();
    EXPECT_FLOAT_EQ(analogAt(trial_, 0, 0), (10.0f + 2.0f) * 2.0f * 0.5f) << "a negative offset stays negative";
    EXPECT_FLOAT_EQ(analogAt(trial_, 0, 69), (-5.0f + 2.0f) * 3.0f * 0.5f) << "channels past 64 are scaled";

    builder.texts(2, "FORMAT", {"UNSIGNED"});
    ASSERT_TRUE(read(builder)) << message();
    EXPECT_FLOAT_EQ(trial_.offsets[0], 65534.0f) << "unsigned analog words and offsets";
    EXPECT_FLOAT_EQ(analogAt(trial_, 0, 69), (65531.0f - 65534.0f) * 3.0f * 0.5f);
}

TEST_F(C3DReader, ForcePlatesBeyondEightWithTheirChannelsAndMatrices)
{
    const int plates = 10;
    C3DFileBuilder builder;
    std::vector<float> analog(8 * plates);
    for (size_t c = 0; c < analog.size(); ++c) analog[c] = static_cast<float>(c + 1);
    builder.frame({{0, 0, 0, 1}}, analog);
    builder.group(3, "FORCE_PLATFORM");
    builder.integers(3, "USED", {plates});
    std::vector<int> types(plates, 3);
    types[9] = 4;
    builder.integers(3, "TYPE", types);
    std::vector<int> channels;
    for (int p = 0; p < plates; ++p)
        for (int k = 0; k < 10; ++k) channels.push_back(p * 8 + std::min(k, 7) + 1);
    builder.integers(3, "CHANNEL", channels, {10, static_cast<uint8_t>(plates)});
    std::vector<float> corners(12 * plates);
    for (size_t i = 0; i < corners.size(); ++i) corners[i] = static_cast<float>(i);
    builder.reals(3, "CORNERS", corners, {3, 4, static_cast<uint8_t>(plates)});
    std::vector<float> matrix(36, 0.0f);
    for (int i = 0; i < 6; ++i) matrix[i * 6 + i] = 2.0f;
    matrix[0 * 6 + 1] = 1.0f;  // out[1] gets v[0] too
    builder.reals(3, "CAL_MATRIX", matrix, {6, 6, 1});
    builder.group(2, "ANALOG");
    std::vector<float> scales(8 * plates, 1.0f);
    scales[73] = 10.0f;
    builder.reals(2, "SCALE", scales);
    ASSERT_TRUE(read(builder)) << message();
    ASSERT_EQ(trial_.GetNbForcePlates(), plates);
    EXPECT_EQ(trial_.channels[8].size(), 10u) << "every channel number of the file";
    EXPECT_EQ(trial_.corners[9][11], 119.0f);
    EXPECT_EQ(trial_.GetFPType(9), 2) << "a type-4 plate is calibrated, then reported as type 2";
    // Plate 9 reads channels 73 .. 78 (from 1): v = 73 .. 78.
    EXPECT_FLOAT_EQ(analogAt(trial_, 0, 72), 2.0f * 73.0f);
    // Channel 74 has scale 10: its signal is scaled before the matrix mixes it with channel 73's,
    // and channel 73's output is not scaled by 74's scale.
    EXPECT_FLOAT_EQ(analogAt(trial_, 0, 73), 73.0f + 2.0f * (74.0f * 10.0f)) << "inputs scaled, then calibrated";
    EXPECT_FLOAT_EQ(analogAt(trial_, 0, 0), 1.0f);
}

TEST_F(C3DReader, ImpossiblePlateCountIsRefused)
{
    C3DFileBuilder builder = smallTrial();
    builder.group(3, "FORCE_PLATFORM");
    builder.integers(3, "USED", {-1});
    EXPECT_FALSE(read(builder));
    EXPECT_EQ(message(), "Impossible parameter in <" + path_ + ">: FORCE_PLATFORM:USED = 65535.");
}

TEST_F(C3DReader, SubjectPrefixesAreCutForOneSubject)
{
    for (const int subjects : {1, 2}) {
        C3DFileBuilder builder;
        builder.frame({{1, 1, 1, 1}, {1, 1, 1, 1}});
        builder.group(1, "POINT");
        builder.texts(1, "LABELS", {"Matt:C7", "T10"});
        builder.group(4, "SUBJECTS");
        builder.integers(4, "USED", {subjects});
        builder.integers(4, "USES_PREFIXES", {1});
        builder.texts(4, "NAMES", {"Matt"});
        ASSERT_TRUE(read(builder, true, true, true)) << message();
        EXPECT_EQ(trial_.GetNbSubjects(), subjects);
        EXPECT_EQ(label(trial_.pointLabels.get(), 0), subjects == 1 ? "C7" : "Matt:C7");
        EXPECT_EQ(label(trial_.pointLabels.get(), 1), "T10");
        EXPECT_EQ(label(trial_.subjectNames.get(), 0), "Matt");
    }
}

TEST_F(C3DReader, DataStartParameterOnlyNamesTheBlockAfterTheParameters)
{
    C3DFileBuilder builder = smallTrial();
    builder.group(1, "POINT");
    builder.integers(1, "DATA_START", {3});
    builder.dataBlock = 4;  // an extra block before the data...
    const std::string withExtraBlock = builder.build();
    // ...that the header skips: the parameter (block 3, right after the section) wins.
    std::string bytes = withExtraBlock.substr(0, 1024) + withExtraBlock.substr(1536);
    ASSERT_TRUE(read(bytes)) << message();
    EXPECT_FLOAT_EQ(pointAt(trial_, 2, 0, 0), 3.0f);

    C3DFileBuilder elsewhere = smallTrial();
    elsewhere.group(1, "POINT");
    elsewhere.integers(1, "DATA_START", {9});
    ASSERT_TRUE(read(elsewhere)) << message();
    EXPECT_FLOAT_EQ(pointAt(trial_, 2, 0, 0), 3.0f) << "a block elsewhere does not override the header";
}

TEST_F(C3DReader, ModelFileNamesFromTheDfnGroup)
{
    C3DFileBuilder builder = smallTrial();
    builder.group(6, "DFN");
    builder.texts(6, "MODEL", {"C:\\models\\body.mod"});
    builder.texts(6, "JOINT", {std::string(31, ' ')});
    ASSERT_TRUE(read(builder)) << message();
    EXPECT_EQ(trial_.Get_bm_name(), "body.mod");
    EXPECT_EQ(trial_.Get_jnt_name(), "");
}
