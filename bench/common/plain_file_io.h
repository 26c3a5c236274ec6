#pragma once

// The floor that a reader or writer of trials is measured against: the same bytes moved by plain
// stdio calls, timed by hand for benchmarks that use manual timing.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace movalt::bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

inline int64_t fileBytes(const std::filesystem::path& path)
{
    return static_cast<int64_t>(std::filesystem::file_size(path));
}

// The file into memory that is already mapped: the copy out of the page cache alone.
inline double plainReadInto(const std::filesystem::path& path, std::vector<char>& bytes)
{
    const auto start = Clock::now();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    benchmark::DoNotOptimize(bytes.data());
    if (read != bytes.size()) std::abort();
    return seconds(Clock::now() - start);
}

// What any program must do at least: bring the bytes of the file into new memory.
inline double plainRead(const std::filesystem::path& path)
{
    const auto start = Clock::now();
    const auto size = static_cast<size_t>(fileBytes(path));
    std::unique_ptr<char[]> bytes(new char[size]);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const size_t read = std::fread(bytes.get(), 1, size, file);
    std::fclose(file);
    benchmark::DoNotOptimize(bytes.get());
    if (read != size) std::abort();
    return seconds(Clock::now() - start);
}

inline double plainWrite(const std::filesystem::path& path, const std::vector<char>& bytes)
{
    const auto start = Clock::now();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    if (written != bytes.size()) std::abort();
    return seconds(Clock::now() - start);
}

}  // namespace movalt::bench
