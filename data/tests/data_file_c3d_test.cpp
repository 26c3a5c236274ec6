#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "data/testing/c3d_file_builder.h"
#include "data/tests/c3d_test_support.h"
#include "data/tests/trial_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::data::testing::analogValue;
using movalt::data::testing::C3DFileBuilder;
using movalt::data::testing::externalFixtures;
using movalt::data::testing::markerName;
using movalt::data::testing::pointAt;
using movalt::data::testing::sampleTrial;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::TempDir;

namespace {

class DataFileC3D : public ::testing::Test {
protected:
    // A C3D file of three markers A, B, C over two frames, with the marker set given.
    std::string c3dWithMarkerSet(const std::string& set, const std::string& display)
    {
        C3DFileBuilder builder;
        builder.group(1, "POINT");
        builder.texts(1, "LABELS", {"A", "B", "C"});
        builder.group(2, "SUBJECTS");
        builder.texts(2, "MARKER_SETS", {set});
        builder.texts(2, "DISPLAY_SETS", {display});
        for (int f = 0; f < 2; ++f) builder.frame({{1, 2, 3, 1}, {4, 5, 6, 1}, {7, 8, 9, 1}});
        return dir_.write("walk.c3d", builder.build()).string();
    }

    void TearDown() override { std::filesystem::current_path(cwd_); }

    const ScopedEnv english_{"LC_ALL", "en_US.UTF-8"};
    const std::filesystem::path cwd_ = std::filesystem::current_path();
    TempDir dir_;
};

}  // namespace

TEST_F(DataFileC3D, SavedAsC3DAndReadBack)
{
    auto trial = sampleTrial(3, 50, 3, 4, 2);
    trial->RenameMarker(2, "Knee", nullptr, nullptr);
    trial->AddEvent(20, "HS");
    const int32_t channels[6] = {1, 2, 3, 4, 0, 0};
    const double corners[12] = {0, 0, 0, -600, 0, 0, -600, 400, 0, 0, 400, 0};
    const double origin[3] = {1, 2, -30};
    ASSERT_TRUE(trial->NewForcePlate(2, channels, corners, origin));
    const std::string file = (dir_ / "saved.c3d").string();
    ASSERT_TRUE(trial->SaveCopyAs(file.c_str(), TypeC3D)) << trial->GetErrorText();

    TDataFile back(file.c_str(), true, true, true);
    ASSERT_EQ(back.GetNbFrames(), 50) << back.GetErrorText();
    EXPECT_EQ(back.fileType, TypeC3D);
    EXPECT_EQ(back.GetNbMarkers(), 3);
    EXPECT_EQ(back.dimension, 5) << "read with residuals and camera masks";
    for (int32_t f = 0; f < 50; ++f)
        for (int32_t m = 0; m < 3; ++m)
            for (int32_t k = 0; k < 3; ++k) ASSERT_EQ(pointAt(back, f, m * 5 + k), pointAt(*trial, f, m * 3 + k));
    EXPECT_EQ(markerName(back, 2), "Knee");
    ASSERT_EQ(back.eventCount, 1);
    EXPECT_EQ((*back.events)[0].number, 20);
    EXPECT_FLOAT_EQ(back.framePeriod, 10.0f);
    EXPECT_FLOAT_EQ(back.analogPeriod, 5.0f);
    for (int32_t r = 0; r < 100; ++r) ASSERT_EQ(analogValue(back, r, 3), analogValue(*trial, r, 3));
    ASSERT_EQ(back.GetNbForcePlates(), 1);
    EXPECT_EQ(back.origins[0][2], -30.0f);
    EXPECT_EQ(back.formatText, "Format Intel Float");

    back.points->SetValue(-4.0f, 0, 0);
    ASSERT_TRUE(back.Save());
    TDataFile saved(file.c_str(), true, true, true);
    EXPECT_EQ(pointAt(saved, 0, 0), -4.0f);
    EXPECT_EQ(std::filesystem::current_path(), dir_.path()) << "reading a C3D trial makes its folder current";
}

