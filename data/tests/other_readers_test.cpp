#include <bit>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "data/tests/trial_test_support.h"
#include "platform/testing/temp_dir.h"

using movalt::data::testing::analogValue;
using movalt::data::testing::Bytes;
using movalt::data::testing::markerName;
using movalt::data::testing::pointAt;
using movalt::data::testing::sampleTrial;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::TempDir;

namespace {

class OtherReaders : public ::testing::Test {
protected:
    static std::string emgFile(int16_t startS, int16_t startMs, int16_t endS, int16_t endMs, int16_t channels,
                               int16_t rate, int32_t samplesWritten)
    {
        Bytes bytes;
        bytes.put(0, startMs).put(2, startS).put(4, endMs).put(6, endS).put(8, channels).put(10, rate).padTo(1024);
        for (int32_t s = 0; s < samplesWritten; ++s)
            for (int32_t c = 0; c < channels; ++c) bytes.add(static_cast<int16_t>(s * 10 - c));
        return bytes.str();
    }
    // frames x markers of (x, y, z, residual) = (f + m, 2, 3, 1), but marker 1 of frame 1 is given.
    static std::string ricFile(int16_t frames, int16_t markers, int16_t rate, float x = 0, float y = 0, float z = 0)
    {
        Bytes bytes;
        bytes.put(278, frames).put(280, markers).put(430, rate).padTo(512);
        for (int32_t f = 0; f < frames; ++f)
            for (int32_t m = 0; m < markers; ++m) {
                if (f == 1 && m == 1)
                    bytes.add(x).add(y).add(z).add(1.0f);
                else
                    bytes.add(static_cast<float>(f + m)).add(2.0f).add(3.0f).add(1.0f);
            }
        return bytes.str();
    }
    // The 6-byte real of a float: exponent biased by 129, then the mantissa with the sign on top.
    static std::string pascalReal(float value)
    {
        std::string bytes(6, '\0');
        if (value == 0.0f) return bytes;
        const auto bits = std::bit_cast<uint32_t>(value);
        bytes[0] = static_cast<char>(((bits >> 23) & 0xFF) + 2);
        bytes[3] = static_cast<char>(bits & 0xFF);
        bytes[4] = static_cast<char>((bits >> 8) & 0xFF);
        bytes[5] = static_cast<char>(((bits >> 16) & 0x7F) | (bits >> 31) << 7);
        return bytes;
    }
    // Plate file of samples x (Fx, Fy, Fz, Px, Py, Tz).
    static std::string plateFile(const std::vector<std::vector<float>>& samples)
    {
        std::string bytes;
        for (const auto& sample : samples)
            for (const float value : sample) bytes += pascalReal(value);
        return bytes;
    }
    // Records of 783 bytes with the rate and duration (hundredths of a second) of each plate.
    static std::string infFile(const std::vector<std::pair<int16_t, int16_t>>& plates)
    {
        Bytes bytes;
        for (size_t p = 0; p < plates.size(); ++p) bytes.put(p * 783 + 6, plates[p].first).put(p * 783 + 8, plates[p].second);
        return bytes.padTo(plates.size() * 783).str();
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    const ScopedEnv english_{"LC_ALL", "en_US.UTF-8"};
    TempDir dir_;
};

}  // namespace

TEST_F(OtherReaders, EmgAnalogData)
{
    auto trial = sampleTrial(1, 10);
    dir_.write("a.emg", emgFile(1, 500, 3, 0, 2, 1000, 1499));
    ASSERT_TRUE(trial->ReadAnalogData(path("a.emg").c_str())) << trial->GetErrorText();
    EXPECT_EQ(trial->analog->rows, 1499);
    EXPECT_EQ(trial->analog->cols, 2);
    EXPECT_FLOAT_EQ(trial->analogPeriod, 1.0f);
    EXPECT_EQ(analogValue(*trial, 1498, 1), 14979.0f);
    EXPECT_EQ(trial->fileType, TypeText) << "the trial keeps its own type";

    // In whole milliseconds, 100 ms to 300 ms at 1000 Hz is 200 samples, less one.
    dir_.write("b.emg", emgFile(0, 100, 0, 300, 1, 1000, 199));
    ASSERT_TRUE(trial->ReadAnalogData(path("b.emg").c_str()));
    EXPECT_EQ(trial->analog->rows, 199);
}

TEST_F(OtherReaders, BrokenEmgFilesAreRefused)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"end before start", emgFile(3, 0, 1, 0, 2, 1000, 0), "samples"},
        {"no channels", emgFile(0, 0, 1, 0, 0, 1000, 0), "channels"},
        {"a rate of 0", emgFile(0, 0, 1, 0, 2, 0, 0), "frequency"},
        {"fewer samples than announced", emgFile(0, 0, 1, 0, 2, 1000, 998), "shorter than its header"},
        {"a header cut short", emgFile(0, 0, 1, 0, 2, 1000, 0).substr(0, 600), "shorter than its header"},
        {"32767 s at 32767 Hz", emgFile(0, 0, 32767, 999, 32767, 32767, 0), "shorter than its header"},
    };
    for (const Case& c : cases) {
        auto trial = sampleTrial(1, 10);
        dir_.write("bad.emg", c.bytes);
        EXPECT_FALSE(trial->ReadAnalogData(path("bad.emg").c_str())) << c.what;
        EXPECT_EQ(trial->analog, nullptr) << c.what;
        EXPECT_NE(std::string(trial->GetErrorText()).find(c.message), std::string::npos) << c.what << ": " << trial->GetErrorText();
    }
}

