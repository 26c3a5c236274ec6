#include <string>

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "data/tests/trial_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::data::testing::analogValue;
using movalt::data::testing::markerName;
using movalt::data::testing::pointAt;
using movalt::data::testing::sampleTrial;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::TempDir;

namespace {

class DataFile : public ::testing::Test {
protected:
    const ScopedEnv english_{"LC_ALL", "en_US.UTF-8"};
    TempDir dir_;
};

std::string label(const TNameList* list, size_t i)
{
    return list && i < list->size() ? (*list)[i].text : "<none>";
}

}  // namespace

TEST_F(DataFile, ATrialMadeBySizes)
{
    const TDataFile trial(10, 100, 200.0f, 4, 5, 2);
    EXPECT_EQ(trial.dimension, 3);
    EXPECT_EQ(trial.points->rows, 100);
    EXPECT_EQ(trial.points->cols, 30);
    EXPECT_EQ(markerName(trial, 0), "M1");
    EXPECT_EQ(markerName(trial, 9), "M10");
    EXPECT_FLOAT_EQ(trial.framePeriod, 5.0f);
    EXPECT_FLOAT_EQ(trial.analogPeriod, 1.0f);
    EXPECT_EQ(trial.analog->rows, 500);
    EXPECT_EQ(trial.analog->cols, 4);
    EXPECT_EQ(label(trial.analogLabels.get(), 3), "A4");
    EXPECT_EQ(trial.fileType, TypeText);
    EXPECT_FLOAT_EQ(trial.missing, -1.0f);

    for (const float rate : {0.0f, -10.0f, 1e-40f}) {
        const TDataFile refused(2, 10, rate, 0, 1, 3);
        EXPECT_EQ(refused.GetNbFrames(), 0) << rate << " Hz";
        EXPECT_NE(std::string(refused.GetErrorText()).find("frequency"), std::string::npos);
    }
    EXPECT_EQ(TDataFile(2, 10, 100.0f, 3, 0, 3).GetNbFrames(), 0) << "channels without samples per frame";
    EXPECT_EQ(TDataFile(-2, 10, 100.0f, 0, 1, 3).GetNbFrames(), 0);
    EXPECT_EQ(TDataFile(200000, 200000, 100.0f, 0, 1, 3).GetNbFrames(), 0) << "too large: an empty trial, not a crash";
}

TEST_F(DataFile, FileTypeFollowsTheExtension)
{
    struct Case {
        const char* path;
        TTypeFile type;
    };
    const Case cases[] = {{"a.tr2", TypeTrt}, {"a.TX1", TypeText}, {"a.rif", TypeRic}, {"a.C3d", TypeC3D},
                          {"a.cme", TypeMpc}, {"a.MPC", TypeMpc}, {"a.emg", TypeEmg}, {"a.dat", TypeText},
                          {"dir.x/a", TypeText}, {"a.tra", TypeTrt}, {"C:\\d\\walk.ric", TypeRic}};
    TDataFile trial(nullptr, true, true, true);
    for (const Case& c : cases) {
        trial.SetTypeFichier(c.path);
        EXPECT_EQ(trial.fileType, c.type) << c.path;
    }
}

TEST_F(DataFile, AFailedReadLeavesAnEmptyTrialAndSaysWhy)
{
    const std::string missing = (dir_ / "none.txt").string();
    TDataFile trial(missing.c_str(), true, true, true);
    EXPECT_EQ(trial.GetNbFrames(), 0);
    EXPECT_EQ(trial.points, nullptr);
    EXPECT_EQ(std::string(trial.GetErrorText()), "Error reading " + missing + " ");
    EXPECT_EQ(trial.fileType, TypeText);

    const std::string text = dir_.write("a.txt", "1\t2\t3\n").string();
    EXPECT_FALSE(trial.ReadData(text.c_str(), true, TypeEmg, true)) << "no reader for EMG trials";
    EXPECT_FALSE(trial.ReadData(text.c_str(), true, TypeMatlab, true));

    const ScopedEnv french("LC_ALL", "fr_FR.UTF-8");
    trial.ReadData(missing.c_str(), true, TypeFromExtension, true);
    EXPECT_EQ(std::string(trial.GetErrorText()), "Erreur de lecture sur <" + missing + ">");
}

TEST_F(DataFile, EventsAtFrames)
{
    TDataFile trial(nullptr, true, true, true);
    EXPECT_FALSE(trial.DeleteEvent(10));
    trial.AddEvent(10, "Heel");
    trial.AddEvent(10, "Toe");
    trial.AddEvent(20, "Off");
    EXPECT_EQ(trial.eventCount, 3);
    EXPECT_TRUE(trial.DeleteEvent(10));
    EXPECT_EQ(trial.eventCount, 1);
    EXPECT_FALSE(trial.DeleteEvent(10));
    char text[TEvent::textSize] = "";
    EXPECT_TRUE(trial.IsEvent(20, text));
    EXPECT_STREQ(text, "Off");
    EXPECT_FALSE(trial.IsEvent(10, text));
    EXPECT_TRUE(trial.IsEvent(20, nullptr));
}

