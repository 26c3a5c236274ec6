// Element-wise math on a large FVector: the built-in's pass, with each library result judged for
// errors, against a plain loop over the same elements.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "runtime/builtins/math/math_call.h"

namespace {

using movalt::runtime::builtins::math::MathCall;

constexpr int elementCount = 1'000'000;

std::vector<double> ramp()
{
    std::vector<double> values(elementCount);
    for (int i = 0; i < elementCount; ++i) values[i] = 0.5 + i * 1e-3;
    return values;
}

void PlainSqrt(benchmark::State& state)
{
    const std::vector<double> in = ramp();
    std::vector<double> out(elementCount);
    for (auto _ : state) {
        for (int i = 0; i < elementCount; ++i) out[i] = std::sqrt(in[i]);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(PlainSqrt)->Unit(benchmark::kMillisecond);

void JudgedSqrt(benchmark::State& state)
{
    const std::vector<double> in = ramp();
    std::vector<double> out(elementCount);
    for (auto _ : state) {
        MathCall call;
        for (int i = 0; i < elementCount; ++i)
            out[i] = call.library("sqrt", [](double v) { return std::sqrt(v); }, in[i]);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(JudgedSqrt)->Unit(benchmark::kMillisecond);

void PlainPow(benchmark::State& state)
{
    const std::vector<double> in = ramp();
    std::vector<double> out(elementCount);
    for (auto _ : state) {
        for (int i = 0; i < elementCount; ++i) out[i] = std::pow(in[i], 1.7);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(PlainPow)->Unit(benchmark::kMillisecond);

void JudgedPow(benchmark::State& state)
{
    const std::vector<double> in = ramp();
    std::vector<double> out(elementCount);
    for (auto _ : state) {
        MathCall call;
        for (int i = 0; i < elementCount; ++i)
            out[i] = call.library("pow", [](double a, double b) { return std::pow(a, b); }, in[i], 1.7);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(JudgedPow)->Unit(benchmark::kMillisecond);

}  // namespace
