#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "numerics/signal/condition_data.h"
#include "numerics/signal/process_gauge_gadget.h"
#include "numerics/signal/tests/gcvspl_fixture.h"
#include "platform/gauge.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"

using movalt::numerics::SignalStatus;

namespace {

constexpr float marker = -999.0f;

std::vector<float> ramp(std::size_t n, float slope = 1.0f)
{
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = slope * static_cast<float>(i) + 1.0f;
    return v;
}

std::vector<float> sine(std::size_t n, double cyclesPerSample, double amplitude = 1.0)
{
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * cyclesPerSample * i));
    return v;
}

// Records what a filter does to its gadget.
class RecordingGadget : public movalt::numerics::ProgressGadget {
public:
    void show() override { ++shows; }
    void hide() override { ++hides; }
    void setRange(int32_t minimum, int32_t maximum) override
    {
        rangeMinimum = minimum;
        rangeMaximum = maximum;
    }
    void setValue(int32_t value) override { values.push_back(value); }

    int shows = 0, hides = 0;
    int32_t rangeMinimum = -1, rangeMaximum = -1;
    std::vector<int32_t> values;
};

using Design = std::array<double, 6>;

// b0, b1, b2, a0, a1, a2 of SciPy's second-order Butterworth low-pass for each normalised cut-off
// (fc over half the sampling frequency), or nothing when no Python with SciPy is at hand.
std::optional<std::vector<Design>> scipyButterworth(const std::vector<double>& cutOffs)
{
    std::string list;
    for (double wn : cutOffs) {
        char text[64];
        std::snprintf(text, sizeof text, "%.17g,", wn);
        list += text;
    }
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        const std::string command = std::string(python) +
                                    " -c 'import scipy.signal as s\nfor wn in [" + list +
                                    "]: b, a = s.butter(2, wn); print(*b, *a)' 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) continue;
        std::vector<Design> designs;
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            std::istringstream in(line);
            Design c;
            for (double& x : c) in >> x;
            if (in) designs.push_back(c);
        }
        pclose(pipe);
        if (designs.size() == cutOffs.size()) return designs;
    }
    return std::nullopt;
}

// The double pass with the coefficients of a standard design, in double: the raw samples start
// each pass, the backward pass starts three samples from the end.
std::vector<double> referenceDoublePass(const std::vector<float>& x, const Design& c)
{
    const double a0 = c[0] / c[3], a1 = c[1] / c[3], a2 = c[2] / c[3];
    const double b1 = -c[4] / c[3], b2 = -c[5] / c[3];
    const std::size_t n = x.size();
    std::vector<double> v(x.begin(), x.end()), t = v;
    for (std::size_t j = 2; j < n; ++j)
        t[j] = a0 * v[j] + a1 * v[j - 1] + a2 * v[j - 2] + b1 * t[j - 1] + b2 * t[j - 2];
    v = t;
    for (std::size_t j = n - 2; j-- > 0;)
        t[j] = a0 * v[j] + a1 * v[j + 1] + a2 * v[j + 2] + b1 * t[j + 1] + b2 * t[j + 2];
    return t;
}

}  // namespace

TEST(Gcv, SmoothsAMarkerPathAsThePublishedProgramDoes)
{
    using namespace movalt::numerics::testing;
    for (const char* axis : {"cx", "cy", "cz"}) {
        const std::string name = std::string("c_marker200_") + axis;
        const auto input = gcvsplFixtures() / (name + ".in.txt");
        if (!std::filesystem::exists(input))
            GTEST_SKIP() << "the outside reference results are not at " << gcvsplFixtures();
        const DataSet set = readInput(input);
        const movalt::numerics::testing::Run run = readRun(gcvsplFixtures() / (name + "_m3_gcv.out.txt"));
        SCOPED_TRACE(name);
        for (int order = 0; order <= 2; ++order) {
            std::vector<float> v(set.y.begin(), set.y.end());
            ASSERT_EQ(TConditionData{}.Gcv(v, 128.0f, order), SignalStatus::Ok);
            std::vector<double> got(v.begin(), v.end()), expected;
            for (std::size_t i = 0; i < v.size(); ++i)
                expected.push_back(static_cast<float>(run.eval[i + 1].derivatives[order]));
            EXPECT_LE(vectorDifference(got, expected), order == 0 ? 3e-5 : order == 1 ? 1e-4 : 1e-3)
                << "order " << order;
        }
    }
}

