#pragma once

#include <span>

#include "numerics/signal/signal_status.h"

// Statistics of one curve of float samples: moments, median, root mean square, extremes and the
// sample that halves the cumulative sum, and an entropy estimate. The samples are borrowed: the
// curve must outlive the object, and the median kept in Median is not recomputed when the
// samples change afterwards.
class TStats {
public:
    explicit TStats(std::span<const float> data) : Data(data) {}

    // First-order spacing estimate of the differential entropy, equal samples grouped; 0 for
    // 2 samples or fewer. Also computes and keeps the median.
    double Entropie();
    // Sorts a into ascending order, in place.
    static void tritab(std::span<float> a);
    // Mean, mean absolute deviation, standard deviation, variance (divisor n - 1), skewness and
    // excess kurtosis. Refused (outputs untouched) for 2 samples or fewer; with a variance of 0,
    // skewness and kurtosis stay the unnormalised sums.
    movalt::numerics::SignalStatus moment(float& ave, float& adev, float& sdev, float& var,
                                          float& skew, float& curt) const;
    // The median, kept in Median and computed again only while Median is 0; 0 for no samples.
    float Mediane();
    // sqrt(sum x^2 / n); 0 for no samples.
    double Rms() const;
    // Smallest and largest sample, and the first index at which the running sum reaches half of
    // the total (0 when it never does). Refused (outputs untouched) for no samples.
    movalt::numerics::SignalStatus MinMax(float& min, float& max, float& half) const;
    // Mean and variance (divisor n - 1; 0 for one sample). Refused for no samples.
    movalt::numerics::SignalStatus avgvar(float& ave, float& var) const;

    std::span<const float> Data;
    // The last computed median; 0 means not computed yet.
    float Median = 0.0f;

private:
    float computeMedian(std::span<const float> sorted);
};
