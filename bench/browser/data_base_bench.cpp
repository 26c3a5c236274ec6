// The browser's tree build against a plain recursive walk of the same folders.
//
// Two references: the walk alone (names), and the walk with one status read per file, the least
// that a listing of sizes and dates needs. The trees: small C3D trials (4 markers, 50 frames) spread 20 to a folder over 125, 250 and
// 500 folders (2,500, 5,000 and 10,000 files), generated once in the temporary folder. The
// filter on reads the counts of every file, so its time per file is what must stay flat.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "data/data_file.h"
#include "toolkit/data_base_builder.h"

namespace {

namespace fs = std::filesystem;
using movalt::toolkit::BuildRequest;
using movalt::toolkit::DataBaseBuilder;
using movalt::toolkit::FileFilterRecord;

constexpr int filesPerFolder = 20;
constexpr int subFoldersPerFolder = 20;

const fs::path& benchRoot()
{
    static const fs::path root = [] {
        const fs::path folder = fs::temp_directory_path() / ("movalt-browser-bench-" + std::to_string(getpid()));
        fs::create_directories(folder);
        const fs::path sample = folder / "sample.c3d";
        TDataFile trial(4, 50, 100.0f, 0, 1, 3);
        trial.SaveCopyAs(sample.c_str(), TypeC3D);
        std::ifstream in(sample, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        for (const int folders : {125, 250, 500}) {
            const fs::path tree = folder / std::to_string(folders);
            for (int f = 0; f < folders; ++f) {
                const fs::path sub = tree / ("session" + std::to_string(f / subFoldersPerFolder)) /
                                     ("trial" + std::to_string(f % subFoldersPerFolder));
                fs::create_directories(sub);
                for (int t = 0; t < filesPerFolder; ++t)
                    std::ofstream(sub / ("walk" + std::to_string(t) + ".c3d"), std::ios::binary) << bytes;
            }
        }
        return folder;
    }();
    return root;
}

struct RemoveRoot {
    ~RemoveRoot()
    {
        std::error_code error;
        fs::remove_all(benchRoot(), error);
    }
};

std::string treeOf(int folders)
{
    return (benchRoot() / std::to_string(folders)).string();
}

void PlainWalk(benchmark::State& state)
{
    const std::string root = treeOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int64_t entries = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            benchmark::DoNotOptimize(entry);
            ++entries;
        }
        benchmark::DoNotOptimize(entries);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * filesPerFolder);
}

// The least that a listing showing each file's size must do: the walk and one status per file.
void PlainWalkWithSizes(benchmark::State& state)
{
    const std::string root = treeOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        uintmax_t bytes = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) bytes += entry.file_size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * filesPerFolder);
}

void Build(benchmark::State& state, bool filterOn)
{
    BuildRequest request;
    request.root = treeOf(static_cast<int>(state.range(0)));
    if (filterOn) {
        FileFilterRecord filter;
        filter.markersOn = true;
        filter.markers = 10;
        request.filter = filter;
    }
    int64_t files = 0;
    for (auto _ : state) {
        DataBaseBuilder builder(request);
        builder.run();
        files = builder.fileCount();
        benchmark::DoNotOptimize(builder.takeTree());
    }
    if (files != state.range(0) * filesPerFolder) state.SkipWithError("files missing from the tree");
    state.SetItemsProcessed(state.iterations() * files);
}

void BuildFilterOff(benchmark::State& state)
{
    Build(state, false);
}

void BuildFilterOn(benchmark::State& state)
{
    Build(state, true);
}

BENCHMARK(PlainWalk)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWalkWithSizes)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFilterOff)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFilterOn)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const RemoveRoot cleanUp;
    benchRoot();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
