#include "numerics/signal/spline_offset.h"

#include "numerics/signal/condition_data.h"

std::vector<double> SplineOffset(std::span<const double> data, double shift, float marker)
{
    std::vector<double> result(data.size(), marker);
    const TConditionData condition{marker, nullptr};
    std::vector<float> run;
    std::vector<float> shifted;
    const auto processRun = [&](std::size_t end) {
        if (run.empty()) return;
        shifted.resize(run.size());
        if (condition.CubSplineModify(run, static_cast<float>(shift), shifted) !=
            movalt::numerics::SignalStatus::TooFewSamples)
            for (std::size_t k = 0; k < run.size(); ++k) result[end - run.size() + k] = shifted[k];
        run.clear();
    };
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == marker) {
            processRun(i);
            continue;
        }
        run.push_back(static_cast<float>(data[i]));
    }
    processRun(data.size());
    return result;
}
