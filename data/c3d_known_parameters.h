#pragma once

#include <cstdint>
#include <string_view>

class C3DParam;
class TC3DData;

namespace movalt::data {

// What one C3D read learns from the parameters beyond the trial's own fields. Some parameters only
// make sense once the whole section is known (the analog offsets need ANALOG:FORMAT, the plates
// their count), so they are remembered and applied at the end.
struct C3DReaderState {
    int64_t dataStart = 0;  // bytes
    int32_t parameterEndBlock = 0;  // first 512-byte block after the parameter section, from 1
    float generalAnalogScale = 1.0f;
    bool analogUnsigned = false;
    const C3DParam* analogOffsets = nullptr;
    int32_t plateCount = -1;  // FORCE_PLATFORM:USED, -1 when absent
    const C3DParam* plateTypes = nullptr;
    const C3DParam* plateCorners = nullptr;
    const C3DParam* plateOrigins = nullptr;
    const C3DParam* plateChannels = nullptr;
    const C3DParam* calibrationMatrices = nullptr;
};

// Takes what the trial understands of one parameter of the named group; every other parameter is
// only kept in its group. The parameter must outlive the state.
void applyKnownParameter(TC3DData& trial, C3DReaderState& state, std::string_view group, const C3DParam& parameter);
// Analog offsets and force plates, once every parameter has been seen.
void applyRememberedParameters(TC3DData& trial, const C3DReaderState& state);

}  // namespace movalt::data
