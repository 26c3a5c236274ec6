#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/c3d_data.h"
#include "data/name_trim.h"
#include "data/tests/c3d_test_support.h"
#include "platform/testing/temp_dir.h"
#include "platform/text.h"

using namespace movalt::data::testing;
using movalt::data::trimNameEnd;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::TempDir;

namespace {

std::unique_ptr<TC3DData> readFixture(const std::string& name)
{
    auto trial = std::make_unique<TC3DData>();
    const std::string path = (externalFixtures() / name).string();
    EXPECT_TRUE(trial->ReadC3DFile(path.c_str(), false, true, true, false)) << name << ": " << trial->GetErrorText();
    return trial;
}

struct FileShape {
    const char* name;
    int markers, frames, channels, samplesPerFrame, plates, events;
};

// Counts as the headers and the FORCE_PLATFORM:USED parameters give them; the events of the header,
// else those of the EVENT group.
const FileShape shapes[] = {
    {"1123x01EMG.c3d", 0, 4564, 8, 1, 0, 0},
    {"128analogchannels.c3d", 10, 4038, 128, 1, 14, 0},
    {"2198928.c3d", 94, 189, 40, 10, 4, 6},
    {"Analysis.c3d", 24, 101, 16, 1, 0, 6},
    {"BKINtechnologies.c3d", 2, 5065, 20, 1, 0, 0},
    {"C3DRotationExample.c3d", 0, 340, 0, 0, 0, 0},
    {"Dance.c3d", 40, 499, 8, 1, 0, 0},
    {"Eb015pi.c3d", 26, 450, 16, 4, 2, 3},
    {"Eb015pr.c3d", 26, 450, 16, 4, 2, 3},
    {"Eb015si.c3d", 26, 450, 16, 4, 2, 3},
    {"Eb015sr.c3d", 26, 450, 16, 4, 2, 3},
    {"Eb015vi.c3d", 26, 450, 16, 4, 2, 3},
    {"Eb015vr.c3d", 26, 450, 16, 4, 2, 3},
    {"Kistler.c3d", 0, 3969, 16, 10, 2, 0},
    {"MACsample.c3d", 33, 180, 16, 17, 0, 0},
    {"MotionMonitorC3D.c3d", 8, 840, 16, 7, 1, 0},
    {"Qualisys.c3d", 55, 340, 69, 10, 2, 7},
    {"Sample_Static.c3d", 141, 275, 10, 1, 1, 0},
    {"TESTBPI.c3d", 26, 450, 16, 4, 2, 3},
    {"TESTDPI.c3d", 26, 450, 16, 4, 2, 3},
    {"TYPE-4.C3D", 13, 199, 6, 20, 1, 0},
    {"Vicon_analysis.c3d", 89, 694, 34, 15, 3, 17},
    {"basketball.c3d", 22, 34, 0, 0, 0, 0},
    {"bigparlove.c3d", 205, 323, 30, 5, 5, 0},
    {"gait-pig-nz.c3d", 85, 301, 18, 15, 3, 7},
    {"gait-pig.c3d", 77, 142, 30, 16, 2, 9},
    {"pc_real.c3d", 36, 89, 16, 4, 2, 9},
    {"phasespace_sample.c3d", 40, 701, 0, 0, 0, 0},
    {"type1.C3D", 28, 296, 6, 1, 1, 0},
};

const char* const sample01[] = {"Eb015pi.c3d", "Eb015pr.c3d", "Eb015si.c3d", "Eb015sr.c3d", "Eb015vi.c3d", "Eb015vr.c3d"};

}  // namespace

TEST(C3DFixtureFiles, EveryFileReads)
{
    SKIP_WITHOUT_FIXTURES();
    for (const FileShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const auto trial = readFixture(shape.name);
        EXPECT_EQ(trial->GetNbMarkers(), shape.markers);
        EXPECT_EQ(trial->GetNbFrames(), shape.frames);
        EXPECT_EQ(trial->GetNbAnalogChannels(), shape.channels);
        if (shape.channels) {
            EXPECT_EQ(trial->analog->rows, shape.frames * shape.samplesPerFrame);
        }
        EXPECT_EQ(trial->GetNbForcePlates(), shape.channels ? shape.plates : 0);
        EXPECT_EQ(trial->eventCount, shape.events);
        EXPECT_EQ(TC3DData::ListCount(trial->pointLabels.get()), shape.markers);
    }
}

