// The acquisition module's table and its answers to the skeleton.
#include "extensions/quellan/quellan_functions.h"
#include "extensions/quellan/quellan_tasks.h"
#include "extensions/skeleton/extension_skeleton.h"
#include "platform/wait.h"

// ModuleInitLibrary adds nineteen entries, one fewer than this number, so look at both when adding
// functions.
const int32_t kModuleCapacity = 20;

void ModuleInitLibrary()
{
    using namespace movalt::quellan;
    // The driver's thread only puts events into queues. The script's callback procedures run when
    // this listener is called, so without it no sample, done or error procedure would ever be
    // called.
    movalt::platform::addWaitListener(deliverEvents);
    AddExtFunction("NIDAQmxInit", "var error := NIDAQmxInit();", NIDAQmxInit, 0, 0);
    AddExtFunction("NIDAQmxGetError", "var ErrString := NIDAQmxGetError();", NIDAQmxGetError, 0, 0);
    AddExtFunction("NIDAQmxGetDeviceNames", "var DeviceNames := NIDAQmxGetDeviceNames();", NIDAQmxGetDeviceNames,
                   0, 0);
    AddExtFunction("NIDAQmxGetAIChannelNames", "var ChannelNames := NIDAQmxAIGetChannelNames(device);",
                   NIDAQmxGetAIChannelNames, 1, 0);
    AddExtFunction("NIDAQmxOpen", "var TaskHandle := NIDAQmxOpen([DeviceName]);", NIDAQmxOpen, 1, 0);
    // The 5 is the number of arguments, and the function checks for the same number itself. A
    // change to one has to be made in the other as well.
    AddExtFunction("NIDAQmxConfigAIVoltageChan",
                   "err := NIDAQmxConfigAIVoltageChan(task, Channels, terminal, MinValue, MaxValue)",
                   NIDAQmxConfigAIVoltageChan, 5, 0);
    AddExtFunction("NIDAQmxCfgSampClkTiming", "err := DAQmxCfgSampClkTiming(task, frequency, DAQmxCfgSampClkTiming);",
                   NIDAQmxCfgSampClkTiming, 3, 0);
    AddExtFunction("NIDAQmxStartTask", "var err := NIDAQmxStartTask(handle);", NIDAQmxStartTask, 1, 0);
    AddExtFunction("NIDAQmxReadAnalog64F", " var data := NIDAQmxReadAnalog64F(handle, numPerChannel, numChannel);",
                   NIDAQmxReadAnalog64F, 3, 0);
    // The stars in the usage text mark the two arguments the function writes its results into.
    AddExtFunction("NIDAQmxGetMinMaxAI", " var err := NIDAQmxGetMinMaxAI(handle, Channels, *Min, *Max);",
                   NIDAQmxGetMinMaxAI, 4, 0);
    AddExtFunction("NIDAQmxStopTask", "var err := NIDAQmxStopTask(handle);", NIDAQmxStopTask, 1, 0);
    AddExtFunction("NIDAQmxClearTask", "var err := NIDAQmxClearTask(handle);", NIDAQmxClearTask, 1, 0);
    // The two closing calls are registered as procedures. They have no usage form with an
    // assignment, and their functions leave nil on the node.
    AddExtProcedure("NIDAQmxClose", "NIDAQmxClose(TaskHandle);", NIDAQmxClose, 1);
    AddExtProcedure("NIDAQmxCloseAll", "NIDAQmxCloseAll();", NIDAQmxCloseAll, 0);
    AddExtFunction("NIDAQmxCfgContClkTiming",
                   "err := DAQmxCfgContClkTiming(task, frequency, DAQmxCfgSampClkTiming, ChannelNumber);",
                   NIDAQmxCfgContClkTiming, 4, 0);
    // The script passes the procedure's name as text. It is stored with the task and looked up at
    // each call, so nothing checks here that such a procedure exists.
    AddExtFunction("NIDAQmxSetSampleCallback", "var ok := NIDAQmxSetSampleCallback(taskHandle, 'procName');",
                   NIDAQmxSetSampleCallback, 2, 0);
    AddExtFunction("NIDAQmxSetDoneCallback", "var ok := NIDAQmxSetDoneCallback(taskHandle, 'procName');",
                   NIDAQmxSetDoneCallback, 2, 0);
    AddExtFunction("NIDAQmxSetErrorCallback", "var ok := NIDAQmxSetErrorCallback(taskHandle, 'procName');",
                   NIDAQmxSetErrorCallback, 2, 0);
    AddExtFunction("NIDAQmxGetContAnalog64F", "var data := NIDAQmxGetContAnalog64F(handle);",
                   NIDAQmxGetContAnalog64F, 1, 0);
}

void ModuleCloseLibrary()
{
    // Closing the tasks stops the driver from calling into the module and frees the queues. The
    // listener goes as well, because the platform would otherwise keep the address of a function
    // in a module that is being closed.
    movalt::quellan::closeAllTasks();
    movalt::platform::removeWaitListener(movalt::quellan::deliverEvents);
}

const char* ModuleDisplayName()
{
    return "NI-DAQmx extension";
}

const char* ModuleHelpFile()
{
    return "quellan.html";
}
