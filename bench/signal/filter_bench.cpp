// Filtering 10^7 samples: the Butterworth double pass, the moving average, gap filling and
// differentiation by splines, resampling; and the cost of moving the process gauge during a
// Butterworth run (compare butterworth and butterworthWithGauge, or weigh gaugeUpdate by the
// 512 moves of a double pass).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "numerics/signal/condition_data.h"
#include "numerics/signal/cubic_spline.h"
#include "numerics/signal/process_gauge_gadget.h"
#include "platform/gauge.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"

namespace {

constexpr std::size_t samples = 10'000'000;

const std::vector<float>& curve()
{
    static const std::vector<float> v = [] {
        std::vector<float> c(samples);
        for (std::size_t i = 0; i < samples; ++i)
            c[i] = 50.0f + 20.0f * std::sin(0.001f * static_cast<float>(i)) + ((i * 7919) % 13) * 0.1f;
        return c;
    }();
    return v;
}

template <typename Operation>
void filter(benchmark::State& state, Operation operation)
{
    std::vector<float> v;
    for (auto _ : state) {
        state.PauseTiming();
        v = curve();
        state.ResumeTiming();
        operation(v);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(samples));
}

void butterworth(benchmark::State& state)
{
    filter(state, [](std::vector<float>& v) { TConditionData{}.Butterworth(v, 6.0f, 100.0f, false); });
}

void butterworthWithGauge(benchmark::State& state)
{
    movalt::platform::testing::TempDir dir;
    movalt::platform::testing::ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
    movalt::platform::testing::ScriptedUi ui;
    movalt::numerics::ProcessGaugeGadget gadget;
    _CreateGauge("Filtering", 100, true, nullptr);
    filter(state, [&](std::vector<float>& v) {
        TConditionData{0.0f, &gadget}.Butterworth(v, 6.0f, 100.0f, false);
    });
    _DeleteGauge();
}

// One move of the process gauge, to weigh the few hundred moves of a filtering run.
void gaugeUpdate(benchmark::State& state)
{
    movalt::platform::testing::TempDir dir;
    movalt::platform::testing::ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
    movalt::platform::testing::ScriptedUi ui;
    _CreateGauge("Filtering", 10'000'000, true, nullptr);
    int position = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(_UpdateGauge(position, nullptr));
        position = (position + 39063) % 10'000'000;
    }
    _DeleteGauge();
}

void movingAverage(benchmark::State& state)
{
    filter(state, [](std::vector<float>& v) { TConditionData{}.Moyenne(v, 20.0f, 100.0f); });
}

void splineGapFilling(benchmark::State& state)
{
    // One sample in fifty missing.
    filter(state, [](std::vector<float>& v) {
        for (std::size_t i = 25; i < v.size(); i += 50) v[i] = -1.0f;
        TConditionData{-1.0f}.CubSplineInt(v, static_cast<int32_t>(v.size()));
    });
}

void splineDerivative(benchmark::State& state)
{
    filter(state, [](std::vector<float>& v) { TConditionData{}.CubSplineDif(v, 100.0f, 1); });
}

void splineResampling(benchmark::State& state)
{
    // 10^7 samples at 100 Hz to 10^7 samples over the same time span.
    filter(state, [](std::vector<float>& v) {
        TCubicSpline spline(static_cast<int32_t>(v.size()), static_cast<int32_t>(v.size()));
        spline.CopyData(v, 0);
        spline.Spline(0.01f, 0.01f, 0.01f * static_cast<float>(v.size()), 0);
        spline.GetData(v);
    });
}

}  // namespace

BENCHMARK(butterworth)->Unit(benchmark::kMillisecond);
BENCHMARK(butterworthWithGauge)->Unit(benchmark::kMillisecond);
BENCHMARK(gaugeUpdate);
BENCHMARK(movingAverage)->Unit(benchmark::kMillisecond);
BENCHMARK(splineGapFilling)->Unit(benchmark::kMillisecond);
BENCHMARK(splineDerivative)->Unit(benchmark::kMillisecond);
BENCHMARK(splineResampling)->Unit(benchmark::kMillisecond);