TEST(Gcv, RefusesBadArgumentsWithoutChangingTheCurve)
{
    const std::vector<float> original = ramp(20);
    std::vector<float> v = original;
    const TConditionData condition;
    EXPECT_EQ(condition.Gcv(v, 100.0f, -1), SignalStatus::BadOrder);
    EXPECT_EQ(condition.Gcv(v, 0.0f, 0), SignalStatus::BadFrequency);
    EXPECT_EQ(condition.Gcv(v, NAN, 0), SignalStatus::BadFrequency);
    EXPECT_EQ(condition.Gcv(std::span(v).first(5), 100.0f, 0), SignalStatus::TooFewSamples);
    EXPECT_EQ(v, original);
    // Orders from 6 on are those of a quintic's derivatives: 0.
    ASSERT_EQ(condition.Gcv(v, 100.0f, 6), SignalStatus::Ok);
    EXPECT_EQ(v, std::vector<float>(20, 0.0f));
}

TEST(Moyenne, AveragesFiveSamplesAtOneFifthOfTheSamplingFrequency)
{
    std::vector<float> v{marker, 1, 4, 2, 8, 5, 7, 1, 3, marker, marker};
    const std::vector<float> original = v;
    const TConditionData condition{marker};
    ASSERT_EQ(condition.Moyenne(v, 20.0f, 100.0f), SignalStatus::Ok);
    // The run is 1 .. 8; h = 2 keeps its first two and last two samples.
    for (std::size_t i : {0u, 1u, 2u, 7u, 8u, 9u, 10u}) EXPECT_EQ(v[i], original[i]) << i;
    EXPECT_FLOAT_EQ(v[3], (1 + 4 + 2 + 8 + 5) / 5.0f);
    EXPECT_FLOAT_EQ(v[4], (4 + 2 + 8 + 5 + 7) / 5.0f);
    EXPECT_FLOAT_EQ(v[6], (8 + 5 + 7 + 1 + 3) / 5.0f);
}

TEST(Moyenne, RefusesCutOffsThatMakeNoWindow)
{
    const std::vector<float> original = ramp(30);
    std::vector<float> v = original;
    const TConditionData condition{marker};
    EXPECT_EQ(condition.Moyenne(v, 50.0f, 100.0f), SignalStatus::BadCutOff);
    EXPECT_EQ(condition.Moyenne(v, 0.0f, 100.0f), SignalStatus::BadCutOff);
    EXPECT_EQ(condition.Moyenne(v, -5.0f, 100.0f), SignalStatus::BadCutOff);
    EXPECT_EQ(condition.Moyenne(v, 0.7f, 1.5f), SignalStatus::BadCutOff);  // h = 0
    EXPECT_EQ(condition.Moyenne(v, 1e-30f, 100.0f), SignalStatus::TooFewSamples);
    EXPECT_EQ(condition.Moyenne(v, 10.0f, 0.0f), SignalStatus::BadFrequency);
    EXPECT_EQ(v, original);
    std::vector<float> missing(10, marker);
    EXPECT_EQ(condition.Moyenne(missing, 20.0f, 100.0f), SignalStatus::NoValidSamples);
    EXPECT_EQ(condition.Moyenne({}, 20.0f, 100.0f), SignalStatus::TooFewSamples);
}

TEST(Butterworth, MatchesTheStandardDesignInBothPasses)
{
    const double fs = 200.0;
    const std::vector<double> cutOffs{6.0, 20.0, 75.0};
    std::vector<double> normalised;
    for (double fc : cutOffs) normalised.push_back(fc / (fs / 2.0));
    const auto designs = scipyButterworth(normalised);
    if (!designs) GTEST_SKIP() << "python3 with scipy is not available";
    for (std::size_t d = 0; d < cutOffs.size(); ++d) {
        const double fc = cutOffs[d];
        std::vector<float> v = sine(300, 0.013, 10.0);
        for (std::size_t i = 0; i < v.size(); i += 7) v[i] += 1.5f;
        const std::vector<double> expected = referenceDoublePass(v, (*designs)[d]);
        ASSERT_EQ(TConditionData{marker}.Butterworth(v, static_cast<float>(fc), static_cast<float>(fs), false),
                  SignalStatus::Ok);
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], expected[i], 2e-4) << fc << " " << i;
    }
}

