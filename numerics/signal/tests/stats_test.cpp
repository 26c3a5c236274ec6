#include "numerics/signal/linear_fit.h"
#include "numerics/signal/stats.h"

#include <gsl/gsl_fit.h>
#include <gsl/gsl_statistics_float.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

using movalt::numerics::SignalStatus;

namespace {

std::vector<float> skewedSamples(std::size_t n)
{
    std::mt19937 generator(11);
    std::gamma_distribution<float> gamma(2.0f, 1.5f);
    std::vector<float> samples(n);
    for (float& x : samples) x = gamma(generator);
    return samples;
}

}  // namespace

TEST(Stats, MedianOfOddAndEvenCounts)
{
    const std::vector<float> odd{1, 5, 3};
    const std::vector<float> even{4, 1, 3, 2};
    EXPECT_FLOAT_EQ(TStats(odd).Mediane(), 3.0f);
    EXPECT_FLOAT_EQ(TStats(even).Mediane(), 2.5f);
    EXPECT_FLOAT_EQ(TStats({}).Mediane(), 0.0f);
}

TEST(Stats, MedianIsKeptUnlessItIsZero)
{
    std::vector<float> samples{1, 2, 3};
    TStats stats(samples);
    EXPECT_FLOAT_EQ(stats.Mediane(), 2.0f);
    samples = {7, 8, 9};
    EXPECT_FLOAT_EQ(stats.Mediane(), 2.0f);

    std::vector<float> centred{-1, 0, 1};
    TStats zero(centred);
    EXPECT_FLOAT_EQ(zero.Mediane(), 0.0f);
    centred = {5, 6, 7};
    EXPECT_FLOAT_EQ(zero.Mediane(), 6.0f);
}

TEST(Stats, EntropyOfSpacings)
{
    EXPECT_EQ(TStats(std::vector<float>{2, 2, 2, 2}).Entropie(), 0.0);
    EXPECT_EQ(TStats(std::vector<float>{1, 5}).Entropie(), 0.0);

    // Ties: runs (1 x2, gap 1), (2 x1, gap 2), last (4): ((4 - 1) ln 4 + ln 2 - 2 ln 2) / 4.
    std::vector<float> tied{4, 1, 2, 1};
    TStats stats(tied);
    EXPECT_NEAR(stats.Entropie(), 5.0 * std::numbers::ln2 / 4.0, 1e-12);
    EXPECT_FLOAT_EQ(stats.Median, 1.5f);

    // No ties: ((N - 1) ln N + sum of ln gaps) / N.
    const std::vector<float> distinct{0.5f, 3.0f, 1.0f, 2.0f, 7.0f};
    const double expected =
        (4 * std::log(5.0) + std::log(0.5) + std::log(1.0) + std::log(1.0) + std::log(4.0)) / 5;
    EXPECT_NEAR(TStats(distinct).Entropie(), expected, 1e-12);
}

TEST(Stats, MomentsAgreeWithGsl)
{
    const std::vector<float> x = skewedSamples(1000);
    float ave, adev, sdev, var, skew, curt;
    ASSERT_EQ(TStats(x).moment(ave, adev, sdev, var, skew, curt), SignalStatus::Ok);
    const double mean = gsl_stats_float_mean(x.data(), 1, x.size());
    EXPECT_NEAR(ave, mean, 1e-5 * mean);
    EXPECT_NEAR(adev, gsl_stats_float_absdev(x.data(), 1, x.size()), 1e-4);
    EXPECT_NEAR(var, gsl_stats_float_variance(x.data(), 1, x.size()), 1e-4);
    EXPECT_NEAR(sdev, gsl_stats_float_sd(x.data(), 1, x.size()), 1e-4);
    EXPECT_NEAR(skew, gsl_stats_float_skew(x.data(), 1, x.size()), 1e-4);
    EXPECT_NEAR(curt, gsl_stats_float_kurtosis(x.data(), 1, x.size()), 1e-3);

    float mean2, var2;
    ASSERT_EQ(TStats(x).avgvar(mean2, var2), SignalStatus::Ok);
    EXPECT_FLOAT_EQ(mean2, ave);
    EXPECT_FLOAT_EQ(var2, var);
}