TEST_F(OtherReaders, AnalogDataThatCannotBeReadLeavesTheTrialsOwn)
{
    auto trial = sampleTrial(1, 10);
    dir_.write("a.emg", emgFile(1, 500, 3, 0, 2, 1000, 1499));
    ASSERT_TRUE(trial->ReadAnalogData(path("a.emg").c_str())) << trial->GetErrorText();
    const float period = trial->analogPeriod;
    for (const char* unreadable : {"missing.emg", "bad.emg"}) {
        SCOPED_TRACE(unreadable);
        dir_.write("bad.emg", emgFile(0, 0, 1, 0, 0, 1000, 0));
        EXPECT_FALSE(trial->ReadAnalogData(path(unreadable).c_str()));
        ASSERT_NE(trial->analog, nullptr);
        EXPECT_EQ(trial->analog->rows, 1499);
        EXPECT_EQ(analogValue(*trial, 1498, 1), 14979.0f);
        EXPECT_EQ(trial->analogPeriod, period);
        EXPECT_EQ(trial->GetAnalogFileName(), path("a.emg"));
    }
}

TEST_F(OtherReaders, RicMarkersWithTheirConversion)
{
    dir_.write("walk.ric", ricFile(3, 2, 50, 1.0f, 2.0f, 3.0f));
    TDataFile converted(path("walk.ric").c_str(), true, true, true);
    ASSERT_EQ(converted.GetNbFrames(), 3) << converted.GetErrorText();
    EXPECT_EQ(converted.fileType, TypeRic);
    EXPECT_EQ(converted.dimension, 4);
    EXPECT_FLOAT_EQ(converted.framePeriod, 20.0f);
    EXPECT_EQ(converted.missing, -9999.0f);
    EXPECT_EQ(pointAt(converted, 1, 4), 1.0f);
    EXPECT_EQ(pointAt(converted, 1, 5), -3.0f) << "y is -z";
    EXPECT_EQ(pointAt(converted, 1, 6), 2.0f) << "z is y";
    EXPECT_EQ(markerName(converted, 1), "Marker #2");

    TDataFile raw(nullptr, true, true, true);
    ASSERT_TRUE(raw.ReadData(path("walk.ric").c_str(), true, TypeFromExtension, false));
    EXPECT_EQ(pointAt(raw, 1, 5), 2.0f) << "without the read-data flag nothing is converted";

    for (const float big : {-9999.0f, 12000.0f}) {
        dir_.write("walk.ric", ricFile(3, 2, 50, 5.0f, big, 3.0f));
        TDataFile trial(path("walk.ric").c_str(), true, true, true);
        for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(pointAt(trial, 1, 4 + k), -9999.0f) << big;
        EXPECT_EQ(pointAt(trial, 1, 0), 1.0f) << "the other markers of the frame stay";
    }
    dir_.write("walk.ric", ricFile(3, 2, 50, 12000.0f, 2.0f, 3.0f));
    TDataFile raw12000(nullptr, true, true, true);
    raw12000.ReadData(path("walk.ric").c_str(), true, TypeRic, false);
    EXPECT_EQ(pointAt(raw12000, 1, 4), -9999.0f) << "a value of 9999 or more is missing";
}

TEST_F(OtherReaders, BrokenRicFilesAreRefused)
{
    const std::string good = ricFile(3, 2, 50);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"no frames", ricFile(0, 2, 50)},
        {"frames below zero", ricFile(-1, 2, 50)},
        {"a rate of 0", ricFile(3, 2, 0)},
        {"values cut short", good.substr(0, good.size() - 1)},
        {"a header cut short", good.substr(0, 300)},
        {"32767 x 32767 markers", Bytes().text(good).put(278, int16_t{32767}).put(280, int16_t{32767}).str()},
    };
    for (const Case& c : cases) {
        dir_.write("bad.ric", c.bytes);
        TDataFile trial(path("bad.ric").c_str(), true, true, true);
        EXPECT_EQ(trial.points, nullptr) << c.what;
        EXPECT_STRNE(trial.GetErrorText(), "") << c.what;
    }
}

