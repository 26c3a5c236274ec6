/*
 * Exercises the acquisition driver through its C-style calls against the simulator's real clock,
 * comparing the samples read with simulatedSignal. The two event tests share a continuous task
 * whose callback, running on a driver thread, reads each block and reports back through atomics
 * that the test thread polls. The other two tests need no events: one reads a finite task
 * directly, the other asks only for the device list.
 */
#include "platform/daq/daq_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace movalt::daq {
namespace {

struct Events {
    std::atomic<int> blocks{0};
    std::atomic<bool> onCallerThread{false};
    std::atomic<bool> inCallback{false};
    std::thread::id caller = std::this_thread::get_id();
    // Not atomic: the callback fills it before it raises blocks, and the test looks at it only
    // after the task has stopped.
    std::vector<double> first;
};

int32 onBlock(TaskHandle task, int32, uInt32 samples, void* data)
{
    auto& events = *static_cast<Events*>(data);
    events.inCallback = true;
    if (std::this_thread::get_id() == events.caller) events.onCallerThread = true;
    std::vector<double> values(samples * 3);
    int32 read = 0;
    // If the first read fails, blocks still goes up and first stays empty for good, so the later
    // size check catches the failure.
    if (DAQmxReadAnalogF64(task, static_cast<int32>(samples), 10.0, DAQmx_Val_GroupByScanNumber, values.data(),
                           static_cast<uInt32>(values.size()), &read, nullptr) == 0 &&
        events.blocks == 0)
        events.first = values;
    ++events.blocks;
    events.inCallback = false;
    return 0;
}

// The task keeps a pointer to events, so events must live until the task is stopped. EXPECT is
// used because ASSERT cannot return from a function with a result.
TaskHandle continuousTask(Events& events)
{
    TaskHandle task = nullptr;
    EXPECT_EQ(DAQmxCreateTask("", &task), 0);
    EXPECT_EQ(DAQmxCreateAIVoltageChan(task, "dev0/ai0:2", "", DAQmx_Val_Cfg_Default, -1.0, 1.0, DAQmx_Val_Volts,
                                       nullptr),
              0);
    EXPECT_EQ(DAQmxCfgSampClkTiming(task, "", 2000.0, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 20), 0);
    // 20 samples at 2000 per second make one event every 10 ms.
    EXPECT_EQ(DAQmxRegisterEveryNSamplesEvent(task, DAQmx_Val_Acquired_Into_Buffer, 20, 0, onBlock, &events), 0);
    return task;
}

bool waitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(DaqDriver, EveryNEventsComeOnTheDriversThreadWithSamplesInterleavedByScan)
{
    Events events;
    TaskHandle task = continuousTask(events);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    ASSERT_TRUE(waitFor([&] { return events.blocks >= 3; }));
    EXPECT_EQ(DAQmxStopTask(task), 0);
    EXPECT_FALSE(events.onCallerThread);
    // 20 scans of 3 channels; scan s, channel c is at s * 3 + c.
    ASSERT_EQ(events.first.size(), 60u);
    for (int s = 0; s < 20; ++s)
        for (int c = 0; c < 3; ++c)
            EXPECT_DOUBLE_EQ(events.first[s * 3 + c], std::clamp(simulatedSignal(c, s, 2000.0), -1.0, 1.0));
    EXPECT_EQ(DAQmxClearTask(task), 0);
}

TEST(DaqDriver, StoppingWaitsForTheEventInFlightAndEndsTheEvents)
{
    Events events;
    TaskHandle task = continuousTask(events);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    ASSERT_TRUE(waitFor([&] { return events.blocks >= 1; }));
    EXPECT_EQ(DAQmxStopTask(task), 0);
    EXPECT_FALSE(events.inCallback);
    const int atStop = events.blocks;
    // 50 ms would bring about five more blocks if events still ran.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(events.blocks, atStop);
    EXPECT_EQ(DAQmxClearTask(task), 0);
    EXPECT_EQ(DAQmxStartTask(task), kErrorInvalidTask);
}

TEST(DaqDriver, ReadsGroupByChannelAndRefuseBuffersTooSmall)
{
    TaskHandle task = nullptr;
    ASSERT_EQ(DAQmxCreateTask("", &task), 0);
    // The channels are listed in reverse to show that the groups follow the list, not the input
    // numbers.
    ASSERT_EQ(DAQmxCreateAIVoltageChan(task, "dev1/ai1, dev1/ai0", "", DAQmx_Val_Diff, -10.0, 10.0, DAQmx_Val_Volts,
                                       nullptr),
              0);
    ASSERT_EQ(DAQmxCfgSampClkTiming(task, "", 10000.0, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps, 50), 0);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    std::vector<double> values(100, -99.0);
    int32 read = 0;
    EXPECT_EQ(DAQmxReadAnalogF64(task, 50, 10.0, DAQmx_Val_GroupByChannel, values.data(), 99, &read, nullptr),
              kErrorBufferTooSmall);
    // The refused read must not consume samples, since this one still expects index 0 first.
    ASSERT_EQ(DAQmxReadAnalogF64(task, 50, 10.0, DAQmx_Val_GroupByChannel, values.data(), 100, &read, nullptr), 0);
    EXPECT_EQ(read, 50);
    for (int s = 0; s < 50; ++s) {
        EXPECT_DOUBLE_EQ(values[s], simulatedSignal(1, s, 10000.0));
        EXPECT_DOUBLE_EQ(values[50 + s], simulatedSignal(0, s, 10000.0));
    }
    EXPECT_EQ(DAQmxClearTask(task), 0);
}

TEST(DaqDriver, ListsAreCutToTheBufferOrMeasured)
{
    char small[6];
    EXPECT_EQ(DAQmxGetSysDevNames(small, sizeof small), kErrorBufferTooSmall);
    EXPECT_STREQ(small, "dev0,");
    // "dev0, dev1" is 10 characters, plus the terminator.
    EXPECT_EQ(DAQmxGetSysDevNames(nullptr, 0), 11);
}

}  // namespace
}  // namespace movalt::daq
