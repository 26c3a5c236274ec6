#pragma once

#include <cstdint>

// The analog acquisition driver the quellan module speaks to, with the call shapes of the
// acquisition boards' published C interface, so that a real backend can take the simulator's place
// by relinking. The simulator knows two devices: "dev0" with 8 analog inputs and "dev1" with 16
// (names compared without case), each with the ranges ±0.2, ±1, ±5 and ±10 V and up to 100,000
// samples per second per channel. Input k of a device carries, by k mod 3:
//   0: a sine of 1 V amplitude at 10 Hz, zero at the first sample;
//   1: a ramp, (sample index mod 1000) × 0.001 V;
//   2: noise uniform in ±0.5 V, reproducible from the seed 1 + k and the sample index.
// Values are clipped to the range the channel was coerced to. Samples arrive on the real clock: the
// n-th sample of a started task exists n / rate seconds after the start, and every-N events come
// on a thread of the driver.
namespace movalt::daq {

using int32 = int32_t;
using uInt32 = uint32_t;
using uInt64 = uint64_t;
using float64 = double;
using bool32 = uint32_t;
using TaskHandle = void*;

using EveryNSamplesEventCallback = int32 (*)(TaskHandle task, int32 eventType, uInt32 samples, void* data);
using DoneEventCallback = int32 (*)(TaskHandle task, int32 status, void* data);

// Constants of the published interface that the module passes.
constexpr int32 DAQmx_Val_Cfg_Default = -1;
constexpr int32 DAQmx_Val_RSE = 10083;
constexpr int32 DAQmx_Val_NRSE = 10078;
constexpr int32 DAQmx_Val_Diff = 10106;
constexpr int32 DAQmx_Val_PseudoDiff = 12529;
constexpr int32 DAQmx_Val_Volts = 10348;
constexpr int32 DAQmx_Val_Rising = 10280;
constexpr int32 DAQmx_Val_FiniteSamps = 10178;
constexpr int32 DAQmx_Val_ContSamps = 10123;
constexpr int32 DAQmx_Val_Acquired_Into_Buffer = 1;
constexpr bool32 DAQmx_Val_GroupByChannel = 0;
constexpr bool32 DAQmx_Val_GroupByScanNumber = 1;

// The simulator's status codes (0 success, negative error); the values follow the published ones
// where they exist.
constexpr int32 kErrorRangeNotSupported = -200077;
constexpr int32 kErrorRateNotSupported = -200081;
constexpr int32 kErrorInvalidTask = -200088;
constexpr int32 kErrorBadArgument = -200089;
constexpr int32 kErrorPhysicalChannel = -200170;
constexpr int32 kErrorDeviceNotFound = -200220;
constexpr int32 kErrorBufferTooSmall = -200229;
constexpr int32 kErrorSamplesNoLongerAvailable = -200279;
constexpr int32 kErrorSamplesNotYetAvailable = -200284;
constexpr int32 kErrorTaskState = -200478;

int32 DAQmxCreateTask(const char* name, TaskHandle* task);
int32 DAQmxClearTask(TaskHandle task);
int32 DAQmxStartTask(TaskHandle task);
// Returns once no event of the task runs any more.
int32 DAQmxStopTask(TaskHandle task);
// Comma-separated lists ("dev0, dev1", "dev0/ai0, dev0/ai1"); a buffer too small gets the list cut
// and an error, size 0 gets the size needed as the result.
int32 DAQmxGetSysDevNames(char* buffer, uInt32 size);
int32 DAQmxGetDevAIPhysicalChans(const char* device, char* buffer, uInt32 size);
// The text of the last error of any call.
int32 DAQmxGetExtendedErrorInfo(char* buffer, uInt32 size);
// channels: "dev0/ai0", "dev0/ai0:3" or comma lists of them, all on one device.
int32 DAQmxCreateAIVoltageChan(TaskHandle task, const char* channels, const char* nameToAssign,
                               int32 terminalConfig, float64 minVal, float64 maxVal, int32 units,
                               const char* customScale);
int32 DAQmxCfgSampClkTiming(TaskHandle task, const char* source, float64 rate, int32 activeEdge,
                            int32 sampleMode, uInt64 samplesPerChannel);
int32 DAQmxRegisterDoneEvent(TaskHandle task, uInt32 options, DoneEventCallback callback, void* data);
int32 DAQmxRegisterEveryNSamplesEvent(TaskHandle task, int32 eventType, uInt32 samples, uInt32 options,
                                      EveryNSamplesEventCallback callback, void* data);
// Waits up to timeout seconds for the samples. A continuous task whose reader fell a full second
// behind the clock has lost samples and gets kErrorSamplesNoLongerAvailable.
int32 DAQmxReadAnalogF64(TaskHandle task, int32 samplesPerChannel, float64 timeout, bool32 fillMode,
                         float64* values, uInt32 arraySizeInSamples, int32* samplesRead, bool32* reserved);
int32 DAQmxGetAIMin(TaskHandle task, const char* channel, float64* value);
int32 DAQmxGetAIMax(TaskHandle task, const char* channel, float64* value);

// The value of input channel of a device at a sample index and rate, before clipping.
double simulatedSignal(int channel, int64_t sampleIndex, double rate);

}  // namespace movalt::daq