TEST(C3DFixtureFiles, SixStoragesOfOneTrialGiveTheSameValues)
{
    SKIP_WITHOUT_FIXTURES();
    const auto reference = readFixture("Eb015pr.c3d");
    // Published values of this trial.
    EXPECT_NEAR(pointAt(*reference, 8, 0, 0), 250.4167f, 1e-3);
    EXPECT_NEAR(pointAt(*reference, 0, 0, 3), 1.3333f, 1e-3);
    EXPECT_NEAR(pointAt(*reference, 16, 17, 0), 285.0f, 1e-3);
    EXPECT_NEAR(pointAt(*reference, 16, 17, 1), 222.4166f, 1e-3);
    EXPECT_NEAR(pointAt(*reference, 16, 17, 2), 564.4166f, 1e-3);
    EXPECT_NEAR(analogAt(*reference, 0, 0), -26.66f, 1e-3);
    EXPECT_NEAR(analogAt(*reference, 1, 0), -25.80f, 1e-3);
    EXPECT_EQ(label(reference->pointLabels.get(), 0), "RFT1");
    EXPECT_EQ(label(reference->pointDescriptions.get(), 9), "DISTAL FOOT");
    EXPECT_EQ(label(reference->analogDescriptions.get(), 2), "FORCE Z-COMP 1");
    EXPECT_EQ(reference->GetEventPos("ric"), 136);
    EXPECT_EQ(reference->GetEventPos("RHS"), 270);
    EXPECT_EQ(reference->GetEventPos("RTO"), 366);
    EXPECT_EQ(reference->framePeriod, 20.0f);
    EXPECT_EQ(reference->analogPeriod, 5.0f);

    for (const char* name : sample01) {
        SCOPED_TRACE(name);
        const auto trial = readFixture(name);
        EXPECT_EQ(trial->integerData, name[6] == 'i');
        ASSERT_EQ(trial->points->count, reference->points->count);
        ASSERT_EQ(trial->analog->count, reference->analog->count);
        int differences = 0;
        for (int32_t i = 0; i < trial->points->count; ++i) {
            const float a = trial->points->memory.get()[i];
            const float b = reference->points->memory.get()[i];
            if (std::fabs(a - b) > 1e-3f + 1e-6f * std::fabs(b)) ++differences;
        }
        for (int32_t i = 0; i < trial->analog->count; ++i) {
            const float a = trial->analog->memory.get()[i];
            const float b = reference->analog->memory.get()[i];
            if (std::fabs(a - b) > 1e-3f + 1e-6f * std::fabs(b)) ++differences;
        }
        EXPECT_EQ(differences, 0);
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_STREQ((*trial->events)[k].text, (*reference->events)[k].text);
            EXPECT_EQ((*trial->events)[k].number, (*reference->events)[k].number);
        }
        for (int32_t m = 0; m < 26; ++m) EXPECT_EQ(label(trial->pointLabels.get(), m), label(reference->pointLabels.get(), m));
        EXPECT_EQ(trial->plateTypes, reference->plateTypes);
        EXPECT_EQ(trial->corners, reference->corners);
    }
}

TEST(C3DFixtureFiles, ParameterSectionsElsewhereReadAlike)
{
    SKIP_WITHOUT_FIXTURES();
    const auto reference = readFixture("Eb015pi.c3d");
    for (const char* name : {"TESTBPI.c3d", "TESTDPI.c3d"}) {
        SCOPED_TRACE(name);
        const auto trial = readFixture(name);
        ASSERT_EQ(trial->points->count, reference->points->count);
        EXPECT_EQ(std::memcmp(trial->points->memory.get(), reference->points->memory.get(),
                              sizeof(float) * static_cast<size_t>(trial->points->count)),
                  0);
        EXPECT_EQ(std::memcmp(trial->analog->memory.get(), reference->analog->memory.get(),
                              sizeof(float) * static_cast<size_t>(trial->analog->count)),
                  0);
    }
}

