/*
 * Keeps the open acquisition tasks in a fixed table and carries their events from the driver's
 * thread to script procedures. The driver's callbacks read a block or note an error or the end of
 * a run, and push it into the task's queue under a lock. deliverEvents later empties each queue
 * and calls the procedures the script has named. configureContinuous connects the two sides by
 * creating the queue and registering the callbacks with its address. The queue therefore has to
 * outlive every callback, which is why tasks are stopped before a queue is replaced or freed.
 */
#include "extensions/quellan/quellan_tasks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "extensions/skeleton/extension_skeleton.h"

namespace movalt::quellan {

namespace {

// The index is the handle a script holds, and null marks a free place. A closed task's number is
// given out again, so an old handle may later name a different task.
std::array<std::unique_ptr<Task>, kSlots> slots;
// Scripts ask for buffers from their own numbers; 2^27 doubles (1 GiB) is beyond any board's block.
constexpr int64_t kLargestBuffer = int64_t{1} << 27;

std::string driverErrorText()
{
    std::array<char, 2048> text{};
    daq::DAQmxGetExtendedErrorInfo(text.data(), static_cast<daq::uInt32>(text.size()));
    return text.data();
}

void push(EventQueue& queue, TaskEvent event)
{
    std::lock_guard lock(queue.mutex);
    if (event.kind == TaskEvent::Kind::Block) {
        // Only blocks are limited; errors and the end of a run are queued however full it is. With
        // a capacity of 4 and four blocks waiting, the fifth is dropped and counted, while the
        // older ones stay in order.
        if (queue.queuedBlocks >= queue.capacity) {
            ++queue.lostBlocks;
            return;
        }
        ++queue.queuedBlocks;
    }
    queue.events.push_back(std::move(event));
}

// On the driver's thread: the block is read where the data is, and only queued. Without a sample
// procedure the samples stay in the driver for the script's own reads.
daq::int32 everyNSamples(daq::TaskHandle handle, daq::int32, daq::uInt32 samples, void* data)
{
    auto& queue = *static_cast<EventQueue*>(data);
    if (!queue.takesBlocks) return 0;
    TaskEvent event;
    // Room for one value per sample and channel: 1000 samples from 2 channels make 2000 values.
    event.values.assign(static_cast<size_t>(samples) * static_cast<size_t>(queue.channels), 0.0);
    daq::int32 read = 0;
    const daq::int32 status = daq::DAQmxReadAnalogF64(
        handle, static_cast<daq::int32>(samples), 10.0, daq::DAQmx_Val_GroupByScanNumber, event.values.data(),
        static_cast<daq::uInt32>(event.values.size()), &read, nullptr);
    // A read that succeeds but brings no samples is turned into an error event too, so the script
    // never receives a block made up only of the zeros set above.
    if (status != 0 || read < 1) {
        event.kind = TaskEvent::Kind::Error;
        event.status = status != 0 ? status : daq::kErrorSamplesNotYetAvailable;
        // The text is fetched at once and travels with the event, since a later driver call could
        // replace it before the script's side gets to this event.
        event.errorText = driverErrorText();
        event.values.clear();
    }
    push(queue, std::move(event));
    return 0;
}

daq::int32 taskDone(daq::TaskHandle, daq::int32 status, void* data)
{
    TaskEvent event;
    event.kind = TaskEvent::Kind::Done;
    event.status = status;
    // Only a negative status is a failure. A positive one is a warning, and deliverEvents still
    // calls the done procedure for it.
    if (status < 0) event.errorText = driverErrorText();
    push(*static_cast<EventQueue*>(data), std::move(event));
    return 0;
}

void callProcedure(const std::string& name)
{
    // An empty name means that the script has set no procedure, and without a parser there is no
    // script to call into.
    if (!name.empty() && ExtParser()) CallScriptProcedure(name.c_str());
}

}  // namespace

Task* taskAt(int32_t slot)
{
    return slot >= 0 && slot < kSlots ? slots[slot].get() : nullptr;
}

std::string& errorText()
{
    static std::string text;
    return text;
}

int32_t driverFailure(int32_t status)
{
    if (status < 0) errorText() = driverErrorText();
    return status;
}

int32_t openTask(const std::string& device)
{
    // The lowest free slot is taken. A full table gives -1 without any call to the driver.
    const auto free = std::find(slots.begin(), slots.end(), nullptr);
    if (free == slots.end()) return -1;
    auto task = std::make_unique<Task>();
    task->device = device;
    task->status = daq::DAQmxCreateTask("", &task->handle);
    // The handle decides, not the status, because a warning still comes with a usable task. On
    // this return the unique_ptr frees the unused Task.
    if (!task->handle) {
        driverFailure(task->status);
        return -1;
    }
    std::array<char, 2048> channels{};
    task->status = daq::DAQmxGetDevAIPhysicalChans(device.c_str(), channels.data(),
                                                   static_cast<daq::uInt32>(channels.size()));
    // The task starts out with all the analog inputs of its device. If they cannot be listed, it
    // is still opened, with its status kept and no channels.
    if (task->status == 0) task->channels = channels.data();
    *free = std::move(task);
    return static_cast<int32_t>(free - slots.begin());
}

void closeTask(int32_t slot)
{
    Task* task = taskAt(slot);
    if (!task) return;
    // Stopping waits for the driver's events, so the queue they write into is freed after them.
    daq::DAQmxStopTask(task->handle);
    daq::DAQmxClearTask(task->handle);
    slots[slot].reset();
}

void closeAllTasks()
{
    for (int32_t slot = 0; slot < kSlots; ++slot) closeTask(slot);
}

int64_t bufferSize(int64_t samples, int64_t channels)
{
    // Callers pass 32-bit values, so the product fits into 64 bits and cannot overflow before it
    // is compared. The limit is 134217728 values: 20000 samples from 8000 channels would be
    // 160000000 and are refused.
    if (samples <= 0 || channels <= 0 || samples * channels > kLargestBuffer) {
        errorText() = "Samples per channel and channels must be positive and their product at most " +
                      std::to_string(kLargestBuffer);
        return -1;
    }
    return samples * channels;
}

int32_t configureContinuous(Task& task, double rate, int32_t samples, int32_t channels)
{
    // Checked before anything is stopped, so a refused size leaves a running acquisition as it
    // was.
    const int64_t size = bufferSize(samples, channels);
    if (size < 0) return daq::kErrorBadArgument;
    // The driver's thread may be writing into the old queue: it stops before the queue goes.
    daq::DAQmxStopTask(task.handle);
    daq::DAQmxRegisterEveryNSamplesEvent(task.handle, daq::DAQmx_Val_Acquired_Into_Buffer, 0, 0, nullptr, nullptr);
    task.channelCount = channels;
    // Full size and zeroed, so a script that asks before the first delivery already gets a block
    // of the right length.
    task.block.assign(static_cast<size_t>(size), 0.0);
    task.queue = std::make_unique<EventQueue>();
    task.queue->channels = channels;
    // Has to follow the creation of the queue, since it does nothing without one, and to precede
    // the registration below, so that the first event already finds the flag set.
    updateBlockTaking(task);
    // A second of blocks, as a board's buffer holds.
    task.queue->capacity = static_cast<size_t>(std::clamp(std::ceil(rate / samples), 4.0, 100000.0));
    int32_t status = daq::DAQmxCfgSampClkTiming(task.handle, "", rate, daq::DAQmx_Val_Rising,
                                                daq::DAQmx_Val_ContSamps, static_cast<daq::uInt64>(samples));
    // A refused rate must reach the script: registering the events afterwards would hide it.
    if (status < 0) return driverFailure(status);
    status = daq::DAQmxRegisterDoneEvent(task.handle, 0, taskDone, task.queue.get());
    if (status < 0) return driverFailure(status);
    // The driver calls back once per block of this many samples. It holds the queue only as a
    // plain pointer, while the task keeps the ownership.
    status = daq::DAQmxRegisterEveryNSamplesEvent(task.handle, daq::DAQmx_Val_Acquired_Into_Buffer,
                                                  static_cast<daq::uInt32>(samples), 0, everyNSamples,
                                                  task.queue.get());
    return driverFailure(status);
}

void updateBlockTaking(Task& task)
{
    // Runs after a new queue and after each change of a procedure name, because the flag depends
    // on both. Without a queue there is nothing to update, and configureContinuous sets the flag
    // later.
    if (task.queue) task.queue->takesBlocks = !task.sampleProcedure.empty() && ExtParser();
}

void deliverEvents()
{
    // A procedure that waits would otherwise take the next blocks inside the current one.
    static bool delivering = false;
    if (delivering) return;
    delivering = true;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        Task* task = taskAt(slot);
        if (!task || !task->queue) continue;
        std::deque<TaskEvent> events;
        int64_t lost = 0;
        {
            std::lock_guard lock(task->queue->mutex);
            // The swap keeps the lock short, and the procedures below run without it. The driver's
            // thread can go on queueing meanwhile, and a procedure may close the task, which
            // destroys the mutex.
            events.swap(task->queue->events);
            // This count must match the blocks in the queue, so it is reset under the same lock.
            // Otherwise push would soon take an empty queue for a full one.
            task->queue->queuedBlocks = 0;
            lost = std::exchange(task->queue->lostBlocks, 0);
        }
        if (lost > 0) {
            // Kept until the script stops the task, so the overrun is reported there even if no
            // error procedure is set.
            task->pendingStatus = daq::kErrorSamplesNoLongerAvailable;
            errorText() = "Blocks of samples were lost because the script did not take them in time: " +
                          std::to_string(lost);
            callProcedure(task->errorProcedure);
        }
        // The events are in a local container, so they outlive the task if a procedure closes it.
        // Those left over are then dropped.
        for (TaskEvent& event : events) {
            // A procedure may have closed the task, or closed it and opened another in its slot.
            if (taskAt(slot) != task) break;
            switch (event.kind) {
            case TaskEvent::Kind::Block:
                // Stored before the call, because the procedure fetches its samples from here with
                // NIDAQmxGetContAnalog64F.
                task->block = std::move(event.values);
                callProcedure(task->sampleProcedure);
                break;
            case TaskEvent::Kind::Error:
                errorText() = event.errorText;
                callProcedure(task->errorProcedure);
                break;
            case TaskEvent::Kind::Done:
                // The text is in place before the error procedure runs, so NIDAQmxGetError answers
                // correctly inside it. A normal end leaves the earlier text untouched.
                if (event.status < 0) errorText() = event.errorText;
                callProcedure(event.status < 0 ? task->errorProcedure : task->doneProcedure);
                break;
            }
        }
    }
    delivering = false;
}

}  // namespace movalt::quellan