TEST(Stats, MomentsOfTooFewOrConstantSamples)
{
    float ave = -1, adev = -1, sdev = -1, var = -1, skew = -1, curt = -1;
    EXPECT_EQ(TStats(std::vector<float>{1, 2}).moment(ave, adev, sdev, var, skew, curt),
              SignalStatus::TooFewSamples);
    EXPECT_EQ(ave, -1);
    EXPECT_EQ(curt, -1);

    ASSERT_EQ(TStats(std::vector<float>{3, 3, 3}).moment(ave, adev, sdev, var, skew, curt),
              SignalStatus::Ok);
    EXPECT_EQ(ave, 3);
    EXPECT_EQ(var, 0);
    EXPECT_EQ(skew, 0);
    EXPECT_EQ(curt, 0);

    EXPECT_EQ(TStats({}).avgvar(ave, var), SignalStatus::TooFewSamples);
    ASSERT_EQ(TStats(std::vector<float>{4}).avgvar(ave, var), SignalStatus::Ok);
    EXPECT_EQ(ave, 4);
    EXPECT_EQ(var, 0);
}

TEST(Stats, RmsAndExtremes)
{
    EXPECT_DOUBLE_EQ(TStats(std::vector<float>{3, 4}).Rms(), std::sqrt(12.5));
    EXPECT_EQ(TStats({}).Rms(), 0.0);

    float min = 0, max = 0, half = -1;
    ASSERT_EQ(TStats(std::vector<float>{1, 1, 1, 1}).MinMax(min, max, half), SignalStatus::Ok);
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 1);
    EXPECT_EQ(half, 1);
    ASSERT_EQ(TStats(std::vector<float>{-2, 5, 1}).MinMax(min, max, half), SignalStatus::Ok);
    EXPECT_EQ(min, -2);
    EXPECT_EQ(max, 5);
    EXPECT_EQ(half, 1);
    // A total that is never reached: the running sum ends at the total, so only NaN can miss it.
    ASSERT_EQ(TStats(std::vector<float>{NAN, 1}).MinMax(min, max, half), SignalStatus::Ok);
    EXPECT_EQ(half, 0);
    EXPECT_EQ(TStats({}).MinMax(min, max, half), SignalStatus::TooFewSamples);
}

TEST(LinearFitTest, ExactLine)
{
    const std::vector<float> x{0, 1, 2}, y{1, 3, 5};
    float a, b, siga, sigb, chi2;
    ASSERT_EQ(LinearFit(x, y, a, b, siga, sigb, chi2), SignalStatus::Ok);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 2);
    EXPECT_FLOAT_EQ(chi2, 0);
    EXPECT_FLOAT_EQ(siga, 0);
    EXPECT_FLOAT_EQ(sigb, 0);
}

TEST(LinearFitTest, NoisyLineAgreesWithGsl)
{
    std::mt19937 generator(3);
    std::normal_distribution<double> noise(0.0, 0.3);
    std::vector<float> x(50), y(50);
    std::vector<double> xd(50), yd(50);
    for (int i = 0; i < 50; ++i) {
        xd[i] = x[i] = 0.2f * i;
        yd[i] = y[i] = static_cast<float>(-1.5 + 0.8 * x[i] + noise(generator));
    }
    float a, b, siga, sigb, chi2;
    ASSERT_EQ(LinearFit(x, y, a, b, siga, sigb, chi2), SignalStatus::Ok);
    double c0, c1, cov00, cov01, cov11, sumsq;
    gsl_fit_linear(xd.data(), 1, yd.data(), 1, 50, &c0, &c1, &cov00, &cov01, &cov11, &sumsq);
    EXPECT_NEAR(a, c0, 1e-5);
    EXPECT_NEAR(b, c1, 1e-5);
    EXPECT_NEAR(chi2, sumsq, 1e-4);
    // GSL scales by the residual variance over n - 2, the library over n - 1.
    const double rescale = std::sqrt(48.0 / 49.0);
    EXPECT_NEAR(siga, std::sqrt(cov00) * rescale, 1e-6);
    EXPECT_NEAR(sigb, std::sqrt(cov11) * rescale, 1e-6);
}

TEST(LinearFitTest, RefusesDegenerateInput)
{
    float a = 9, b = 9, siga = 9, sigb = 9, chi2 = 9;
    const std::vector<float> one{1}, same{2, 2, 2}, y{1, 2, 3};
    EXPECT_EQ(LinearFit(one, y, a, b, siga, sigb, chi2), SignalStatus::TooFewSamples);
    EXPECT_EQ(LinearFit(same, y, a, b, siga, sigb, chi2), SignalStatus::Singular);
    EXPECT_EQ(LinearFit(y, one, a, b, siga, sigb, chi2), SignalStatus::BadRange);
    EXPECT_EQ(a + b + siga + sigb + chi2, 45);
}
