// Reading and writing a large C3D trial against plain reads and writes of the same bytes.
//
// The trial: 200 markers, 64 analog channels at 10 samples per frame, 10,000 frames of floats
// (about 58 MB), generated once and written with the C3D writer into the temporary folder.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/common/plain_file_io.h"
#include "data/c3d_data.h"

namespace {

// Together these give 10,000 × 200 points and 10,000 × 10 × 64 = 6,400,000 analog samples. At four
// floats a point in the file that is 32 MB of points and 25.6 MB of analog data.
constexpr int32_t markers = 200;
constexpr int32_t channels = 64;
constexpr int32_t samplesPerFrame = 10;
constexpr int32_t frames = 10000;

using movalt::bench::Clock;
using movalt::bench::fileBytes;
using movalt::bench::plainRead;
using movalt::bench::plainReadInto;
using movalt::bench::plainWrite;
using movalt::bench::seconds;

// Fills a trial in memory with fixed formulas instead of random numbers, so that each run writes
// and reads the same values.
std::unique_ptr<TC3DData> generatedTrial()
{
    auto trial = std::make_unique<TC3DData>();
    // The dimension must agree with the `markers * 5` columns allocated below and with the stride
    // of 5 in the loop.
    trial->dimension = 5;
    trial->framePeriod = 10.0f;
    // The frame period divided by the analog period, 10 / 1, has to equal samplesPerFrame, which
    // sizes the analog matrix.
    trial->analogPeriod = 1.0f;
    trial->points = std::make_unique<TBMatrice>(frames, markers * 5);
    trial->analog = std::make_unique<TBMatrice>(frames * samplesPerFrame, channels);
    float* points = trial->points->memory.get();
    for (int32_t f = 0; f < frames; ++f)
        for (int32_t m = 0; m < markers; ++m) {
            // Points lie frame by frame, five floats a marker: frame 2, marker 3 starts at (2 ×
            // 200 + 3) × 5 = 2015.
            float* point = points + (int64_t{f} * markers + m) * 5;
            point[0] = 1000.0f * std::sin(0.01f * f + m);
            point[1] = 800.0f * std::cos(0.013f * f + m);
            point[2] = 900.0f + 5.0f * m;
            // Steps of 1/16 from 0 to 39/16 = 2.4375, which a float holds exactly.
            point[3] = 0.0625f * static_cast<float>((f + m) % 40);
            point[4] = static_cast<float>(m % 64);
        }
    float* analog = trial->analog->memory.get();
    for (int64_t i = 0; i < trial->analog->count; ++i) analog[i] = std::sin(0.001f * static_cast<float>(i));
    trial->pointLabels = TC3DData::NewList(markers, "M");
    trial->ResetAnalogLabels(0);
    return trial;
}

struct BenchFiles {
    std::filesystem::path folder;
    std::filesystem::path trial;
    std::filesystem::path copy;
    std::unique_ptr<TC3DData> data;

    BenchFiles()
    {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string and not a
        // temporary's c_str().
        std::string pattern = (std::filesystem::temp_directory_path() / "movalt-c3d-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        trial = folder / "large.c3d";
        copy = folder / "copy.c3d";
        // The data stays in memory after the file is written, because WriteC3D writes the same
        // trial again and again.
        data = generatedTrial();
        if (!data->WriteC3DFile(trial.c_str(), "Bench", "Movalt", nullptr, false)) std::abort();
    }
    ~BenchFiles() { std::filesystem::remove_all(folder); }
};

BenchFiles& files()
{
    // Built on the first call and shared by all the benchmarks, since the library may call a
    // benchmark function several times while it settles the iteration count. Each benchmark calls
    // files() before its loop, so making the trial is never timed.
    static BenchFiles instance;
    return instance;
}

void PlainRead(benchmark::State& state)
{
    const auto& path = files().trial;
    for (auto _ : state) state.SetIterationTime(plainRead(path));
    state.SetBytesProcessed(state.iterations() * fileBytes(path));
}

void PlainReadIntoTouchedMemory(benchmark::State& state)
{
    const auto& path = files().trial;
    // Filling the buffer touches its pages before the clock runs. Its size must be that of the
    // file, as plainReadInto aborts on a short read.
    std::vector<char> bytes(static_cast<size_t>(fileBytes(path)), '\0');
    for (auto _ : state) state.SetIterationTime(plainReadInto(path, bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// A trial as the trial model reads one: camera masks kept, frames read.
void ReadC3D(benchmark::State& state)
{
    const auto& path = files().trial;
    std::vector<char> touched(static_cast<size_t>(fileBytes(path)), '\0');
    double plain = 0.0;
    double copied = 0.0;
    double parsed = 0.0;
    // The two plain reads run in the same loop as the parse, so the ratios compare times taken
    // under like conditions. Only the parse counts as iteration time.
    for (auto _ : state) {
        plain += plainRead(path);
        copied += plainReadInto(path, touched);
        // A new object each round makes the reader allocate its memory anew. It is constructed
        // before the clock starts and destroyed after it stops.
        TC3DData trial;
        const auto start = Clock::now();
        if (!trial.ReadC3DFile(path.c_str(), false, true, true, false)) state.SkipWithError(trial.GetErrorText());
        const double elapsed = seconds(Clock::now() - start);
        parsed += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.SetBytesProcessed(state.iterations() * fileBytes(path));
    // Ratios of sums over the same rounds: 0.6 s parsing against 0.2 s of plain reads gives 3.
    state.counters["x_plain_read"] = parsed / plain;
    state.counters["x_copy_only"] = parsed / copied;
}

void WriteC3D(benchmark::State& state)
{
    const BenchFiles& bench = files();
    const auto size = static_cast<size_t>(fileBytes(bench.trial));
    const std::vector<char> bytes(size, '\1');
    double plain = 0.0;
    double written = 0.0;
    for (auto _ : state) {
        // Both writes go to the same path, so from the second round on each replaces an existing
        // file, and neither touches the trial that the read benchmarks use.
        plain += plainWrite(bench.copy, bytes);
        const auto start = Clock::now();
        if (!bench.data->WriteC3DFile(bench.copy.c_str(), "Bench", "Movalt", nullptr, false))
            state.SkipWithError(bench.data->GetErrorText());
        const double elapsed = seconds(Clock::now() - start);
        written += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
    state.counters["x_plain_write"] = written / plain;
}

// Manual time is needed because the bodies report their own measurements through SetIterationTime;
// otherwise the plain reads inside ReadC3D would count too.
BENCHMARK(PlainRead)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlainReadIntoTouchedMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ReadC3D)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(WriteC3D)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
