// Reading and writing a large text trial against plain reads and writes of the same bytes.
//
// The trial: 100 markers (300 columns) over 25,000 frames, values such as 1234.57 and -87.6543
// (about 59 MB of text), written once with the text writer into the temporary folder, with the
// definition file that lets it be read back without questions.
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
#include "data/data_file.h"

namespace {

constexpr int32_t markers = 100;
constexpr int32_t frames = 25000;

using movalt::bench::Clock;
using movalt::bench::fileBytes;
using movalt::bench::plainRead;
using movalt::bench::plainWrite;
using movalt::bench::seconds;

std::unique_ptr<TDataFile> generatedTrial()
{
    auto trial = std::make_unique<TDataFile>(markers, frames, 100.0f, 0, 1, 3);
    float* points = trial->points->memory.get();
    for (int32_t f = 0; f < frames; ++f)
        for (int32_t m = 0; m < markers; ++m) {
            float* point = points + (int64_t{f} * markers + m) * 3;
            point[0] = 1000.0f * std::sin(0.01f * f + m);
            point[1] = 800.0f * std::cos(0.013f * f + m);
            point[2] = 900.0f + 5.3f * m + 0.01f * f;
        }
    return trial;
}

struct BenchFiles {
    std::filesystem::path folder;
    std::filesystem::path trial;
    std::filesystem::path copy;
    std::unique_ptr<TDataFile> data;

    BenchFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "movalt-trial-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        trial = folder / "large.txt";
        copy = folder / "copy.txt";
        data = generatedTrial();
        if (!data->WriteTextFile(trial.c_str(), false)) std::abort();
    }
    ~BenchFiles() { std::filesystem::remove_all(folder); }
};

BenchFiles& files()
{
    static BenchFiles instance;
    return instance;
}

void PlainRead(benchmark::State& state)
{
    const auto& path = files().trial;
    for (auto _ : state) state.SetIterationTime(plainRead(path));
    state.SetBytesProcessed(state.iterations() * fileBytes(path));
}

// A text trial as scripts open one: counted, then filled, with its definition file.
void ReadTextTrial(benchmark::State& state)
{
    const auto& path = files().trial;
    double plain = 0.0;
    double parsed = 0.0;
    for (auto _ : state) {
        plain += plainRead(path);
        const auto start = Clock::now();
        TDataFile trial(path.c_str(), true, true, true);
        const double elapsed = seconds(Clock::now() - start);
        if (trial.GetNbFrames() != frames) state.SkipWithError(trial.GetErrorText());
        parsed += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.SetBytesProcessed(state.iterations() * fileBytes(path));
    state.counters["x_plain_read"] = parsed / plain;
}

void WriteTextTrial(benchmark::State& state)
{
    const BenchFiles& bench = files();
    const std::vector<char> bytes(static_cast<size_t>(fileBytes(bench.trial)), '1');
    double plain = 0.0;
    double written = 0.0;
    for (auto _ : state) {
        plain += plainWrite(bench.copy, bytes);
        const auto start = Clock::now();
        if (!bench.data->WriteTextFile(bench.copy.c_str(), false)) state.SkipWithError(bench.data->GetErrorText());
        const double elapsed = seconds(Clock::now() - start);
        written += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.SetBytesProcessed(state.iterations() * fileBytes(bench.trial));
    state.counters["x_plain_write"] = written / plain;
}

BENCHMARK(PlainRead)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ReadTextTrial)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(WriteTextTrial)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
