#include "data/testing/c3d_file_builder.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace movalt::data::testing {

std::vector<uint8_t> C3DFileBuilder::word(int value) const
{
    const auto w = static_cast<uint16_t>(value);
    if (processor == 3) return {static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w & 0xFF)};
    return {static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8)};
}

std::vector<uint8_t> C3DFileBuilder::real(float value) const
{
    uint32_t pattern = std::bit_cast<uint32_t>(value);
    if (processor == 3)
        return {static_cast<uint8_t>(pattern >> 24), static_cast<uint8_t>(pattern >> 16), static_cast<uint8_t>(pattern >> 8),
                static_cast<uint8_t>(pattern)};
    if (processor == 2) {
        // DEC F-float: exponent 2 higher, and the high 16-bit half first.
        if (pattern & 0x7FFFFFFF) pattern += 0x01000000;
        return {static_cast<uint8_t>(pattern >> 16), static_cast<uint8_t>(pattern >> 24), static_cast<uint8_t>(pattern),
                static_cast<uint8_t>(pattern >> 8)};
    }
    return {static_cast<uint8_t>(pattern), static_cast<uint8_t>(pattern >> 8), static_cast<uint8_t>(pattern >> 16),
            static_cast<uint8_t>(pattern >> 24)};
}

void C3DFileBuilder::group(int id, const std::string& name, bool locked)
{
    const auto length = static_cast<int8_t>(name.size());
    records_.push_back(static_cast<uint8_t>(locked ? -length : length));
    records_.push_back(static_cast<uint8_t>(-id));
    records_.insert(records_.end(), name.begin(), name.end());
    const auto offset = word(3);
    records_.insert(records_.end(), offset.begin(), offset.end());
    records_.push_back(0);
}

void C3DFileBuilder::parameter(int group, const std::string& name, int type, const std::vector<uint8_t>& dims,
                               const std::vector<uint8_t>& fileBytes, bool locked)
{
    const auto length = static_cast<int8_t>(name.size());
    records_.push_back(static_cast<uint8_t>(locked ? -length : length));
    records_.push_back(static_cast<uint8_t>(group));
    records_.insert(records_.end(), name.begin(), name.end());
    const auto offset = word(static_cast<int>(dims.size() + fileBytes.size() + 5));
    records_.insert(records_.end(), offset.begin(), offset.end());
    records_.push_back(static_cast<uint8_t>(type));
    records_.push_back(static_cast<uint8_t>(dims.size()));
    records_.insert(records_.end(), dims.begin(), dims.end());
    records_.insert(records_.end(), fileBytes.begin(), fileBytes.end());
    records_.push_back(0);
}

void C3DFileBuilder::integers(int group, const std::string& name, const std::vector<int>& values,
                              std::vector<uint8_t> dims)
{
    if (dims.empty() && values.size() != 1) dims = {static_cast<uint8_t>(values.size())};
    std::vector<uint8_t> bytes;
    for (const int value : values) {
        const auto w = word(value);
        bytes.insert(bytes.end(), w.begin(), w.end());
    }
    parameter(group, name, 2, dims, bytes);
}

