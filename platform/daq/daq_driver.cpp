#include "platform/daq/daq_driver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <numbers>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace movalt::daq {
namespace {

using Clock = std::chrono::steady_clock;

struct Device {
    const char* name;
    int inputs;
};
constexpr std::array<Device, 2> kDevices{{{"dev0", 8}, {"dev1", 16}}};
constexpr std::array<double, 4> kRanges{0.2, 1.0, 5.0, 10.0};
constexpr double kMaxRate = 100000.0;

struct Task {
    std::mutex mutex;
    std::condition_variable wake;
    int device = -1;
    std::vector<int> channels;
    double minimum = -10.0;
    double maximum = 10.0;
    double rate = 0.0;
    bool finite = true;
    uint64_t samplesPerChannel = 0;
    bool timed = false;
    EveryNSamplesEventCallback everyN = nullptr;
    uInt32 everyNSamples = 0;
    void* everyNData = nullptr;
    DoneEventCallback done = nullptr;
    void* doneData = nullptr;
    bool running = false;
    bool stopping = false;
    Clock::time_point start;
    int64_t readPosition = 0;
    std::thread events;
};

std::mutex registryMutex;
std::set<Task*> tasks;
std::mutex errorMutex;
std::string lastError;

int32 fail(int32 status, std::string text)
{
    std::lock_guard lock(errorMutex);
    lastError = std::move(text);
    return status;
}

int32 invalidTask()
{
    return fail(kErrorInvalidTask, "Task specified is invalid or does not exist");
}

Task* findTask(TaskHandle handle)
{
    std::lock_guard lock(registryMutex);
    auto* task = static_cast<Task*>(handle);
    return tasks.count(task) ? task : nullptr;
}

std::string number(double value)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", value);
    return text.data();
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int findDevice(std::string_view name)
{
    for (size_t i = 0; i < kDevices.size(); ++i)
        if (sameName(name, kDevices[i].name)) return static_cast<int>(i);
    return -1;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool parseIndex(std::string_view text, int& value)
{
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// "dev0/ai0:3, dev0/ai5" into the device and its input numbers, or an error status.
int32 parseChannels(std::string_view text, int& device, std::vector<int>& channels)
{
    device = -1;
    channels.clear();
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        const size_t slash = item.find('/');
        const std::string where = "\"" + std::string(item) + "\"";
        if (slash == std::string_view::npos)
            return fail(kErrorPhysicalChannel, "Physical channel specified does not exist: " + where);
        const int itemDevice = findDevice(item.substr(0, slash));
        if (itemDevice < 0)
            return fail(kErrorDeviceNotFound, "Device identifier is invalid: " + where);
        if (device >= 0 && itemDevice != device)
            return fail(kErrorPhysicalChannel, "All channels of a task must be on one device: " + where);
        device = itemDevice;
        std::string_view input = item.substr(slash + 1);
        if (input.size() < 2 || !sameName(input.substr(0, 2), "ai"))
            return fail(kErrorPhysicalChannel, "Physical channel specified does not exist: " + where);
        input.remove_prefix(2);
        const size_t colon = input.find(':');
        int first = 0;
        int last = 0;
        const bool valid = parseIndex(input.substr(0, colon), first) &&
                           parseIndex(colon == std::string_view::npos ? input.substr(0, colon) : input.substr(colon + 1), last);
        if (!valid || first >= kDevices[device].inputs || last >= kDevices[device].inputs)
            return fail(kErrorPhysicalChannel, "Physical channel specified does not exist: " + where);
        for (int k = first;; k += first <= last ? 1 : -1) {
            channels.push_back(k);
            if (k == last) break;
        }
        if (comma == std::string_view::npos) return 0;
        text.remove_prefix(comma + 1);
    }
}

int32 copyList(const std::string& list, char* buffer, uInt32 size)
{
    if (size == 0) return static_cast<int32>(list.size() + 1);
    if (!buffer) return fail(kErrorBadArgument, "No buffer was given");
    const size_t count = std::min<size_t>(list.size(), size - 1);
    std::memcpy(buffer, list.data(), count);
    buffer[count] = '\0';
    if (count < list.size()) return fail(kErrorBufferTooSmall, "The buffer is too small for the list");
    return 0;
}

uint64_t mix(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Samples of the task that exist by now (all of a finite task once its time is over).
int64_t acquired(const Task& task, Clock::time_point now)
{
    const double seconds = std::chrono::duration<double>(now - task.start).count();
    const auto count = static_cast<int64_t>(std::floor(seconds * task.rate));
    return task.finite ? std::min<int64_t>(count, static_cast<int64_t>(task.samplesPerChannel)) : count;
}

Clock::time_point timeOfSample(const Task& task, int64_t count)
{
    return task.start + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(static_cast<double>(count) / task.rate));
}

// The driver's event thread of a started task: every-N events on the clock, then done for a finite
// task. A late thread catches up, so no event is skipped.
void runEvents(Task* task)
{
    std::unique_lock lock(task->mutex);
    const int64_t total = task->finite ? static_cast<int64_t>(task->samplesPerChannel) : INT64_MAX;
    int64_t fired = 0;
    while (!task->stopping) {
        const int64_t next = task->everyN ? std::min<int64_t>((fired + 1) * task->everyNSamples, total) : total;
        if (next == INT64_MAX) {
            task->wake.wait(lock, [task] { return task->stopping; });
            break;
        }
        if (task->wake.wait_until(lock, timeOfSample(*task, next), [task] { return task->stopping; })) break;
        if (task->everyN && next == (fired + 1) * static_cast<int64_t>(task->everyNSamples)) {
            ++fired;
            auto callback = task->everyN;
            auto samples = task->everyNSamples;
            auto data = task->everyNData;
            lock.unlock();
            callback(task, DAQmx_Val_Acquired_Into_Buffer, samples, data);
            lock.lock();
        }
        if (next >= total) {
            if (task->done) {
                auto callback = task->done;
                auto data = task->doneData;
                lock.unlock();
                callback(task, 0, data);
                lock.lock();
            }
            break;
        }
    }
}

void stop(Task* task)
{
    std::unique_lock lock(task->mutex);
    task->stopping = true;
    task->running = false;
    task->wake.notify_all();
    std::thread events = std::move(task->events);
    lock.unlock();
    if (events.joinable()) {
        if (events.get_id() == std::this_thread::get_id())
            events.detach();
        else
            events.join();
    }
}

// A task's channels share one input range, so the limit does not depend on the channel asked.
int32 channelLimit(TaskHandle handle, double Task::*limit, float64* value)
{
    Task* task = findTask(handle);
    if (!task) return invalidTask();
    std::lock_guard lock(task->mutex);
    if (task->channels.empty()) return fail(kErrorPhysicalChannel, "The task has no channels");
    if (value) *value = task->*limit;
    return 0;
}

}  // namespace

double simulatedSignal(int channel, int64_t sampleIndex, double rate)
{
    switch (channel % 3) {
    case 0:
        return std::sin(2.0 * std::numbers::pi * 10.0 * static_cast<double>(sampleIndex) / rate);
    case 1:
        return static_cast<double>(sampleIndex % 1000) * 0.001;
    default:
        const uint64_t bits = mix(mix(static_cast<uint64_t>(1 + channel)) ^ static_cast<uint64_t>(sampleIndex));
        return static_cast<double>(bits >> 11) / 9007199254740992.0 - 0.5;
    }
}

int32 DAQmxCreateTask(const char*, TaskHandle* task)
{
    if (!task) return fail(kErrorBadArgument, "No task handle address was given");
    auto* created = new Task;
    std::lock_guard lock(registryMutex);
    tasks.insert(created);
    *task = created;
    return 0;
}

int32 DAQmxClearTask(TaskHandle handle)
{
    Task* task = findTask(handle);
    if (!task) return invalidTask();
    stop(task);
    {
        std::lock_guard lock(registryMutex);
        tasks.erase(task);
    }
    delete task;
    return 0;
}

int32 DAQmxStartTask(TaskHandle handle)
{
    Task* task = findTask(handle);
    if (!task) return invalidTask();
    stop(task);
    std::lock_guard lock(task->mutex);
    if (task->channels.empty()) return fail(kErrorTaskState, "The task has no channels");
    if (!task->timed) return fail(kErrorTaskState, "The task's sample clock is not configured");
    task->stopping = false;
    task->running = true;
    task->readPosition = 0;
    task->start = Clock::now();
    if (task->everyN || task->done) task->events = std::thread(runEvents, task);
    return 0;
}

int32 DAQmxStopTask(TaskHandle handle)
{
    Task* task = findTask(handle);
    if (!task) return invalidTask();
    stop(task);
    return 0;
}

int32 DAQmxGetSysDevNames(char* buffer, uInt32 size)
{
    std::string list;
    for (const Device& device : kDevices) list += (list.empty() ? "" : ", ") + std::string(device.name);
    return copyList(list, buffer, size);
}

int32 DAQmxGetDevAIPhysicalChans(const char* device, char* buffer, uInt32 size)
{
    const int index = findDevice(device ? device : "");
    if (index < 0)
        return fail(kErrorDeviceNotFound, "Device identifier is invalid: \"" + std::string(device ? device : "") + "\"");
    std::string list;
    for (int k = 0; k < kDevices[index].inputs; ++k)
        list += (k ? ", " : "") + std::string(kDevices[index].name) + "/ai" + std::to_string(k);
    return copyList(list, buffer, size);
}

int32 DAQmxGetExtendedErrorInfo(char* buffer, uInt32 size)
{
    std::lock_guard lock(errorMutex);
    const std::string text = lastError;
    return copyList(text, buffer, size);
}

int32 DAQmxCreateAIVoltageChan(TaskHandle handle, const char* channels, const char*, int32 terminalConfig,
                               float64 minVal, float64 maxVal, int32 units, const char*)
{
    Task* task = findTask(handle);
    if (!task) return invalidTask();
    if (units != DAQmx_Val_Volts) return fail(kErrorBadArgument, "Only volts are supported");
    const std::array<int32, 5> terminals{DAQmx_Val_Cfg_Default, DAQmx_Val_RSE, DAQmx_Val_NRSE, DAQmx_Val_Diff,
                                         DAQmx_Val_PseudoDiff};
    if (std::find(terminals.begin(), terminals.end(), terminalConfig) == terminals.end())
        return fail(kErrorBadArgument, "Terminal configuration is not supported");
    // The hardware takes the smallest range that holds the requested one.
    const auto range = std::find_if(kRanges.begin(), kRanges.end(),
                                    [&](double r) { return -r <= minVal && maxVal <= r; });
    if (!(minVal < maxVal) || range == kRanges.end())
        return fail(kErrorRangeNotSupported, "Requested range " + number(minVal) + " to " +
                                                 number(maxVal) + " V is not supported by the device");
    int device = -1;
    std::vector<int> inputs;
    if (const int32 status = parseChannels(channels ? channels : "", device, inputs)) return status;
    std::lock_guard lock(task->mutex);
    if (task->running) return fail(kErrorTaskState, "Channels cannot be added to a running task");
    if (task->device >= 0 && task->device != device)
        return fail(kErrorPhysicalChannel, "All channels of a task must be on one device");
    task->device = device;
    task->channels.insert(task->channels.end(), inputs.begin(), inputs.end());
    task->minimum = -*range;
    task->maximum = *range;
    return 0;
}

int32 DAQmxCfgSampClkTiming(TaskHandle handle, const char*, float64 rate, int32 activeEdge, int32 sampleMode,
                            uInt64 samplesPerChannel)
{
    Task* task = findTask(handle);
    if (!task) return invalidTask();
    if (!(rate > 0.0 && rate <= kMaxRate))
        return fail(kErrorRateNotSupported, "Sample rate " + number(rate) +
                                                " is not supported: the device samples above 0 and up to 100000 per second");
    if (activeEdge != DAQmx_Val_Rising || (sampleMode != DAQmx_Val_FiniteSamps && sampleMode != DAQmx_Val_ContSamps))
        return fail(kErrorBadArgument, "Clock edge or sample mode is not supported");
    if (samplesPerChannel == 0 || samplesPerChannel > static_cast<uInt64>(INT32_MAX))
        return fail(kErrorBadArgument, "Samples per channel must be between 1 and 2147483647");
    std::lock_guard lock(task->mutex);
    if (task->running) return fail(kErrorTaskState, "The timing of a running task cannot change");
    if (task->channels.empty()) return fail(kErrorTaskState, "The task has no channels");
    task->rate = rate;
    task->finite = sampleMode == DAQmx_Val_FiniteSamps;
    task->samplesPerChannel = samplesPerChannel;
    task->timed = true;
    return 0;
}

int32 DAQmxRegisterDoneEvent(TaskHandle handle, uInt32, DoneEventCallback callback, void* data)
{
    Task* task = findTask(handle);
    if (!task) return invalidTask();
    std::lock_guard lock(task->mutex);
    if (task->running) return fail(kErrorTaskState, "Events cannot be registered on a running task");
    task->done = callback;
    task->doneData = data;
    return 0;
}

int32 DAQmxRegisterEveryNSamplesEvent(TaskHandle handle, int32 eventType, uInt32 samples, uInt32,
                                      EveryNSamplesEventCallback callback, void* data)
{
    Task* task = findTask(handle);
    if (!task) return invalidTask();
    if (eventType != DAQmx_Val_Acquired_Into_Buffer || (callback && samples == 0))
        return fail(kErrorBadArgument, "Every-N event type or sample count is not supported");
    std::lock_guard lock(task->mutex);
    if (task->running) return fail(kErrorTaskState, "Events cannot be registered on a running task");
    if (callback && task->everyN) return fail(kErrorTaskState, "An every-N event is already registered");
    task->everyN = callback;
    task->everyNSamples = samples;
    task->everyNData = data;
    return 0;
}

int32 DAQmxReadAnalogF64(TaskHandle handle, int32 samplesPerChannel, float64 timeout, bool32 fillMode,
                         float64* values, uInt32 arraySizeInSamples, int32* samplesRead, bool32*)
{
    if (samplesRead) *samplesRead = 0;
    Task* task = findTask(handle);
    if (!task) return invalidTask();
    std::unique_lock lock(task->mutex);
    if (!task->running) return fail(kErrorTaskState, "The task is not running");
    const int64_t channels = static_cast<int64_t>(task->channels.size());
    if (samplesPerChannel <= 0) return fail(kErrorBadArgument, "Samples per channel must be positive");
    if (!values || static_cast<int64_t>(arraySizeInSamples) < samplesPerChannel * channels)
        return fail(kErrorBufferTooSmall, "The buffer is too small for the samples asked");
    const int64_t first = task->readPosition;
    const int64_t wanted = first + samplesPerChannel;
    if (task->finite && wanted > static_cast<int64_t>(task->samplesPerChannel))
        return fail(kErrorBadArgument, "More samples were asked than the finite task acquires");
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::clamp(timeout, 0.0, 1e6)));
    const auto due = timeOfSample(*task, wanted);
    task->wake.wait_until(lock, std::min(deadline, due), [task] { return !task->running; });
    if (!task->running) return fail(kErrorTaskState, "The task was stopped during the read");
    const int64_t available = acquired(*task, Clock::now());
    // A continuous board holds one second of samples; older ones are overwritten.
    if (!task->finite && available - first > std::max<int64_t>(static_cast<int64_t>(task->rate), samplesPerChannel))
        return fail(kErrorSamplesNoLongerAvailable,
                    "Samples are no longer available: the reader fell behind the acquisition");
    const int64_t count = std::min(available, wanted) - first;
    for (int64_t s = 0; s < count; ++s)
        for (int64_t c = 0; c < channels; ++c) {
            const double value = std::clamp(simulatedSignal(task->channels[c], first + s, task->rate),
                                            task->minimum, task->maximum);
            values[fillMode == DAQmx_Val_GroupByScanNumber ? s * channels + c : c * samplesPerChannel + s] = value;
        }
    task->readPosition += count;
    if (samplesRead) *samplesRead = static_cast<int32>(count);
    if (count < samplesPerChannel)
        return fail(kErrorSamplesNotYetAvailable, "Some or all of the samples asked have not yet been acquired");
    return 0;
}

int32 DAQmxGetAIMin(TaskHandle handle, const char*, float64* value)
{
    return channelLimit(handle, &Task::minimum, value);
}

int32 DAQmxGetAIMax(TaskHandle handle, const char*, float64* value)
{
    return channelLimit(handle, &Task::maximum, value);
}

}  // namespace movalt::daq