TEST(Butterworth, HalvesTheAmplitudeAtTheCutOffAndKeepsConstants)
{
    // Two passes of a filter 3 dB down at fc leave half the amplitude there.
    std::vector<float> v = sine(4000, 0.05);
    ASSERT_EQ(TConditionData{marker}.Butterworth(v, 50.0f, 1000.0f, false), SignalStatus::Ok);
    float largest = 0.0f;
    for (std::size_t i = 1000; i < 3000; ++i) largest = std::max(largest, std::fabs(v[i]));
    EXPECT_NEAR(largest, 0.5f, 0.01f);

    for (bool critical : {false, true}) {
        std::vector<float> constant(50, 3.25f);
        ASSERT_EQ(TConditionData{marker}.Butterworth(constant, 10.0f, 100.0f, critical), SignalStatus::Ok);
        for (float x : constant) EXPECT_NEAR(x, 3.25f, 1e-5f);
    }

    // The critically damped variant damps more at the same cut-off.
    std::vector<float> plain = sine(4000, 0.05), damped = plain;
    TConditionData{marker}.Butterworth(plain, 80.0f, 1000.0f, false);
    TConditionData{marker}.Butterworth(damped, 80.0f, 1000.0f, true);
    const auto amplitude = [](const std::vector<float>& x) {
        return std::fabs(*std::max_element(x.begin() + 1000, x.begin() + 3000,
                                           [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
    };
    EXPECT_LT(amplitude(damped), amplitude(plain) - 0.05f);
}

TEST(Butterworth, FiltersOnlyTheValidRun)
{
    std::vector<float> v(40, marker);
    for (std::size_t i = 5; i < 30; ++i) v[i] = (i % 2 == 0) ? 1.0f : -1.0f;
    const std::vector<float> original = v;
    ASSERT_EQ(TConditionData{marker}.Butterworth(v, 10.0f, 100.0f, false), SignalStatus::Ok);
    for (std::size_t i = 0; i < 40; ++i) {
        if (i >= 5 && i < 30)
            EXPECT_NE(v[i], original[i]) << i;
        else
            EXPECT_EQ(v[i], marker) << i;
    }
}

TEST(Butterworth, RefusesBadCutOffsAndShortRuns)
{
    const std::vector<float> original = ramp(20);
    std::vector<float> v = original;
    const TConditionData condition{marker};
    EXPECT_EQ(condition.Butterworth(v, 60.0f, 100.0f, false), SignalStatus::BadCutOff);
    EXPECT_EQ(condition.Butterworth(v, 50.0f, 100.0f, false), SignalStatus::BadCutOff);
    EXPECT_EQ(condition.Butterworth(v, 0.0f, 100.0f, false), SignalStatus::BadCutOff);
    EXPECT_EQ(condition.Butterworth(v, 10.0f, -100.0f, false), SignalStatus::BadFrequency);
    EXPECT_EQ(v, original);
    std::vector<float> shortRun{marker, 1.0f, 2.0f, marker};
    EXPECT_EQ(condition.Butterworth(shortRun, 10.0f, 100.0f, false), SignalStatus::TooFewSamples);
    std::vector<float> missing(8, marker);
    EXPECT_EQ(condition.Butterworth(missing, 10.0f, 100.0f, false), SignalStatus::NoValidSamples);
    EXPECT_EQ(condition.Butterworth({}, 10.0f, 100.0f, false), SignalStatus::TooFewSamples);
}

TEST(Butterworth, MovesItsGadgetUpThenDownOverTheRun)
{
    std::vector<float> v(100000, 1.0f);
    v[0] = v[99999] = marker;
    RecordingGadget gadget;
    ASSERT_EQ((TConditionData{marker, &gadget}.Butterworth(v, 10.0f, 100.0f, false)), SignalStatus::Ok);
    EXPECT_EQ(gadget.shows, 1);
    EXPECT_EQ(gadget.hides, 1);
    EXPECT_EQ(gadget.rangeMinimum, 1);
    EXPECT_EQ(gadget.rangeMaximum, 99998);
    ASSERT_FALSE(gadget.values.empty());
    EXPECT_LE(gadget.values.size(), 600u);
    const auto top = std::max_element(gadget.values.begin(), gadget.values.end());
    EXPECT_EQ(*top, 99998);
    EXPECT_TRUE(std::is_sorted(gadget.values.begin(), top + 1));
    EXPECT_TRUE(std::is_sorted(top, gadget.values.end(), std::greater<>()));
    EXPECT_EQ(gadget.values.back(), 1);
}

TEST(Moyenne, DrivesTheProcessGauge)
{
    using namespace movalt::platform::testing;
    TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
    ScriptedUi ui;
    ASSERT_TRUE(_CreateGauge("Filtering", 100, true, nullptr));
    movalt::numerics::ProcessGaugeGadget gadget;
    std::vector<float> v = ramp(50000);
    ASSERT_EQ((TConditionData{marker, &gadget}.Moyenne(v, 10.0f, 100.0f)), SignalStatus::Ok);
    ASSERT_NE(ui.progress, nullptr);
    EXPECT_EQ(ui.progress->range, 49999);
    EXPECT_EQ(ui.progress->value, 49994);  // the last sample averaged, counted from the first
    EXPECT_GT(ui.progress->messagesProcessed, 100);
    EXPECT_LE(ui.progress->messagesProcessed, 300);
    _DeleteGauge();
}
