#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "data/c3d_data.h"
#include "data/c3d_manufacturer.h"
#include "data/c3d_texts.h"
#include "platform/testing/temp_dir.h"

using movalt::platform::testing::ScopedEnv;

namespace {

// A trial of the given markers (labels as given) and frames, dimension 4, with an analog matrix.
void shape(TC3DData& trial, std::initializer_list<const char*> labels, int32_t frames = 3, int32_t channels = 2)
{
    trial.dimension = 4;
    trial.points = std::make_unique<TBMatrice>(frames, static_cast<int32_t>(labels.size()) * 4);
    trial.pointLabels = std::make_unique<TNameList>();
    int32_t k = 1;
    for (const char* label : labels) trial.pointLabels->emplace_back(k++, label);
    trial.analog = std::make_unique<TBMatrice>(frames, channels);
}

std::string texts(const TNameList& list)
{
    std::string result;
    for (const TEvent& entry : list) result += std::to_string(entry.number) + "=" + entry.text + ";";
    return result;
}

}  // namespace

TEST(TC3DData, NewRecordAnswersEmpty)
{
    const TC3DData trial;
    EXPECT_EQ(trial.GetNbForcePlates(), 0);
    EXPECT_EQ(trial.GetNbAnalogChannels(), 0);
    EXPECT_EQ(trial.GetNbMarkers(), 0);
    EXPECT_EQ(trial.GetNbFrames(), 0);
    EXPECT_EQ(trial.GetNbCols(), 0);
    EXPECT_EQ(trial.GetNbSubjects(), 0);
    EXPECT_STREQ(trial.GetErrorText(), "");
    char text[TEvent::textSize] = "x";
    EXPECT_FALSE(trial.GetEventName(text, 0));
    EXPECT_EQ(trial.GetEventPos("RIC"), -1);
    EXPECT_TRUE(trial.GetResidual(0).empty());
}