void C3DFileBuilder::reals(int group, const std::string& name, const std::vector<float>& values,
                           std::vector<uint8_t> dims)
{
    if (dims.empty() && values.size() != 1) dims = {static_cast<uint8_t>(values.size())};
    std::vector<uint8_t> bytes;
    for (const float value : values) {
        const auto r = real(value);
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    parameter(group, name, 4, dims, bytes);
}

void C3DFileBuilder::texts(int group, const std::string& name, const std::vector<std::string>& entries, int width)
{
    for (const auto& entry : entries) width = std::max(width, static_cast<int>(entry.size()));
    std::vector<uint8_t> bytes;
    for (const auto& entry : entries) {
        std::string padded = entry;
        padded.resize(static_cast<size_t>(width), ' ');
        bytes.insert(bytes.end(), padded.begin(), padded.end());
    }
    parameter(group, name, -1, {static_cast<uint8_t>(width), static_cast<uint8_t>(entries.size())}, bytes);
}

void C3DFileBuilder::rawRecord(const std::vector<uint8_t>& bytes)
{
    records_.insert(records_.end(), bytes.begin(), bytes.end());
}

void C3DFileBuilder::frame(const std::vector<Point>& points, const std::vector<float>& analog)
{
    framePoints_.push_back(points);
    frameAnalog_.push_back(analog);
}

size_t C3DFileBuilder::parameterBlocks() const
{
    return (4 + records_.size()) / 512 + 1;
}

size_t C3DFileBuilder::dataSectionStart() const
{
    if (dataBlock > 0) return static_cast<size_t>(dataBlock - 1) * 512;
    return parameterSectionStart() + parameterBlocks() * 512;
}

std::string C3DFileBuilder::build() const
{
    const size_t dataStart = dataSectionStart();
    std::vector<uint8_t> file(std::max(dataStart, parameterSectionStart() + parameterBlocks() * 512), 0);
    const auto putWord = [&](size_t wordIndex, int value) {
        const auto w = word(value);
        std::copy(w.begin(), w.end(), file.begin() + static_cast<std::ptrdiff_t>(2 * wordIndex));
    };
    const auto putReal = [&](size_t wordIndex, float value) {
        const auto r = real(value);
        std::copy(r.begin(), r.end(), file.begin() + static_cast<std::ptrdiff_t>(2 * wordIndex));
    };
    const int frames = static_cast<int>(framePoints_.size());
    const int points = pointCount >= 0 ? pointCount : (frames ? static_cast<int>(framePoints_[0].size()) : 0);
    const int analog = analogWords >= 0 ? analogWords : (frames ? static_cast<int>(frameAnalog_[0].size()) : 0);
    const float scale = integerData ? std::fabs(pointScale) : -std::fabs(pointScale);
    putWord(1, points);
    putWord(2, analog);
    putWord(3, firstFrame);
    putWord(4, firstFrame + frames - 1);
    putReal(6, scale);
    putWord(8, dataBlock >= 0 ? dataBlock : static_cast<int>(dataStart / 512 + 1));
    putWord(9, samplesPerFrame);
    putReal(10, rate);
    putWord(150, eventCount >= 0 ? eventCount : static_cast<int>(events.size()));
    for (size_t k = 0; k < events.size() && k < 18; ++k) {
        putReal(152 + 2 * k, events[k].time);
        std::string label = events[k].label;
        label.resize(4, ' ');
        std::copy(label.begin(), label.end(), file.begin() + static_cast<std::ptrdiff_t>(2 * (198 + 2 * k)));
    }
    file[0] = static_cast<uint8_t>(parameterBlock);
    file[1] = 0x50;
    const size_t section = parameterSectionStart();
    file[section + 2] = static_cast<uint8_t>(parameterBlocks());
    file[section + 3] = static_cast<uint8_t>(83 + processor);
    std::copy(records_.begin(), records_.end(), file.begin() + static_cast<std::ptrdiff_t>(section + 4));

    file.resize(dataStart);
    for (int f = 0; f < frames; ++f) {
        const auto putValue = [&](float value, bool asInteger) {
            const auto bytes = asInteger ? word(static_cast<int>(std::lround(value))) : real(value);
            file.insert(file.end(), bytes.begin(), bytes.end());
        };
        for (const Point& point : framePoints_[f]) {
            if (integerData) {
                putValue(point.x / scale, true);
                putValue(point.y / scale, true);
                putValue(point.z / scale, true);
                putValue(point.fourth, true);
            } else {
                putValue(point.x, false);
                putValue(point.y, false);
                putValue(point.z, false);
                putValue(point.fourth, false);
            }
        }
        for (const float value : frameAnalog_[f]) putValue(value, integerData);
    }
    return std::string(file.begin(), file.end());
}

}  // namespace movalt::data::testing
