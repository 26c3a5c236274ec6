#include "data/c3d_frame_decoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "data/processor_formats.h"
#include "platform/arithmetic.h"

namespace movalt::data {

namespace {

template <int32_t Processor>
uint16_t word16(const uint8_t* p)
{
    if constexpr (Processor == processorSgi) return static_cast<uint16_t>(p[0] << 8 | p[1]);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

template <int32_t Processor>
float real32(const uint8_t* p)
{
    if constexpr (Processor == processorDec) return DecToFloat(p);
    uint32_t pattern;
    std::memcpy(&pattern, p, sizeof(pattern));
    if constexpr ((Processor == processorSgi) == (std::endian::native == std::endian::little))
        pattern = __builtin_bswap32(pattern);
    return std::bit_cast<float>(pattern);
}

template <int32_t Processor, bool Integer>
void decode(const C3DFrameLayout& layout, const uint8_t* bytes, int32_t first, int32_t frames, float* points,
            float* analog)
{
    constexpr size_t word = Integer ? 2 : 4;
    const size_t frameBytes = layout.frameBytes();
    const int32_t dimension = layout.dimension;
    const int64_t pointColumns = int64_t{layout.keptMarkers} * dimension;
    const float scale = layout.pointScale;
    const float residualScale = std::fabs(scale);
    const float missing = layout.missing;
    const int32_t channels = layout.channels;
    const float* offsets = layout.analogOffsets.data();
    const float* factors = layout.analogFactors.data();

    for (int32_t f = 0; f < frames; ++f) {
        const uint8_t* in = bytes + static_cast<size_t>(f) * frameBytes;
        float* row = points + (first + f) * pointColumns;
        for (int32_t p = 0; p < layout.pointsInFile; ++p, in += 4 * word) {
            if (p >= layout.keptMarkers) continue;
            float* out = row + int64_t{p} * dimension;
            uint32_t fourth;
            if constexpr (Integer) {
                const auto w = static_cast<int16_t>(word16<Processor>(in + 6));
                if (w < 0) {
                    std::fill_n(out, dimension, missing);
                    continue;
                }
                out[0] = static_cast<int16_t>(word16<Processor>(in)) * scale;
                out[1] = static_cast<int16_t>(word16<Processor>(in + 2)) * scale;
                out[2] = static_cast<int16_t>(word16<Processor>(in + 4)) * scale;
                fourth = static_cast<uint16_t>(w);
            } else {
                const float v = real32<Processor>(in + 12);
                if (v < 0.0f) {
                    std::fill_n(out, dimension, missing);
                    continue;
                }
                out[0] = real32<Processor>(in);
                out[1] = real32<Processor>(in + 4);
                out[2] = real32<Processor>(in + 8);
                fourth = static_cast<uint32_t>(platform::truncToInt32(v)) & 0xFFFF;
            }
            const auto residual = static_cast<int8_t>(fourth & 0xFF);
            out[3] = residual > 0 ? residual * residualScale : missing;
            if (dimension > 4) out[4] = static_cast<float>(fourth >> 8);
        }
        for (int32_t s = 0; s < layout.samplesPerFrame; ++s) {
            float* out = analog + (int64_t{first + f} * layout.samplesPerFrame + s) * channels;
            for (int32_t c = 0; c < channels; ++c, in += word) {
                float value;
                if constexpr (Integer) {
                    const uint16_t w = word16<Processor>(in);
                    value = layout.analogUnsigned ? static_cast<float>(w) : static_cast<float>(static_cast<int16_t>(w));
                } else {
                    value = real32<Processor>(in);
                }
                out[c] = (value - offsets[c]) * factors[c];
            }
        }
    }
}

template <int32_t Processor>
void decodeFor(const C3DFrameLayout& layout, const uint8_t* bytes, int32_t first, int32_t frames, float* points,
               float* analog)
{
    if (layout.integerData)
        decode<Processor, true>(layout, bytes, first, frames, points, analog);
    else
        decode<Processor, false>(layout, bytes, first, frames, points, analog);
}

}  // namespace

void decodeC3DFrames(const C3DFrameLayout& layout, const uint8_t* bytes, int32_t first, int32_t frames, float* points,
                     float* analog)
{
    switch (layout.processor) {
    case processorIntel:
        decodeFor<processorIntel>(layout, bytes, first, frames, points, analog);
        break;
    case processorDec:
        decodeFor<processorDec>(layout, bytes, first, frames, points, analog);
        break;
    case processorSgi:
        decodeFor<processorSgi>(layout, bytes, first, frames, points, analog);
        break;
    default:
        break;
    }
}

}  // namespace movalt::data