TEST_F(DataFileC3D, TheMarkerSetsLinkFileAndTheFoldersFirst)
{
    const std::string file = c3dWithMarkerSet("Demo", "Autolabel");
    dir_.write("Demo.mkr", "!MKR#2\n[Autolabel]\nA\nB\nC\nA,B\n");
    TDataFile trial(file.c_str(), true, true, true);
    ASSERT_EQ(trial.GetNbFrames(), 2) << trial.GetErrorText();
    EXPECT_EQ(trial.linkText, "1-2");

    dir_.write("Aa.mkr", "!MKR#1\n3\nC\nB\nA\n1\nB,C\n");
    TDataFile reordered(file.c_str(), true, true, true);
    EXPECT_EQ(markerName(reordered, 0), "C") << "the folder's first marker-link file is read after the marker set's";
    EXPECT_EQ(reordered.linkText, "2-1");
    EXPECT_EQ(pointAt(reordered, 0, 0), 7.0f);

    dir_.write("walk.dfn", "#S:1-3\n#E:Heel,1\n");
    TDataFile withDefinition(file.c_str(), true, true, true);
    EXPECT_EQ(withDefinition.linkText, "2-1") << "the links of a marker-link file are kept";
    EXPECT_EQ(withDefinition.eventCount, 1);
    std::filesystem::remove(dir_ / "Aa.mkr");
    std::filesystem::remove(dir_ / "Demo.mkr");
    TDataFile definitionLinks(file.c_str(), true, true, true);
    EXPECT_EQ(definitionLinks.linkText, "1-3") << "without marker-link files the definition file's links are read";
}

TEST_F(DataFileC3D, AMarkerSetOutsideTheFolderIsNotRead)
{
    const TempDir outside;
    const std::string set = (outside.path() / "evil").string();
    outside.write("evil.mkr", "!MKR#2\n[Autolabel]\nA\nB\nC\nA,B\n");
    for (const std::string& name : {set, std::string("../evil")}) {
        const std::string file = c3dWithMarkerSet(name, "Autolabel");
        TDataFile trial(file.c_str(), true, true, true);
        ASSERT_EQ(trial.GetNbFrames(), 2) << name;
        EXPECT_EQ(trial.linkText, "") << name;
        EXPECT_NE(std::string(trial.GetErrorText()).find("outside the trial's folder"), std::string::npos) << name;
    }
}

TEST_F(DataFileC3D, ARealTrialInEveryWrittenFormat)
{
    SKIP_WITHOUT_FIXTURES();
    const std::string source = (externalFixtures() / "Eb015pi.c3d").string();
    TDataFile trial(source.c_str(), true, true, true);
    ASSERT_EQ(trial.GetNbFrames(), 450);
    trial.linkText = "1-2-3,4-5";
    struct Case {
        const char* name;
        TTypeFile type;
        float tolerance;  // text keeps six significant digits
    };
    for (const Case& c : {Case{"copy.c3d", TypeC3D, 0.0f}, Case{"copy.tr1", TypeTrt, 0.0f}, Case{"copy.txt", TypeText, 1e-5f}}) {
        const std::string file = (dir_ / c.name).string();
        ASSERT_TRUE(trial.SaveCopyAs(file.c_str(), c.type)) << c.name << ": " << trial.GetErrorText();
        // C3D files keep their links in a marker-link file beside them, which gives them as pairs.
        if (c.type == TypeC3D) {
            ASSERT_TRUE(trial.WriteMKR(file.c_str(), true));
        }
        TDataFile back(file.c_str(), true, true, true);
        ASSERT_EQ(back.GetNbFrames(), 450) << c.name << ": " << back.GetErrorText();
        ASSERT_EQ(back.GetNbMarkers(), 26) << c.name;
        EXPECT_EQ(back.fileType, c.type) << c.name;
        EXPECT_EQ(markerName(back, 25), markerName(trial, 25)) << c.name;
        EXPECT_EQ(back.linkText, c.type == TypeC3D ? "1-2,2-3,4-5" : "1-2-3,4-5") << c.name;
        EXPECT_EQ(back.eventCount, trial.eventCount) << c.name;
        EXPECT_FLOAT_EQ(back.framePeriod, trial.framePeriod) << c.name;
        for (int32_t f = 0; f < 450; ++f)
            for (int32_t m = 0; m < 26; ++m)
                for (int32_t k = 0; k < 3; ++k) {
                    const float expected = pointAt(trial, f, m * 5 + k);
                    ASSERT_NEAR(pointAt(back, f, m * back.dimension + k), expected, c.tolerance * std::fabs(expected))
                        << c.name << " frame " << f << " marker " << m;
                }
    }
    EXPECT_EQ(trial.path, source) << "copies leave the trial's own path";
}