TEST_F(DataFile, AnalogDataSpreadOverTheFrames)
{
    auto trial = sampleTrial(2, 100);
    trial->framePeriod = 10.0f;
    TBMatrice analog(500, 3);
    analog.SetValue(7.0f, 499, 2);
    ASSERT_TRUE(trial->SetAnalogData(&analog));
    EXPECT_FLOAT_EQ(trial->analogPeriod, 2.0f);
    EXPECT_EQ(label(trial->analogLabels.get(), 1), "Channel 2");
    EXPECT_EQ(analogValue(*trial, 499, 2), 7.0f);
    EXPECT_FALSE(trial->SetAnalogData(nullptr));
    EXPECT_EQ(trial->analog, nullptr);
    TDataFile empty(nullptr, true, true, true);
    EXPECT_FALSE(empty.SetAnalogData(&analog)) << "no frames to spread the samples over";
}

TEST_F(DataFile, PointNamesAndColumns)
{
    TDataFile trial(2, 5, 100.0f, 0, 1, 3);
    trial.RenameMarker(0, "LASI", nullptr, nullptr);
    trial.RenameMarker(1, "RASI,mm", nullptr, nullptr);
    std::string unit = "none";
    EXPECT_EQ(trial.GetPointName(5, nullptr), "RASI.y");
    EXPECT_EQ(trial.GetPointName(6, &unit), "RASI.z");
    EXPECT_EQ(unit, "mm");
    EXPECT_EQ(trial.GetPointName(1, nullptr), "LASI.x");
    EXPECT_EQ(trial.GetPointName(0, &unit), "Channel 1");
    EXPECT_EQ(unit, "ua");
    EXPECT_EQ(trial.GetPointName(9, nullptr), "Channel 10") << "no third marker";
    trial.dimension = 1;
    EXPECT_EQ(trial.GetPointName(2, nullptr), "RASI") << "one value per marker has no component";

    trial.dimension = 3;
    trial.RenameMarker(1, "RASI", nullptr, nullptr);
    int32_t position = 0;
    EXPECT_EQ(trial.GetColOrder("rasi.z", position), 5);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(trial.GetColOrder("rasi.r", position), -1);
    EXPECT_EQ(trial.GetColOrder("LASI", position), 0);
    EXPECT_EQ(trial.GetColOrder("RASI.Y", position), 4);
    EXPECT_EQ(trial.GetColOrder("KNEE.x", position), -1);

    EXPECT_EQ(trial.GetNameOrder("  rasi \t"), 1);
    EXPECT_EQ(trial.GetNameOrder("RAS"), -1);
    EXPECT_EQ(trial.GetNameOrder(nullptr), -1);
}

TEST_F(DataFile, AColumnNameIsNotFoundByALabelThatBeginsIt)
{
    TDataFile trial(2, 5, 100.0f, 0, 1, 3);
    trial.RenameMarker(0, "LASI", nullptr, nullptr);
    trial.RenameMarker(1, "LASIS", nullptr, nullptr);
    int32_t position = 0;
    EXPECT_EQ(trial.GetColOrder("LASIS.x", position), 3) << "LASI's column would be 0";
    EXPECT_EQ(position, 2);
    EXPECT_EQ(trial.GetColOrder("lasi.y", position), 1);
    const int32_t aliases[] = {4, 7};
    EXPECT_EQ(trial.GetInverseAlias(aliases, 7), 1);
    EXPECT_EQ(trial.GetInverseAlias(aliases, 5), -1);
}

TEST_F(DataFile, CutToAFrameRange)
{
    auto trial = sampleTrial(2, 100, 3, 2, 5);
    trial->AddEvent(12, "In");
    trial->AddEvent(25, "Out");
    trial->AddEvent(9, "Before");
    trial->CutBorder(10, 19);
    EXPECT_EQ(trial->GetNbFrames(), 10);
    EXPECT_EQ(pointAt(*trial, 0, 0), 1000.5f);
    EXPECT_EQ(trial->analog->rows, 50);
    EXPECT_FLOAT_EQ(analogValue(*trial, 0, 1), 50.1f);
    ASSERT_EQ(trial->eventCount, 1);
    EXPECT_EQ((*trial->events)[0].number, 2);

    trial->CutBorder(3, 3);
    trial->CutBorder(0, 10);
    trial->CutBorder(-1, 5);
    EXPECT_EQ(trial->GetNbFrames(), 10) << "a single frame, the whole range or one past it change nothing";
}

