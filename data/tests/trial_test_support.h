#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "data/data_file.h"

namespace movalt::data::testing {

// A trial of markers x frames at 100 Hz whose point (f, m, k) is f * 100 + m * 10 + k + 0.5,
// labelled M1 ..; analog channel c at row r holds r + c / 10.
inline std::unique_ptr<TDataFile> sampleTrial(int32_t markers, int32_t frames, int32_t dimension = 3,
                                               int32_t channels = 0, int32_t samplesPerFrame = 1)
{
    auto trial = std::make_unique<TDataFile>(markers, frames, 100.0f, channels, samplesPerFrame, dimension);
    for (int32_t f = 0; f < frames; ++f)
        for (int32_t m = 0; m < markers; ++m)
            for (int32_t k = 0; k < trial->dimension; ++k)
                trial->points->SetValue(static_cast<float>(f * 100 + m * 10 + k) + 0.5f, f, m * trial->dimension + k);
    for (int32_t r = 0; trial->analog && r < trial->analog->rows; ++r)
        for (int32_t c = 0; c < channels; ++c) trial->analog->SetValue(static_cast<float>(r) + c / 10.0f, r, c);
    return trial;
}

inline float pointAt(const TDataFile& trial, int32_t row, int32_t col)
{
    return trial.points->memory.get()[int64_t{row} * trial.points->cols + col];
}

inline float analogValue(const TDataFile& trial, int32_t row, int32_t col)
{
    return trial.analog->memory.get()[int64_t{row} * trial.analog->cols + col];
}

inline std::string markerName(const TDataFile& trial, int32_t m)
{
    char name[TEvent::textSize];
    return trial.GetMarkerName(name, m) >= 0 ? name : "<none>";
}

// Little-endian bytes of the binary formats, put together by hand.
class Bytes {
public:
    template <typename T>
    Bytes& add(T value)
    {
        char raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        bytes_.append(raw, sizeof value);
        return *this;
    }
    Bytes& text(const std::string& text)
    {
        bytes_ += text;
        return *this;
    }
    // Zero bytes up to offset.
    Bytes& padTo(size_t offset)
    {
        if (bytes_.size() < offset) bytes_.resize(offset, '\0');
        return *this;
    }
    // Writes value at offset, growing the bytes as needed.
    template <typename T>
    Bytes& put(size_t offset, T value)
    {
        padTo(offset + sizeof value);
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
        return *this;
    }
    const std::string& str() const { return bytes_; }

private:
    std::string bytes_;
};

// The standard output of Python 3 run with the arguments (a program, or -c and its text, then its
// own arguments, none holding a single quote), or nothing when it fails or there is no Python.
inline std::string runPython(std::initializer_list<std::string> arguments)
{
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        std::string run = python;
        for (const std::string& argument : arguments) run += " '" + argument + "'";
        run += " 2>/dev/null";
        std::FILE* pipe = popen(run.c_str(), "r");
        if (!pipe) continue;
        std::string output;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        if (pclose(pipe) == 0 && !output.empty()) return output;
    }
    return {};
}

}  // namespace movalt::data::testing