TEST(C3DFixtureFiles, OddFilesReadSensibly)
{
    SKIP_WITHOUT_FIXTURES();
    // Invalid points (negative fourth value) are missing samples.
    const auto basketball = readFixture("basketball.c3d");
    for (int32_t i = 0; i < basketball->points->count; ++i) ASSERT_EQ(basketball->points->memory.get()[i], 0.0f);

    // A type-4 plate is calibrated on reading and then reported as type 2.
    const auto type4 = readFixture("TYPE-4.C3D");
    EXPECT_EQ(type4->GetFPType(0), 2);
    EXPECT_EQ(type4->calibrations.size(), 1u);

    // The channel count in place of channels x samples: the frames still line up.
    const auto motion = readFixture("MotionMonitorC3D.c3d");
    for (int32_t f = 1; f < motion->GetNbFrames(); f += 97)
        EXPECT_NEAR(pointAt(*motion, f, 0, 1), pointAt(*motion, 0, 0, 1), 1.0f) << "frame " << f;

    // POINT:DATA_START = 0 and zero-length descriptions.
    const auto dance = readFixture("Dance.c3d");
    EXPECT_FALSE(dance->pointDescriptions) << "a parameter without data is not taken";
    const C3DParam* offsets = dance->GetC3DGroupName("ANALOG")->GetParams("OFFSET");
    ASSERT_EQ(offsets->type, C3DParam::typeFloat);
    EXPECT_EQ(dance->offsets[3], offsets->floatData[3]) << "offsets stored as floats are read as floats";

    // No parameters at all: only the header describes the data.
    const auto phasespace = readFixture("phasespace_sample.c3d");
    EXPECT_TRUE(phasespace->groups.empty());
    EXPECT_EQ(label(phasespace->pointLabels.get(), 0), "Marker #1 ");

    // Sample18's last parameter runs into the data: refused, with the place of the damage.
    TC3DData damaged;
    EXPECT_FALSE(damaged.ReadC3DFile((externalFixtures() / "bad_parameter_section.c3d").c_str(), false, true, true, false));
    EXPECT_NE(std::string(damaged.GetErrorText()).find("5564"), std::string::npos) << damaged.GetErrorText();
    EXPECT_FALSE(damaged.points);
}

TEST(C3DFixtureFiles, ACalibratedPlateMixesChannelsAfterTheirOwnScales)
{
    SKIP_WITHOUT_FIXTURES();
    // Sample10's type-4 plate has a channel with another ANALOG:SCALE than the rest. The same file
    // with the plate made type 2 gives the scaled channels without calibration: the oracle.
    const auto calibrated = readFixture("TYPE-4.C3D");
    std::string bytes = movalt::platform::testing::readFile(externalFixtures() / "TYPE-4.C3D");
    const size_t type = bytes.find(std::string("\x04\x03TYPE", 6));
    ASSERT_NE(type, std::string::npos);
    ASSERT_EQ(bytes.substr(type + 11, 2), std::string("\x04\x00", 2)) << "FORCE_PLATFORM:TYPE = 4";
    bytes[type + 11] = 2;
    TempDir dir;
    const std::string uncalibratedPath = dir.write("type2.c3d", bytes).string();
    TC3DData uncalibrated;
    ASSERT_TRUE(uncalibrated.ReadC3DFile(uncalibratedPath.c_str(), false, true, true, false));

    const std::vector<float>& matrix = calibrated->calibrations.at(0);
    ASSERT_EQ(matrix.size(), 36u);
    ASSERT_NE(calibrated->scales[2], calibrated->scales[0]);
    double worst = 0.0;
    for (int32_t row = 0; row < calibrated->analog->rows; ++row)
        for (int j = 0; j < 6; ++j) {
            double expected = 0.0;
            for (int i = 0; i < 6; ++i) expected += double{analogAt(uncalibrated, row, i)} * matrix[i * 6 + j];
            const double error = std::fabs(analogAt(*calibrated, row, j) - expected);
            worst = std::max(worst, error / std::max(1.0, std::fabs(expected)));
        }
    EXPECT_LT(worst, 1e-5);
}

