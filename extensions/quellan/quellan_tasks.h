#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/daq/daq_driver.h"

// The acquisition tasks scripts open: sixteen slots, the module's error text, and the hand-over of
// the driver's events to the script. The driver calls its events on a thread of its own; there the
// module only reads the block and queues it. The script's thread takes the queue whenever the
// script waits and calls the script's procedures then, so script code never runs beside the
// engine. A script that computes without waiting gets its blocks late, and one that falls a second
// of blocks behind loses the newest ones and is told: its error procedure is called, the error text
// says how many blocks were lost, and the next NIDAQmxStopTask returns the overrun status.
namespace movalt::quellan {

constexpr int32_t kSlots = 16;

// What the driver's thread hands to the script's thread.
struct TaskEvent {
    enum class Kind { Block, Error, Done };
    Kind kind = Kind::Block;
    int32_t status = 0;
    std::string errorText;
    std::vector<double> values;
};

struct EventQueue {
    std::mutex mutex;
    std::deque<TaskEvent> events;
    size_t queuedBlocks = 0;
    size_t capacity = 0;
    int64_t lostBlocks = 0;
    int32_t channels = 0;
    // Whether a sample procedure is named to take the blocks (and a parser to call it): without
    // one the driver's events leave the samples to the script's own reads.
    std::atomic<bool> takesBlocks{false};
};

struct Task {
    daq::TaskHandle handle = nullptr;
    int32_t status = 0;
    std::string device;
    std::string channels;
    std::string sampleProcedure;
    std::string doneProcedure;
    std::string errorProcedure;
    int32_t terminal = daq::DAQmx_Val_Cfg_Default;
    int32_t channelCount = 0;
    double minimum = -10.0;
    double maximum = 10.0;
    // The continuous buffer: the block last handed to the script, interleaved by scan.
    std::vector<double> block;
    // An overrun the script was told of, returned again by the next stop.
    int32_t pendingStatus = 0;
    // Continuous tasks only. The driver's events write into it, so it is replaced or freed only
    // after the task has stopped.
    std::unique_ptr<EventQueue> queue;
};

// The task of an open slot, or null.
Task* taskAt(int32_t slot);
// A new task on the device in the first free slot; -1 when none is free or the driver refuses.
int32_t openTask(const std::string& device);
// Stops, clears and frees the task of an open slot; other slots are ignored.
void closeTask(int32_t slot);
void closeAllTasks();

// The module's error text: the driver's last error, or the module's own.
std::string& errorText();
// Takes the driver's error text into the module's, and gives status back.
int32_t driverFailure(int32_t status);

// Continuous sampling of samples per channel at rate with events, the buffer samples × channels.
int32_t configureContinuous(Task& task, double rate, int32_t samples, int32_t channels);
// The number of doubles of samples × channels, or -1 (and the module's error text) when either is
// not positive or the product is too large to allocate.
int64_t bufferSize(int64_t samples, int64_t channels);

// Tells the task's events whether a procedure takes the blocks, after its sample procedure changed.
void updateBlockTaking(Task& task);
// Hands the queued events to the script's procedures; runs on the script's thread while it waits.
void deliverEvents();

}  // namespace movalt::quellan
