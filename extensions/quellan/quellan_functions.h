#pragma once

#include "engine/functions/native_function.h"

// The acquisition module's script functions. Statuses are the driver's (0 success, negative error)
// or -1 for a task handle that names no open task; NIDAQmxGetError gives the text of the last
// failure.
namespace movalt::quellan {

int NIDAQmxInit(XUserFunction* node);
int NIDAQmxGetError(XUserFunction* node);
int NIDAQmxGetDeviceNames(XUserFunction* node);
int NIDAQmxGetAIChannelNames(XUserFunction* node);
int NIDAQmxOpen(XUserFunction* node);
int NIDAQmxConfigAIVoltageChan(XUserFunction* node);
int NIDAQmxCfgSampClkTiming(XUserFunction* node);
int NIDAQmxStartTask(XUserFunction* node);
int NIDAQmxReadAnalog64F(XUserFunction* node);
int NIDAQmxGetMinMaxAI(XUserFunction* node);
int NIDAQmxStopTask(XUserFunction* node);
int NIDAQmxClearTask(XUserFunction* node);
int NIDAQmxClose(XUserFunction* node);
int NIDAQmxCloseAll(XUserFunction* node);
int NIDAQmxCfgContClkTiming(XUserFunction* node);
int NIDAQmxSetSampleCallback(XUserFunction* node);
int NIDAQmxSetDoneCallback(XUserFunction* node);
int NIDAQmxSetErrorCallback(XUserFunction* node);
int NIDAQmxGetContAnalog64F(XUserFunction* node);

}  // namespace movalt::quellan
