#pragma once

#include <cstdint>

class C3DGroup;
class C3DParam;

namespace movalt::data {

class C3DSectionBuilder;

// What the C3D file being written holds, against which the parameters kept from the file read are
// judged.
struct C3DWrittenTrial {
    int32_t frames = 0;
    int32_t markers = 0;
    int32_t channels = 0;
    int32_t plates = 0;
    float frameRate = 0.0f;  // Hz
};

// Whether a parameter holds one entry per item of a group of count items (markers, channels,
// plates, events): its last dimension is the count. A single text is not such a parameter.
bool describesEachItem(const C3DParam& parameter, int32_t count);

// Writes a parameter kept in a group of the file read as far as it is still true of the trial
// written: the frame range of TRIAL and POINT:LONG_FRAMES come from the trial; ANALOG:FORMAT goes,
// the samples being written as scaled floats; a parameter with one entry per marker, channel or
// plate goes when their number changed. Anything else is written as it was read.
void writeKeptParameter(C3DSectionBuilder& section, const C3DGroup& group, const C3DParam& parameter,
                        const C3DWrittenTrial& written);
// A kept group under its own name, each of its parameters as writeKeptParameter writes it.
void writeKeptGroup(C3DSectionBuilder& section, const C3DGroup& group, const C3DWrittenTrial& written);

}  // namespace movalt::data
