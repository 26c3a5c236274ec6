#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace movalt::data::testing {

// Builds C3D files byte by byte for the processor of choice, so that tests can make the small,
// odd or broken files that real software rarely writes. Nothing is checked: a test may give
// counts that do not fit, dimensions past the data, or cut the result anywhere.
class C3DFileBuilder {
public:
    struct Point {
        float x, y, z, fourth;  // fourth: residual word (camera mask x 256 + residual steps), negative = invalid
    };

    int processor = 1;  // 1 Intel, 2 DEC, 3 SGI
    bool integerData = false;
    float pointScale = -0.1f;  // header scale; its sign is overridden by integerData when built
    float rate = 100.0f;
    int firstFrame = 1;
    int parameterBlock = 2;
    int dataBlock = -1;  // -1: right after the parameter section; 0: counted back from the end
    int pointCount = -1;  // header word 1; -1: from the frames
    int analogWords = -1;  // header word 2; -1: from the frames
    int samplesPerFrame = 1;
    int eventCount = -1;  // header word 150; -1: the events given
    struct Event {
        float time;
        std::string label;
    };
    std::vector<Event> events;

    // Parameter section records, in order.
    void group(int id, const std::string& name, bool locked = false);
    void parameter(int group, const std::string& name, int type, const std::vector<uint8_t>& dims,
                   const std::vector<uint8_t>& fileBytes, bool locked = false);
    void integers(int group, const std::string& name, const std::vector<int>& values, std::vector<uint8_t> dims = {});
    void reals(int group, const std::string& name, const std::vector<float>& values, std::vector<uint8_t> dims = {});
    // Entries padded to the longest (or width) as a (width, count) character parameter.
    void texts(int group, const std::string& name, const std::vector<std::string>& entries, int width = 0);
    // Raw bytes appended to the section (a broken record, filler).
    void rawRecord(const std::vector<uint8_t>& bytes);

    // One frame: the points, then samplesPerFrame x channels analog values (raw stored values).
    void frame(const std::vector<Point>& points, const std::vector<float>& analog = {});

    std::string build() const;
    // Section positions in the built file, for cutting it at a boundary.
    size_t parameterSectionStart() const { return static_cast<size_t>(parameterBlock - 1) * 512; }
    size_t dataSectionStart() const;

    // Numbers as the processor stores them.
    std::vector<uint8_t> word(int value) const;
    std::vector<uint8_t> real(float value) const;

private:
    size_t parameterBlocks() const;

    std::vector<uint8_t> records_;
    std::vector<std::vector<Point>> framePoints_;
    std::vector<std::vector<float>> frameAnalog_;
};

}  // namespace movalt::data::testing
