// Fourier transforms of 2^10 to 2^20 points against FFTW's single-precision plans made in its
// estimate mode (planning not timed): complex transforms (four1) and real ones (DirectFFT, which
// also allocates its result, as its callers get it).
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <random>
#include <vector>

#include "numerics/signal/fft_calc.h"

namespace {

std::vector<float> noise(std::size_t n)
{
    std::mt19937 generator(1);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> v(n);
    for (float& x : v) x = uniform(generator);
    return v;
}

void complexLibrary(benchmark::State& state)
{
    const auto n = static_cast<unsigned long>(state.range(0));
    std::vector<float> data = noise(2 * n + 1);
    for (auto _ : state) {
        TFFTCalc::four1(data, n, 1);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void complexFftw(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    std::vector<float> in = noise(2 * n), out(2 * n);
    fftwf_plan plan = fftwf_plan_dft_1d(n, reinterpret_cast<fftwf_complex*>(in.data()),
                                        reinterpret_cast<fftwf_complex*>(out.data()),
                                        FFTW_BACKWARD, FFTW_ESTIMATE);
    for (auto _ : state) {
        fftwf_execute(plan);
        benchmark::DoNotOptimize(out.data());
    }
    fftwf_destroy_plan(plan);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void realLibrary(benchmark::State& state)
{
    const std::vector<float> v = noise(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(TFFTCalc::DirectFFT(v));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void realFftw(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    std::vector<float> in = noise(n), out(n + 2);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, in.data(), reinterpret_cast<fftwf_complex*>(out.data()),
                                            FFTW_ESTIMATE);
    for (auto _ : state) {
        fftwf_execute(plan);
        benchmark::DoNotOptimize(out.data());
    }
    fftwf_destroy_plan(plan);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(complexLibrary)->RangeMultiplier(2)->Range(1 << 10, 1 << 20);
BENCHMARK(complexFftw)->RangeMultiplier(2)->Range(1 << 10, 1 << 20);
BENCHMARK(realLibrary)->RangeMultiplier(2)->Range(1 << 10, 1 << 20);
BENCHMARK(realFftw)->RangeMultiplier(2)->Range(1 << 10, 1 << 20);