TEST(C3DFixtureFiles, ACutCopyOfAFileWithTheChannelCountInItsHeaderIsRefused)
{
    SKIP_WITHOUT_FIXTURES();
    const std::string whole = movalt::platform::testing::readFile(externalFixtures() / "MotionMonitorC3D.c3d");
    TempDir dir;
    const std::string path = dir.write("cut.c3d", whole.substr(0, whole.size() * 99 / 100)).string();
    const ScopedEnv english("LC_ALL", "en_US.UTF-8");
    TC3DData cut;
    EXPECT_FALSE(cut.ReadC3DFile(path.c_str(), false, true, true, false));
    EXPECT_NE(std::string(cut.GetErrorText()).find("the file is damaged or truncated"), std::string::npos)
        << cut.GetErrorText();
    EXPECT_FALSE(cut.points);
}

namespace {

// Parameters that the writer makes from the trial or leaves out, whatever the file read held.
bool madeByTheWriter(const std::string& group, const std::string& name)
{
    using movalt::platform::equalsNoCase;
    const auto listOrContinuation = [&](std::initializer_list<const char*> lists) {
        for (const char* list : lists) {
            const std::string prefix(list);
            if (name.rfind(prefix, 0) == 0 &&
                name.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
                return true;
        }
        return false;
    };
    if (equalsNoCase(group, "MANUFACTURER") || equalsNoCase(group, "DFN") || equalsNoCase(group, "EVENT")) return true;
    if (equalsNoCase(group, "TRIAL")) return name == "ACTUAL_START_FIELD" || name == "ACTUAL_END_FIELD";
    if (equalsNoCase(group, "POINT"))
        return listOrContinuation({"USED", "DATA_START", "FRAMES", "SCALE", "RATE", "LABELS", "DESCRIPTIONS", "UNITS",
                                   "SCALARS", "ANGLES", "POWERS", "FORCES", "MOMENTS", "REACTIONS", "LONG_FRAMES"});
    if (equalsNoCase(group, "ANALOG"))
        return listOrContinuation(
            {"USED", "GEN_SCALE", "RATE", "OFFSET", "SCALE", "LABELS", "DESCRIPTIONS", "UNITS", "FORMAT"});
    if (equalsNoCase(group, "FORCE_PLATFORM"))
        return listOrContinuation({"USED", "TYPE", "CORNERS", "ORIGIN", "CHANNEL", "ZERO", "CAL_MATRIX"});
    return false;
}

bool sameParameter(const C3DParam& a, const C3DParam& b)
{
    return a.type == b.type && a.elements == b.elements && a.flag == b.flag &&
           std::equal(a.dims.begin(), a.dims.begin() + std::max<int>(a.dimCount, 0), b.dims.begin()) &&
           a.byteData == b.byteData && a.charData == b.charData && a.int16Data == b.int16Data &&
           a.floatData.size() == b.floatData.size() &&
           (a.floatData.empty() ||  // bit for bit: NaN parameters must come back too
            std::memcmp(a.floatData.data(), b.floatData.data(), a.floatData.size() * sizeof(float)) == 0);
}

// What a residual becomes in a written file: whole steps of the written point scale, at most 127.
float writtenResidual(float residual)
{
    const float steps = std::min(std::trunc(residual / 0.0625f), 127.0f);
    return steps > 0.0f ? steps * 0.0625f : 0.0f;
}

}  // namespace

TEST(C3DFixtureFiles, EveryFileSurvivesWritingAndReadingBack)
{
    SKIP_WITHOUT_FIXTURES();
    TempDir dir;
    for (const FileShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const auto original = readFixture(shape.name);
        const auto written = dir / "copy.c3d";
        ASSERT_TRUE(original->WriteC3DFile(written.c_str(), "Lab", "Movalt", nullptr, true)) << original->GetErrorText();
        TC3DData back;
        ASSERT_TRUE(back.ReadC3DFile(written.c_str(), false, true, true, false)) << back.GetErrorText();

        ASSERT_EQ(back.GetNbMarkers(), original->GetNbMarkers());
        ASSERT_EQ(back.GetNbFrames(), original->GetNbFrames());
        EXPECT_NEAR(back.frameRate, original->frameRate, 1e-3 * original->frameRate);
        int pointDifferences = 0;
        for (int32_t f = 0; f < original->GetNbFrames(); ++f)
            for (int32_t m = 0; m < original->GetNbMarkers(); ++m) {
                const bool missing = pointAt(*original, f, m, 0) == 0.0f && pointAt(*original, f, m, 1) == 0.0f &&
                                     pointAt(*original, f, m, 2) == 0.0f;
                for (int32_t k = 0; k < 3; ++k)
                    pointDifferences += pointAt(back, f, m, k) != pointAt(*original, f, m, k);
                const float residual = missing ? 0.0f : writtenResidual(pointAt(*original, f, m, 3));
                pointDifferences += pointAt(back, f, m, 3) != residual;
                pointDifferences += pointAt(back, f, m, 4) != (missing ? 0.0f : pointAt(*original, f, m, 4));
            }
        EXPECT_EQ(pointDifferences, 0);

        ASSERT_EQ(back.GetNbAnalogChannels(), original->GetNbAnalogChannels());
        if (original->analog) {
            ASSERT_EQ(back.analog->count, original->analog->count);
            EXPECT_EQ(std::memcmp(back.analog->memory.get(), original->analog->memory.get(),
                                  sizeof(float) * static_cast<size_t>(back.analog->count)),
                      0);
            EXPECT_FLOAT_EQ(back.analogPeriod, original->analogPeriod);
        }

        // The header's four letters and the EVENT group's whole label.
        ASSERT_EQ(back.eventCount, original->eventCount);
        for (int32_t k = 0; k < back.eventCount; ++k) {
            EXPECT_EQ((*back.events)[k].number, (*original->events)[k].number);
            EXPECT_STREQ((*back.events)[k].text, (*original->events)[k].text);
        }
        // Labels come back trimmed (the default English label ends in a space).
        for (int32_t m = 0; m < original->GetNbMarkers(); ++m)
            EXPECT_EQ(label(back.pointLabels.get(), m), trimNameEnd(label(original->pointLabels.get(), m)));
        for (int32_t c = 0; c < TC3DData::ListCount(original->analogLabels.get()); ++c)
            EXPECT_EQ(label(back.analogLabels.get(), c), label(original->analogLabels.get(), c));

        ASSERT_EQ(back.GetNbForcePlates(), original->GetNbForcePlates());
        for (int32_t p = 0; p < back.GetNbForcePlates(); ++p) {
            EXPECT_EQ(back.plateTypes[p], original->plateTypes[p]);
            EXPECT_EQ(back.corners[p], original->corners[p]);
            EXPECT_EQ(back.origins[p], original->origins[p]);
            EXPECT_EQ(back.GetFPChannelData(), original->GetFPChannelData());
        }

        // Every parameter that the writer does not make itself comes back, in its order (a group may
        // hold one name many times).
        std::vector<std::string> groupsSeen;
        for (const auto& group : original->groups) {
            if (std::find(groupsSeen.begin(), groupsSeen.end(), group->name) != groupsSeen.end()) continue;
            groupsSeen.push_back(group->name);
            const C3DGroup* backGroup = back.GetC3DGroupName(group->name);
            const auto keptOf = [&](const C3DGroup* of) {
                std::vector<const C3DParam*> kept;
                for (size_t i = 0; of && i < of->parameters.size(); ++i)
                    if (!madeByTheWriter(group->name, of->parameters[i]->name)) kept.push_back(of->parameters[i].get());
                return kept;
            };
            const auto expected = keptOf(group.get());
            const auto found = keptOf(backGroup);
            ASSERT_EQ(found.size(), expected.size()) << group->name;
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_TRUE(sameParameter(*found[i], *expected[i])) << group->name << ":" << expected[i]->name;
        }
    }
}