TEST_F(DataFile, CutAtRatesWhosePeriodsAreNotExact)
{
    // 120 Hz points and 600 Hz analog samples: the periods' ratio is 5.0000002 in floats.
    TDataFile trial(1, 120, 120.0f, 1, 5, 3);
    trial.analogPeriod = 1000.0f / 600.0f;
    for (int32_t r = 0; r < trial.analog->rows; ++r) trial.analog->SetValue(static_cast<float>(r), r, 0);
    trial.CutBorder(60, 119);
    EXPECT_EQ(trial.analog->rows, 300);
    EXPECT_EQ(analogValue(trial, 0, 0), 300.0f);
}

TEST_F(DataFile, MarkersAddedRenamedAndDeleted)
{
    auto trial = sampleTrial(3, 4);
    EXPECT_TRUE(trial->AddMarkerEx("Knee", "mm", "left knee"));
    EXPECT_EQ(trial->GetNbMarkers(), 4);
    EXPECT_EQ(markerName(*trial, 3), "Knee");
    EXPECT_EQ(label(trial->pointUnits.get(), 3), "mm");
    EXPECT_EQ(label(trial->pointUnits.get(), 0), " ");
    EXPECT_EQ(label(trial->pointDescriptions.get(), 3), "left knee");
    EXPECT_EQ(pointAt(*trial, 1, 9), 0.0f) << "the new marker's columns are zero";

    trial->RenameMarker(1, "Hip", "", "right hip");
    EXPECT_EQ(markerName(*trial, 1), "Hip");
    EXPECT_EQ(label(trial->pointUnits.get(), 1), " ") << "an empty unit changes nothing";
    EXPECT_EQ(label(trial->pointDescriptions.get(), 1), "right hip");
    trial->RenameMarker(4, "None", nullptr, nullptr);
    trial->RenameMarker(-1, "None", nullptr, nullptr);

    trial->linkText = "1-2-3,3-4,2";
    EXPECT_TRUE(trial->DeleteMarker(1));
    EXPECT_EQ(trial->GetNbMarkers(), 3);
    EXPECT_EQ(markerName(*trial, 1), "M3");
    EXPECT_EQ((*trial->pointLabels)[1].number, 2);
    EXPECT_EQ(label(trial->pointDescriptions.get(), 1), " ");
    EXPECT_EQ(pointAt(*trial, 2, 3), 220.5f) << "the third marker's values moved to the second";
    EXPECT_EQ(trial->linkText, "1-2,2-3") << "links follow the markers they join";
    EXPECT_FALSE(trial->DeleteMarker(3));
    EXPECT_FALSE(trial->DeleteMarker(-1));

    EXPECT_TRUE(trial->DeleteMarker(2));
    EXPECT_EQ(trial->pointUnits->size(), 2u) << "the last marker's entries go too";
    TDataFile empty(nullptr, true, true, true);
    EXPECT_FALSE(empty.AddMarker("A"));
}

TEST_F(DataFile, CoordinatesOfOneMarker)
{
    auto trial = sampleTrial(2, 3);
    TBMatrice xyz(3, 3);
    trial->GetDataCoord(2, &xyz, true);
    EXPECT_EQ(xyz.memory.get()[3 * 2 + 0], 210.5f);
    EXPECT_EQ(xyz.memory.get()[3 * 2 + 1], 212.5f) << "y and z swapped";
    EXPECT_EQ(xyz.memory.get()[3 * 2 + 2], 211.5f);
    TBMatrice shorter(2, 3);
    trial->GetDataCoord(1, &shorter, false);
    EXPECT_EQ(shorter.memory.get()[3 * 1 + 2], 102.5f) << "as many frames as the matrix holds";
    TBMatrice wide(3, 4);
    trial->GetDataCoord(1, &wide, false);
    EXPECT_EQ(wide.memory.get()[0], 0.0f) << "a matrix of other than 3 columns is left alone";
}

TEST_F(DataFile, NamesOfTheFilesOfATrial)
{
    TDataFile trial(nullptr, true, true, true);
    EXPECT_EQ(trial.GetName(), "");
    trial.SetFileName("/data/lab/trial.c3d");
    EXPECT_EQ(trial.GetName(), "trial.c3d");
    EXPECT_EQ(trial.GetAnalogName(), "trial.c3d");
    trial.analogFileName = "/data/lab/trial.emg";
    EXPECT_EQ(trial.GetAnalogName(), "trial.emg");
    trial.videoFileName = "C:\\video\\walk.avi";
    EXPECT_EQ(trial.GetVideoName(), "walk.avi");
    EXPECT_EQ(trial.GetNbSegs(), 0);
    char name[TEvent::textSize];
    EXPECT_EQ(trial.GetSegmentName(name, 0), -1);
}
