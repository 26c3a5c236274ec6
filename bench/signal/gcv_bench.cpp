// Generalized cross-validation smoothing of 10^3 to 10^6 samples: the time per sample should not
// grow with the length of the curve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "numerics/signal/condition_data.h"

namespace {

void gcvSmoothing(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::mt19937 generator(2);
    std::normal_distribution<float> noise(0.0f, 0.5f);
    std::vector<float> curve(n);
    for (std::size_t i = 0; i < n; ++i)
        curve[i] = 100.0f * std::sin(0.003f * static_cast<float>(i)) + noise(generator);
    std::vector<float> v;
    for (auto _ : state) {
        v = curve;
        TConditionData{}.Gcv(v, 200.0f, 0);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(gcvSmoothing)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