TEST(TC3DData, NameLists)
{
    char text[TEvent::textSize];
    EXPECT_EQ(TC3DData::GetNameInList(nullptr, text, 0, false), -1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(TC3DData::ListCount(nullptr), 0);

    auto list = TC3DData::NewList(3, "M");
    EXPECT_EQ(texts(*list), "1=M1;2=M2;3=M3;");
    EXPECT_EQ(TC3DData::GetNameInList(list.get(), text, 1, false), 1);
    EXPECT_STREQ(text, "M2");
    EXPECT_EQ(TC3DData::GetNameInList(list.get(), text, 3, false), -1);
    EXPECT_STREQ(text, "M3") << "a failed lookup leaves the last entry";
    EXPECT_EQ(TC3DData::GetNameIdx("m2", list.get()), 1);
    EXPECT_FALSE(TC3DData::IsNameInList("M4", list.get()));
    EXPECT_EQ(texts(*TC3DData::NewList(2, nullptr)), "1= ;2= ;");

    auto one = TC3DData::NewList(1, "mm");
    EXPECT_EQ(TC3DData::GetNameInList(one.get(), text, 7, true), 0) << "a list of one serves every index";
    EXPECT_STREQ(text, "mm1");

    auto two = TC3DData::NewList(2, "A");
    TC3DData::InsertInList("Z", 5, two.get());
    EXPECT_EQ(texts(*two), "1=A1;2=A2;3= ;4= ;5= ;6=Z;");
    TC3DData::InsertInList("B", 1, two.get());
    EXPECT_EQ((*two)[1].text, std::string("B"));
    TC3DData::InsertInList("B", 1, nullptr);
}

TEST(TC3DData, DefaultLabelsFollowTheUserLanguage)
{
    TC3DData trial;
    {
        const ScopedEnv english("LC_ALL", "en_US.UTF-8");
        trial.ResetPointLabels(2);
        EXPECT_EQ(texts(*trial.pointLabels), "1=Marker #1 ;2=Marker #2 ;") << "the English text ends in a space";
    }
    const ScopedEnv french("LC_ALL", "fr_CA.UTF-8");
    trial.ResetPointLabels(1);
    EXPECT_EQ(texts(*trial.pointLabels), "1=Cible #1;");
    trial.ResetAnalogLabels(0);
    EXPECT_FALSE(trial.analogLabels) << "no analog matrix: no list";
    trial.analog = std::make_unique<TBMatrice>(4, 3);
    trial.ResetAnalogLabels(0);
    EXPECT_EQ(texts(*trial.analogLabels), "1=Voie 1;2=Voie 2;3=Voie 3;");
    const ScopedEnv monaco("LC_ALL", "fr_MC.UTF-8");
    EXPECT_STREQ(movalt::data::c3dText(movalt::data::C3DText::channelLabel), "Channel %d");
}

TEST(TC3DData, LabelsUnitsAndDescriptions)
{
    TC3DData trial;
    shape(trial, {"LASI", "RASI"});
    char text[TEvent::textSize];
    EXPECT_EQ(trial.GetMarkerName(text, 1), 1);
    EXPECT_STREQ(text, "RASI");
    EXPECT_EQ(trial.GetMarkerName(text, 2), -1);
    trial.SetLabelPointName("RASIS", 1, "mm", "right spine");
    trial.SetLabelPointName("X", 2, "mm", nullptr);
    EXPECT_EQ(texts(*trial.pointLabels), "1=LASI;2=RASIS;");
    EXPECT_EQ(texts(*trial.pointUnits), "1= ;2=mm;");
    EXPECT_EQ(trial.GetMarkerDescription(text, 1), 1);
    EXPECT_STREQ(text, "right spine");

    trial.analogUnits = TC3DData::NewList(1, "V");
    EXPECT_TRUE(trial.GetAnalogUnit(text, 5)) << "one unit serves every channel";
    EXPECT_STREQ(text, "V1");
    trial.ResetAnalogLabels(0);
    trial.SetLabelAnalogName("FZ1", 1, "", "force");
    EXPECT_TRUE(trial.GetAnalogPointName(text, 2));
    EXPECT_STREQ(text, "FZ1");
    EXPECT_FALSE(trial.GetAnalogPointName(text, 3));
    EXPECT_EQ(texts(*trial.analogDescriptions), "1= ;2=force;");
}

TEST(TC3DData, NamesOfComputedQuantities)
{
    TC3DData trial;
    shape(trial, {"LHipAngles", "RKneeAngles", "LASI"});
    EXPECT_EQ(trial.AddC3DAngle("NotAMarker", nullptr, nullptr), -1);
    ASSERT_TRUE(trial.angles);
    EXPECT_TRUE(trial.angles->empty()) << "only point labels are added";
    EXPECT_EQ(trial.othersCount, 0);

    trial.pointDescriptions = TC3DData::NewList(3, "d");
    EXPECT_EQ(trial.AddC3DAngle("rkneeangles", "deg", nullptr), 1);
    EXPECT_EQ(texts(*trial.angles), "1=rkneeangles;");
    EXPECT_EQ(texts(*trial.pointUnits), "1= ;2=deg;3= ;");
    EXPECT_EQ(texts(*trial.pointDescriptions), "1=d1;2= ;3=d3;") << "the description of an other name is cleared";
    EXPECT_EQ(trial.AddC3DScalar("LHipAngles", nullptr, "hip"), 0);
    EXPECT_EQ(trial.othersCount, 2);
    EXPECT_TRUE(trial.isOtherName("LHIPANGLES"));
    EXPECT_TRUE(trial.isOtherName(1));
    EXPECT_FALSE(trial.isOtherName(2));
    EXPECT_FALSE(trial.isOtherName(3));
    trial.ResetC3DOther();
    EXPECT_FALSE(trial.isOtherName("LHipAngles"));
    EXPECT_FALSE(trial.scalars);
}

TEST(TC3DData, ForcePlateGeometry)
{
    TC3DData trial;
    EXPECT_FALSE(trial.NewForcePlate(2, nullptr, nullptr, nullptr)) << "no analog matrix";
    trial.analog = std::make_unique<TBMatrice>(10, 8);
    const int32_t channels[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const double forward[] = {0, 0, 0, -600, 0, 0, -600, 400, 0, 0, 400, 0};
    const double backward[] = {0, 0, 0, 600, 0, 0, 600, 400, 0, 0, 400, 0};
    const double upward[] = {0, 0, 0, 0, -600, 0, 400, -600, 0, 400, 0, 0};
    const double origin[] = {1, 2, -40};
    ASSERT_TRUE(trial.NewForcePlate(7, channels, forward, origin));
    ASSERT_TRUE(trial.NewForcePlate(3, channels, backward, origin));
    ASSERT_TRUE(trial.NewForcePlate(1, channels, upward, origin));
    EXPECT_EQ(trial.GetNbForcePlates(), 3);
    EXPECT_EQ(trial.GetFPType(0), 2) << "a type outside 1 .. 3 becomes 2";

    float angle = -1.0f;
    EXPECT_EQ(trial.GetFPOrientation(0, angle), 0);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(trial.GetFPOrientation(1, angle), 1);
    EXPECT_EQ(angle, 180.0f);
    EXPECT_EQ(trial.GetFPOrientation(2, angle), 3);
    EXPECT_EQ(angle, 270.0f);
    EXPECT_EQ(trial.GetFPOrientation(3, angle), -100);

    float a = 0, b = 0;
    ASSERT_TRUE(trial.GetFPSize(0, a, b));
    EXPECT_FLOAT_EQ(a, 600.0f);
    EXPECT_FLOAT_EQ(b, 400.0f);
    float centre[3];
    ASSERT_TRUE(trial.GetFPCenter(1, centre));
    EXPECT_FLOAT_EQ(centre[0], 300.0f);
    EXPECT_FLOAT_EQ(centre[1], 200.0f);

    int32_t indices[8];
    int32_t n = 0;
    ASSERT_TRUE(trial.GetFPChannels(1, indices, n));
    EXPECT_EQ(n, 8) << "type 3 has eight channels";
    EXPECT_EQ(indices[7], 7) << "counted from 0";
    ASSERT_TRUE(trial.GetFPChannels(0, indices, n));
    EXPECT_EQ(n, 6);
    EXPECT_EQ(trial.GetFPChannelData().size(), 6u + 8u + 6u);
    EXPECT_EQ(trial.GetFPCornersData().size(), 36u);
    EXPECT_EQ(trial.GetFPOriginData()[2], -40.0f);
    EXPECT_TRUE(trial.GetFPMatrixData().empty()) << "no type-4 plate";

    trial.zeroFirst = 5;
    int32_t type = 0;
    double corners[12];
    ASSERT_TRUE(trial.SetForcePlateInfo(0, 3, channels, backward, origin));
    EXPECT_EQ(trial.zeroFirst, 0) << "redefining a plate resets the baseline range";
    ASSERT_TRUE(trial.GetForcePlateInfo(0, type, indices, corners, nullptr));
    EXPECT_EQ(type, 3);
    EXPECT_EQ(corners[3], 600.0);
    EXPECT_FALSE(trial.GetForcePlateInfo(3, type, indices, corners, nullptr));
}

TEST(TC3DData, ObliquePlate)
{
    TC3DData trial;
    trial.analog = std::make_unique<TBMatrice>(1, 6);
    const double corners[] = {0, 0, 0, -300, -300, 0, -600, 0, 0, -300, 300, 0};
    ASSERT_TRUE(trial.NewForcePlate(2, nullptr, corners, nullptr));
    float angle = 0.0f;
    EXPECT_EQ(trial.GetFPOrientation(0, angle), 4);
    EXPECT_NEAR(angle, 45.0f, 1e-4);
}

TEST(TC3DData, SubjectPrefixesAndMarkerSets)
{
    TC3DData trial;
    shape(trial, {"Matt:C7", "T10", "Matt:LASI:x"});
    trial.usesPrefixes = true;
    trial.subjects = -1;
    trial.ClearPrefix();
    EXPECT_EQ(texts(*trial.pointLabels), "1=C7;2=T10;3=LASI;");
    EXPECT_FALSE(trial.usesPrefixes);

    std::string set, display;
    EXPECT_FALSE(trial.GetMkrInfo(set, display, 0));
    trial.AddGroupName("SUBJECTS", -3, false);
    C3DGroup* subjects = trial.GetC3DGroupName("subjects");
    ASSERT_NE(subjects, nullptr);
    const uint8_t dims[] = {8, 2};
    const char sets[] = "Demo  \xE9 Second  ";
    const char displays[] = "Auto    Other   ";
    subjects->AddParam("MARKER_SETS", C3DParam::typeChar, dims, 2, reinterpret_cast<const uint8_t*>(sets), 1, false);
    subjects->AddParam("DISPLAY_SETS", C3DParam::typeChar, dims, 2, reinterpret_cast<const uint8_t*>(displays), 1, false);
    ASSERT_TRUE(trial.GetMkrInfo(set, display, 0));
    EXPECT_EQ(set, "Demo") << "blanks and high bytes are trimmed from the end";
    EXPECT_EQ(display, "Auto");
    ASSERT_TRUE(trial.GetMkrInfo(set, display, 1));
    EXPECT_EQ(set, "Second");
    ASSERT_TRUE(trial.GetMkrInfo(set, display, 9));
    EXPECT_EQ(set, "") << "an entry past the parameter is empty";
    EXPECT_STREQ(trial.GetGroupName(-3), "SUBJECTS");
    EXPECT_STREQ(trial.GetGroupName(4), "NULL");
}

TEST(TC3DData, ModelFileNamesKeepTheFileNameOnly)
{
    TC3DData trial;
    trial.Set_dl_name("C:\\models\\leg.mod  \t");
    trial.Set_bm_name("/home/lab/body.bm");
    trial.Set_jnt_name("   ");
    trial.Set_in3_name(nullptr);
    trial.Set_pst_name("post.kzs");
    EXPECT_EQ(trial.Get_dl_name(), "leg.mod");
    EXPECT_EQ(trial.Get_bm_name(), "body.bm");
    EXPECT_EQ(trial.Get_jnt_name(), "");
    EXPECT_EQ(trial.Get_in3_name(), "");
    EXPECT_EQ(trial.Get_pst_name(), "post.kzs");
}

TEST(TC3DData, ResidualAndCameraColumns)
{
    TC3DData trial;
    trial.dimension = 5;
    trial.points = std::make_unique<TBMatrice>(2, 10);
    trial.points->SetValue(1.5f, 1, 8);
    trial.points->SetValue(300.0f, 1, 9);
    EXPECT_EQ(trial.GetResidual(1), (std::vector<float>{0.0f, 1.5f}));
    EXPECT_EQ(trial.GetCamMask(1), (std::vector<uint8_t>{0, 255}));
    EXPECT_TRUE(trial.GetCamMask(2).empty());
    trial.dimension = 4;
    EXPECT_TRUE(trial.GetCamMask(0).empty());
}

TEST(TC3DData, ClearKeepsThePlateGeometryAndTheFormat)
{
    TC3DData trial;
    shape(trial, {"A"});
    const double corners[] = {0, 0, 0, -600, 0, 0, -600, 400, 0, 0, 400, 0};
    trial.NewForcePlate(2, nullptr, corners, nullptr);
    trial.processor = 3;
    trial.dimension = 5;
    trial.framePeriod = 10.0f;
    trial.missing = -1.0f;
    trial.labelWidth = 60;
    trial.subjects = -2;
    trial.calibrations.push_back(std::vector<float>(36, 1.0f));
    trial.message = "old";
    trial.Set_bm_name("x.bm");
    trial.Clear();
    EXPECT_FALSE(trial.points);
    EXPECT_FALSE(trial.pointLabels);
    EXPECT_TRUE(trial.calibrations.empty());
    EXPECT_EQ(trial.labelWidth, 32);
    EXPECT_EQ(trial.subjects, 0);
    EXPECT_STREQ(trial.GetErrorText(), "");
    EXPECT_EQ(trial.Get_bm_name(), "");
    EXPECT_EQ(trial.processor, 3);
    EXPECT_EQ(trial.dimension, 5);
    EXPECT_EQ(trial.framePeriod, 10.0f);
    EXPECT_EQ(trial.missing, -1.0f);
    EXPECT_EQ(trial.plateCount, 1);
    EXPECT_EQ(trial.corners[0][3], -600.0f);
}

TEST(C3DManufacturer, DefaultsAndBoundedTexts)
{
    EXPECT_STREQ(GetC3DAppName(), "Motricorra");
    EXPECT_STREQ(GetC3DCompany(), "T. ORMSBERG");
    EXPECT_EQ(GetC3DVersion()[0], 1);
    const std::string saved = GetC3DCompany();
    EXPECT_EQ(std::string(SetC3DCompany(std::string(300, 'c').c_str())).size(), 259u);
    EXPECT_STREQ(SetC3DCompany(nullptr), std::string(259, 'c').c_str()) << "a null text changes nothing";
    SetC3DCompany(saved.c_str());
    const int32_t version[] = {2, 5, 1};
    SetC3DVersion(version);
    EXPECT_EQ(GetC3DVersion()[1], 5);
    SetC3DVersion(1, 0, 0);
}
