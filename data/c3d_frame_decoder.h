#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace movalt::data {

// How the frames of a C3D file lie in its data section and where they go in the trial.
struct C3DFrameLayout {
    int32_t processor = 1;
    bool integerData = false;
    int32_t pointsInFile = 0;
    int32_t keptMarkers = 0;
    int32_t dimension = 4;  // 4: x y z residual, 5: and camera mask
    float pointScale = 1.0f;
    float missing = 0.0f;
    int32_t analogWords = 0;  // per frame, as the header counts them
    int32_t samplesPerFrame = 1;
    int32_t channels = 0;
    bool analogUnsigned = false;
    // Per channel: physical value = (stored value - offset) x factor.
    std::vector<float> analogOffsets;
    std::vector<float> analogFactors;

    size_t wordBytes() const { return integerData ? 2 : 4; }
    size_t frameBytes() const { return (static_cast<size_t>(pointsInFile) * 4 + static_cast<size_t>(analogWords)) * wordBytes(); }
};

// Decodes frames that lie one after the other in bytes into the point rows first .. first+frames-1
// (keptMarkers x dimension columns) and the matching analog rows (channels columns). A point whose
// fourth word is negative is invalid: all its values become the missing value.
void decodeC3DFrames(const C3DFrameLayout& layout, const uint8_t* bytes, int32_t first, int32_t frames, float* points,
                     float* analog);

}  // namespace movalt::data