TEST_F(OtherReaders, RicTrialWithItsPlatesAndDefinition)
{
    dir_.write("walk.rif", ricFile(4, 2, 100));
    dir_.write("walk.dfn", "#E:Heel,2\n#S:1-2\n");
    dir_.write("walk.inf", infFile({{200, 5}, {200, 5}}));
    dir_.write("walk.pl1", plateFile({{1, 2, 500, 100, 200, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
                                      {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
                                      {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 7}}));
    dir_.write("WALK.PL2", plateFile(std::vector<std::vector<float>>(10, {3, 3, 3, 0, 0, 0})));
    TDataFile trial(path("walk.rif").c_str(), true, true, true);
    ASSERT_EQ(trial.GetNbFrames(), 4) << trial.GetErrorText();
    EXPECT_EQ(trial.eventCount, 1);
    EXPECT_EQ(trial.linkText, "1-2");
    ASSERT_NE(trial.analog, nullptr);
    EXPECT_EQ(trial.analog->rows, 10) << "5 hundredths of a second at 200 Hz";
    EXPECT_EQ(trial.analog->cols, 12);
    EXPECT_FLOAT_EQ(trial.analogPeriod, 5.0f);
    EXPECT_FLOAT_EQ(analogValue(trial, 0, 2), 500.0f);
    EXPECT_FLOAT_EQ(analogValue(trial, 0, 3), 100.0f) << "Mx = y * Fz, y in metres";
    EXPECT_FLOAT_EQ(analogValue(trial, 0, 4), -50.0f) << "My = -x * Fz";
    EXPECT_FLOAT_EQ(analogValue(trial, 0, 5), 0.1f * 2.0f + 0.0f - 0.2f * 1.0f);
    EXPECT_FLOAT_EQ(analogValue(trial, 9, 5), 0.007f);
    EXPECT_FLOAT_EQ(analogValue(trial, 4, 8), 3.0f);
    const char* expected[] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
    char name[TEvent::textSize];
    for (int32_t c = 0; c < 12; ++c) {
        ASSERT_TRUE(trial.GetAnalogPointName(name, c + 1));
        EXPECT_STREQ(name, expected[c % 6]) << c;
    }
    ASSERT_TRUE(trial.GetAnalogUnit(name, 4));
    EXPECT_STREQ(name, "N.m");

    TDataFile plates(nullptr, true, true, true);
    EXPECT_FALSE(plates.ReadPlFiles(path("walk.rif").c_str())) << "the third plate file is missing";
    EXPECT_EQ(plates.analog->cols, 12) << "the plates read before it stay";
}

TEST_F(OtherReaders, OnePlateFileWithoutMoments)
{
    auto trial = sampleTrial(1, 2);
    dir_.write("walk.inf", infFile({{100, 2}}));
    dir_.write("walk.pl1", plateFile({{1, 2, 3, 40, 50, 6}, {7, 8, 9, 10, 11, 12}}));
    ASSERT_TRUE(trial->ReadPlFile(path("walk.pl1").c_str(), 1, false));
    EXPECT_EQ(trial->analog->rows, 2);
    EXPECT_FLOAT_EQ(analogValue(*trial, 1, 4), 11.0f);
    char text[TEvent::textSize];
    trial->GetAnalogDescription(text, 4);
    EXPECT_STREQ(text, "X Center of Pressure");
    trial->GetAnalogUnit(text, 5);
    EXPECT_STREQ(text, "mm");

    dir_.write("walk.inf", infFile({{0, 2}}));
    EXPECT_FALSE(trial->ReadPlFile(path("walk.pl1").c_str(), 1, false)) << "a rate of 0";
    dir_.write("walk.inf", infFile({{32767, 32767}}));
    EXPECT_FALSE(trial->ReadPlFile(path("walk.pl1").c_str(), 1, false)) << "more samples than the plate file holds";
    EXPECT_NE(std::string(trial->GetErrorText()).find("shorter than its header"), std::string::npos);
    EXPECT_FALSE(trial->ReadPlFile(path("walk.pl1").c_str(), 2, false)) << "the description has no second plate";
}

TEST_F(OtherReaders, MpcTrialWithItsSticksAndNames)
{
    dir_.write("walk.mpc",
               "FILE walk\nMARKERS 3\nSTICKS 2\nSTICK 2 1 2\nSTICK 3 2 3 1\nMARKERNAMES Y\nMARKER 1 Head\nMARKER 3 Foot\n"
               "END\nFRAMES 2\nframes = 2 markers = 3 Hz = 100\n1 2 3\n4 5 6\n7 8 9\n10 11 12\nbad line\n16 17 18\n");
    TDataFile trial(path("walk.mpc").c_str(), true, true, true);
    ASSERT_EQ(trial.GetNbFrames(), 2) << trial.GetErrorText();
    EXPECT_EQ(trial.fileType, TypeMpc);
    EXPECT_EQ(trial.dimension, 3);
    EXPECT_FLOAT_EQ(trial.framePeriod, 10.0f);
    EXPECT_EQ(trial.missing, 0.0f);
    EXPECT_EQ(trial.linkText, "1-2,2-3-1");
    EXPECT_EQ(markerName(trial, 0), "Head");
    EXPECT_EQ(markerName(trial, 1), "Marker #2");
    EXPECT_EQ(markerName(trial, 2), "Foot");
    EXPECT_EQ(pointAt(trial, 0, 8), 9.0f);
    EXPECT_EQ(pointAt(trial, 1, 2), 12.0f);
    EXPECT_EQ(pointAt(trial, 1, 3), 0.0f) << "a line that cannot be read ends the frame's markers";

    TDataFile header(nullptr, true, true, true);
    ASSERT_TRUE(header.ReadData(path("walk.mpc").c_str(), true, TypeFromExtension, false));
    EXPECT_EQ(header.GetNbFrames(), 2);
    EXPECT_FLOAT_EQ(header.framePeriod, 8.333333f);
}

TEST_F(OtherReaders, MpcTrialNamedByItsVmFile)
{
    dir_.write("walk.cme", "MARKERS 2\nframes = 3 markers = 2 Hz = 50\n1 1 1\n2 2 2\n3 3 3\n4 4 4\n5 5 5\n6 6 6\n");
    dir_.write("walk.vm", "FRAMES 3\nMARKERS 2\nSTICKS 1\nSTICK 2 2 1\nMARKERNAMES Y\nMARKER 2 Knee\n");
    TDataFile trial(path("walk.cme").c_str(), true, true, true);
    ASSERT_EQ(trial.GetNbFrames(), 3) << trial.GetErrorText();
    EXPECT_FLOAT_EQ(trial.framePeriod, 20.0f);
    EXPECT_EQ(trial.linkText, "2-1");
    EXPECT_EQ(markerName(trial, 1), "Knee");

    dir_.write("walk.vm", "FRAMES 4\nMARKERS 2\nSTICKS 1\nSTICK 2 2 1\n");
    EXPECT_FALSE(trial.ReadVM(path("walk.vm").c_str())) << "another trial's file";
}

TEST_F(OtherReaders, BrokenMpcFilesAreRefused)
{
    struct Case {
        const char* what;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"a billion frames", "frames = 1000000000 markers = 20 Hz = 100\n1 2 3\n", "Impossible size"},
        {"frames without markers", "frames = 10 markers = 0 Hz = 100\n1 2 3\n", "Impossible size"},
        {"a rate of 0", "frames = 1 markers = 1 Hz = 0\n1 2 3\n", "Impossible frequency"},
        {"header sizes past the file", "MARKERS 100\nFRAMES 100000\n", "Impossible size"},
    };
    for (const Case& c : cases) {
        dir_.write("bad.mpc", c.text);
        TDataFile trial(path("bad.mpc").c_str(), true, true, true);
        EXPECT_EQ(trial.points, nullptr) << c.what;
        EXPECT_NE(std::string(trial.GetErrorText()).find(c.message), std::string::npos) << c.what << ": " << trial.GetErrorText();
    }
    dir_.write("none.mpc", "FILE nothing\n");
    TDataFile empty(path("none.mpc").c_str(), true, true, true);
    EXPECT_EQ(std::string(empty.GetErrorText()), "Error reading " + path("none.mpc") + " ");
}

TEST_F(OtherReaders, ModelTextFile)
{
    auto trial = sampleTrial(3, 2);
    trial->pointLabels.reset();
    dir_.write("leg.mod", "; leg model\n#S:1-2,2-3\n#2:Knee:L\n#4:Nothing\n");
    EXPECT_TRUE(trial->ReadModele(path("leg.mod").c_str()));
    EXPECT_EQ(trial->linkText, "1-2,2-3");
    EXPECT_EQ(markerName(*trial, 0), "Marker #1");
    EXPECT_EQ(markerName(*trial, 1), "Knee:L");
    EXPECT_EQ(trial->pointLabels->size(), 3u);
    EXPECT_FALSE(trial->ReadModele(path("none.mod").c_str()));
}
