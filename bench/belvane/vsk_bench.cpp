// Reading a large skeleton file, to show that the time grows with the file and not faster: the
// file's markers carry every attribute, so slow attribute handling would show at once.
//
// The file: `markers` markers and as many parameters, written once into the temporary folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include <benchmark/benchmark.h>

#include "extensions/belvane/vsk_file.h"

namespace {

std::filesystem::path generatedSkeleton(int64_t markers)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("movalt-vsk-bench-" + std::to_string(getpid()) + "-" + std::to_string(markers) + ".vsk");
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<KinematicModel MODEL=\"Bench\">\r\n<Parameters>\r\n";
    for (int64_t i = 0; i < markers; ++i)
        out << "<StaticParameter ADVANCED=\"0\" HIDDEN=\"0\" NAME=\"Parameter" << i
            << "\" PRIOR=\"65\" QUANTITY=\"length\" READONLY=\"0\" REQUIRED=\"1\" VALUE=\"" << i << ".5\"/>\r\n";
    out << "</Parameters>\r\n<MarkerSet>\r\n<Markers>\r\n";
    for (int64_t i = 0; i < markers; ++i)
        out << "<Marker COVARIANCE=\"10 0 0 0 10 0 0 0 10 \" NAME=\"M" << i << "\" POSITION=\"0 70.3721 -12.5\""
            << " RADIUS=\"12.5\" RGB=\"0 0 255\" SEGMENT=\"Head\" STATUS=\"required\"/>\r\n";
    out << "</Markers>\r\n<Sticks>\r\n";
    for (int64_t i = 1; i < markers; ++i)
        out << "<Stick MARKER1=\"M" << i - 1 << "\" MARKER2=\"M" << i << "\" RGB=\"0 0 255\"/>\r\n";
    out << "</Sticks>\r\n</MarkerSet>\r\n</KinematicModel>\r\n";
    return path;
}

void ReadVskFile(benchmark::State& state)
{
    const std::filesystem::path path = generatedSkeleton(state.range(0));
    for (auto _ : state) {
        auto skeleton = movalt::belvane::readVskFile(path.string());
        if (!std::holds_alternative<movalt::belvane::VskSkeleton>(skeleton)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(skeleton);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(ReadVskFile)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
