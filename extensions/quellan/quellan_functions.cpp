/*
 * Script calls are turned into driver calls on acquisition tasks, which scripts know by slot
 * number. A function checks its arguments first, then finds the task, calls the driver or the task
 * helpers and leaves a value on the node. Returning 1 ends a call whose arguments were refused,
 * while returning 0 lets the script go on, even when the status it receives is a failure. Failure
 * texts go into one shared string, errorText(), which a script reads with NIDAQmxGetError. A
 * script opens a task, sets up channels and then timing, starts it, and reads or receives blocks
 * before closing it.
 */
#include "extensions/quellan/quellan_functions.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/run_time_errors.h"
#include "engine/values/carray.h"
#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/cfvector.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "extensions/quellan/quellan_tasks.h"
#include "extensions/skeleton/module_arguments.h"

namespace movalt::quellan {

namespace {

using extensions::numberArgument;
using extensions::stringArgument;
using extensions::typedArgument;

// The configuration functions name themselves when a call leaves out one of their later arguments
// (a missing first one is reported as every function reports it).
bool laterArgumentsGiven(XUserFunction* node, int32_t count)
{
    if (node->PassedCount() >= count) return true;
    _RunTimeErrorFunction("Wrong number of argument", node->GetName());
    return false;
}

// An argument of any type, taken through its numeric value; the call passed it.
bool anyNumber(XUserFunction* node, int32_t i, double& value)
{
    const CType* argument = node->Arg(i);
    if (!argument) {
        _RunTimeErrorFunction("Wrong type or number of argument", node->GetName());
        return false;
    }
    // The value converts itself, so a script may write a rate or a limit as 1000 or as 1000.0.
    value = argument->AsDouble();
    return true;
}

void setStatus(XUserFunction* node, int32_t status)
{
    node->ResultAs<CLong>(CType::NumberCode).setValue(status);
}

void setText(XUserFunction* node, const std::string& text)
{
    node->ResultAs<CString>(CType::StringCode, "").setText(text);
}

// The task of a configuration call, or null after the module's error text and a -1 result.
Task* configuredTask(XUserFunction* node, const CLong& slot)
{
    // On null the caller must return 0 and leave the result alone: the script is meant to see the
    // -1 and go on, not to stop with a run-time error.
    Task* task = taskAt(slot.value());
    if (!task) {
        errorText() = "Task handle not valid";
        setStatus(node, -1);
    }
    return task;
}

// For the functions that only pass the task to one driver call.
template <typename Call>
int withTask(XUserFunction* node, Call call)
{
    const CLong* slot = numberArgument(node, 0);
    if (!slot) return 1;
    Task* task = taskAt(slot->value());
    // The call runs only when the slot holds an open task. driverFailure keeps the driver's text
    // for a negative status and hands every status back unchanged, so warnings reach the script as
    // well.
    setStatus(node, task ? driverFailure(call(*task)) : -1);
    return 0;
}

// The member pointer selects which of the task's procedure names is replaced, so the three
// callback functions share their checks and their true or false result.
int setProcedure(XUserFunction* node, std::string Task::*procedure)
{
    const CLong* slot = numberArgument(node, 0);
    if (!slot) return 1;
    const CString* name = stringArgument(node, 1);
    if (!name) return 1;
    Task* task = taskAt(slot->value());
    if (task) {
        task->*procedure = std::string(name->text());
        // A new sample procedure decides whether the driver's thread takes blocks, so the queue's
        // flag has to be renewed at once. An empty name switches the taking off again.
        updateBlockTaking(*task);
    }
    node->ResultAs<CBool>(CType::BoolCode).setValue(task ? 1 : 0);
    return 0;
}

}  // namespace

int NIDAQmxInit(XUserFunction* node)
{
    // Tasks left running would go on calling into the module with nothing to receive them.
    closeAllTasks();
    // Zero-filled, so the buffer reads as an empty string if the driver writes nothing into it.
    std::array<char, 1024> names{};
    const int32_t status = daq::DAQmxGetSysDevNames(names.data(), static_cast<daq::uInt32>(names.size()));
    // Only a clean status with at least one name counts as a plain success. An empty list also
    // gives 0, but leaves a text for NIDAQmxGetError.
    if (status == 0 && names[0] != '\0') {
        setStatus(node, 0);
        return 0;
    }
    // The old text goes first, because driverFailure fills it only for negative statuses. A
    // positive status, which is a warning, therefore leaves it empty.
    errorText() = status != 0 ? std::string() : "No device was found";
    setStatus(node, status != 0 ? driverFailure(status) : 0);
    return 0;
}

int NIDAQmxGetError(XUserFunction* node)
{
    setText(node, errorText());
    return 0;
}

int NIDAQmxGetDeviceNames(XUserFunction* node)
{
    std::array<char, 1024> names{};
    // Called for the text it stores on failure. The status itself is dropped, since the script
    // receives a string, which is empty if the driver wrote nothing.
    driverFailure(daq::DAQmxGetSysDevNames(names.data(), static_cast<daq::uInt32>(names.size())));
    setText(node, names.data());
    return 0;
}

int NIDAQmxGetAIChannelNames(XUserFunction* node)
{
    const CString* device = stringArgument(node, 0);
    if (!device) return 1;
    std::array<char, 1024> names{};
    // The temporary string gives the driver a terminated copy of the name and lives until the call
    // has returned.
    driverFailure(daq::DAQmxGetDevAIPhysicalChans(std::string(device->text()).c_str(), names.data(),
                                                  static_cast<daq::uInt32>(names.size())));
    setText(node, names.data());
    return 0;
}

int NIDAQmxOpen(XUserFunction* node)
{
    if (node->PassedCount() < 1) {
        _RunTimeErrorFunction("Wrong number of argument", node->GetName());
        return 1;
    }
    const CType* device = node->Arg(0);
    // An argument that is not a string is accepted and selects "dev0", so NIDAQmxOpen(3) opens
    // that device. Only a call with no argument at all is refused.
    const bool named = device && device->TypeCode() == CType::StringCode;
    setStatus(node, openTask(named ? std::string(static_cast<const CString*>(device)->text()) : "dev0"));
    return 0;
}

int NIDAQmxConfigAIVoltageChan(XUserFunction* node)
{
    const CLong* slot = numberArgument(node, 0);
    if (!slot) return 1;
    if (!laterArgumentsGiven(node, 5)) return 1;
    const CString* channels = stringArgument(node, 1);
    if (!channels) return 1;
    const CLong* terminal = numberArgument(node, 2);
    if (!terminal) return 1;
    double minimum = 0.0;
    double maximum = 0.0;
    // The second check is skipped when the first one fails, so a call reports one error at most.
    if (!anyNumber(node, 3, minimum) || !anyNumber(node, 4, maximum)) return 1;
    // The task is looked up only after all the arguments have passed, so a wrong type is reported
    // even when the handle is invalid too.
    Task* task = configuredTask(node, *slot);
    if (!task) return 0;
    constexpr std::array<int32_t, 4> kTerminals{daq::DAQmx_Val_RSE, daq::DAQmx_Val_NRSE, daq::DAQmx_Val_Diff,
                                                daq::DAQmx_Val_PseudoDiff};
    task->channels = std::string(channels->text());
    // The script's number is an index into the table above: 2 selects the differential setting.
    // The range test has to come before the indexing, and values such as -1 or 7 select the
    // driver's default.
    task->terminal = terminal->value() >= 0 && terminal->value() < 4 ? kTerminals[terminal->value()]
                                                                      : daq::DAQmx_Val_Cfg_Default;
    task->minimum = minimum;
    task->maximum = maximum;
    setStatus(node, driverFailure(daq::DAQmxCreateAIVoltageChan(task->handle, task->channels.c_str(), "",
                                                                task->terminal, minimum, maximum,
                                                                daq::DAQmx_Val_Volts, nullptr)));
    return 0;
}

int NIDAQmxCfgSampClkTiming(XUserFunction* node)
{
    const CLong* slot = numberArgument(node, 0);
    if (!slot) return 1;
    if (!laterArgumentsGiven(node, 3)) return 1;
    double rate = 0.0;
    if (!anyNumber(node, 1, rate)) return 1;
    const CLong* samples = numberArgument(node, 2);
    if (!samples) return 1;
    Task* task = configuredTask(node, *slot);
    if (!task) return 0;
    // The driver's thread writes into the continuous queue until the task stops.
    daq::DAQmxStopTask(task->handle);
    // A null callback removes the registration. Both events were given the address of the queue,
    // so they have to be detached before the reset below frees it.
    daq::DAQmxRegisterEveryNSamplesEvent(task->handle, daq::DAQmx_Val_Acquired_Into_Buffer, 0, 0, nullptr, nullptr);
    daq::DAQmxRegisterDoneEvent(task->handle, 0, nullptr, nullptr);
    // Without a queue deliverEvents passes over this task, and with an empty block
    // NIDAQmxGetContAnalog64F returns no values. This ends continuous mode before the finite
    // timing is set.
    task->queue.reset();
    task->block.clear();
    // The count is converted to an unsigned type below, where -1 would turn into
    // 18446744073709551615. The continuous setup is already gone when a count is refused here.
    if (samples->value() <= 0) {
        errorText() = "Samples per channel must be positive";
        setStatus(node, daq::kErrorBadArgument);
        return 0;
    }
    setStatus(node, driverFailure(daq::DAQmxCfgSampClkTiming(task->handle, "", rate, daq::DAQmx_Val_Rising,
                                                             daq::DAQmx_Val_FiniteSamps,
                                                             static_cast<daq::uInt64>(samples->value()))));
    return 0;
}

int NIDAQmxCfgContClkTiming(XUserFunction* node)
{
    const CLong* slot = numberArgument(node, 0);
    if (!slot) return 1;
    if (!laterArgumentsGiven(node, 4)) return 1;
    double rate = 0.0;
    if (!anyNumber(node, 1, rate)) return 1;
    const CLong* samples = numberArgument(node, 2);
    if (!samples) return 1;
    const CLong* channels = numberArgument(node, 3);
    if (!channels) return 1;
    Task* task = configuredTask(node, *slot);
    if (!task) return 0;
    // configureContinuous checks the sizes, sets the error text and replaces the queue in the
    // order the driver's thread requires.
    setStatus(node, configureContinuous(*task, rate, samples->value(), channels->value()));
    return 0;
}

int NIDAQmxStartTask(XUserFunction* node)
{
    return withTask(node, [](Task& task) {
        // An overrun left from an earlier run must not be reported by the stop that ends this one.
        task.pendingStatus = 0;
        return daq::DAQmxStartTask(task.handle);
    });
}

int NIDAQmxStopTask(XUserFunction* node)
{
    return withTask(node, [](Task& task) {
        const int32_t status = daq::DAQmxStopTask(task.handle);
        // An overrun is the task's failure even when the stop itself went well.
        return status != 0 ? status : std::exchange(task.pendingStatus, 0);
    });
}

int NIDAQmxClearTask(XUserFunction* node)
{
    return withTask(node, [](Task& task) { return daq::DAQmxClearTask(task.handle); });
}

int NIDAQmxReadAnalog64F(XUserFunction* node)
{
    const CLong* slot = numberArgument(node, 0);
    if (!slot) return 1;
    const CLong* samples = numberArgument(node, 1);
    if (!samples) return 1;
    const CLong* channels = numberArgument(node, 2);
    if (!channels) return 1;
    CArray& result = node->ResultAs<CArray>(CType::ArrayCode);
    // Emptied first, so the array holds only what this call adds: one vector per channel on
    // success or a single number on failure.
    result.clear();
    Task* task = taskAt(slot->value());
    // The size is worked out only for an open task. 100 samples from 4 channels need 400 values; a
    // count that is not positive or a product that is too large gives -1 and sets the error text.
    const int64_t size = task ? bufferSize(samples->value(), channels->value()) : -1;
    int32_t status = !task ? -1 : size < 0 ? daq::kErrorBadArgument : 0;
    // Zeros where a short read leaves samples out, never what the memory held before.
    std::vector<double> buffer(size > 0 ? static_cast<size_t>(size) : 0, 0.0);
    if (status == 0) {
        daq::int32 read = 0;
        // The read waits up to 10 seconds. Grouping by channel puts all the samples of the first
        // channel before those of the second, and the copy loop below depends on that layout.
        status = driverFailure(daq::DAQmxReadAnalogF64(task->handle, samples->value(), 10.0,
                                                       daq::DAQmx_Val_GroupByChannel, buffer.data(),
                                                       static_cast<daq::uInt32>(buffer.size()), &read, nullptr));
    }
    // Any status other than 0, a warning included, is returned as an array with that one number,
    // so a script tells failure from data by the type of the first element.
    if (status != 0) {
        result.add(movalt::values::makeValue<CLong>(status));
        return 0;
    }
    const auto count = static_cast<size_t>(samples->value());
    for (int32_t k = 0; k < channels->value(); ++k) {
        auto vector = movalt::values::makeValue<CFVector>(samples->value());
        // Channel k starts at k * count: with 100 samples, channel 2 takes elements 200 to 299.
        // The size check above guarantees that the buffer reaches that far.
        std::copy_n(buffer.begin() + static_cast<std::ptrdiff_t>(k * count), count, vector->elements());
        result.add(vector);
    }
    return 0;
}

int NIDAQmxGetMinMaxAI(XUserFunction* node)
{
    const CLong* slot = numberArgument(node, 0);
    if (!slot) return 1;
    const CString* channels = stringArgument(node, 1);
    if (!channels) return 1;
    // The limits go back to the script through these two arguments, so they must be real values
    // that can be changed in place. An integer is refused here, although
    // NIDAQmxConfigAIVoltageChan accepts one.
    auto* minimum = static_cast<CDouble*>(typedArgument(node, 2, CType::RealCode));
    if (!minimum) return 1;
    auto* maximum = static_cast<CDouble*>(typedArgument(node, 3, CType::RealCode));
    if (!maximum) return 1;
    Task* task = taskAt(slot->value());
    if (!task) {
        setStatus(node, -1);
        return 0;
    }
    const std::string channel(channels->text());
    // Starting from the script's own values means that a limit the driver does not fill in keeps
    // what the script passed.
    double low = minimum->value();
    double high = maximum->value();
    driverFailure(daq::DAQmxGetAIMin(task->handle, channel.c_str(), &low));
    const int32_t status = driverFailure(daq::DAQmxGetAIMax(task->handle, channel.c_str(), &high));
    minimum->setValue(low);
    maximum->setValue(high);
    if (status == 0) {
        task->minimum = low;
        task->maximum = high;
    }
    setStatus(node, status);
    return 0;
}

int NIDAQmxClose(XUserFunction* node)
{
    // A procedure has no value to return, so the node gets nil, and it gets it before the argument
    // check so that the early return leaves a result as well.
    if (!node->Result()) node->SetResult(movalt::values::makeValue<CNil>());
    const CLong* slot = numberArgument(node, 0);
    if (!slot) return 1;
    // A number that names no open task is ignored, so a script may close the same task twice.
    closeTask(slot->value());
    return 0;
}

int NIDAQmxCloseAll(XUserFunction* node)
{
    if (!node->Result()) node->SetResult(movalt::values::makeValue<CNil>());
    closeAllTasks();
    return 0;
}

int NIDAQmxSetSampleCallback(XUserFunction* node)
{
    return setProcedure(node, &Task::sampleProcedure);
}

int NIDAQmxSetDoneCallback(XUserFunction* node)
{
    return setProcedure(node, &Task::doneProcedure);
}

int NIDAQmxSetErrorCallback(XUserFunction* node)
{
    return setProcedure(node, &Task::errorProcedure);
}

int NIDAQmxGetContAnalog64F(XUserFunction* node)
{
    const CLong* slot = numberArgument(node, 0);
    if (!slot) return 1;
    CFVector& result = extensions::vectorResult(node);
    const Task* task = taskAt(slot->value());
    // The block is the one deliverEvents handed over last; the driver's thread never writes it.
    // Its values are ordered scan by scan, unlike those of NIDAQmxReadAnalog64F: two channels give
    // first, second, first, second. Before the first delivery it holds zeros, and without an open
    // task the result is empty.
    extensions::storeValues(result, task ? std::span<const double>(task->block) : std::span<const double>());
    return 0;
}

}  // namespace movalt::quellan
