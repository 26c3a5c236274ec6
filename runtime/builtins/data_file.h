#pragma once

class XUserFunction;

// The data-file built-ins I: opening, creating, saving and closing the engine's current trial, its
// sizes and rates, its point and analog values one by one and as column vectors, its frame range and
// its force plates. Frames, samples, columns, channels and plates are counted from 0.
namespace movalt::runtime::builtins {

// Trial files.
int OpenFile(XUserFunction* node);
int CreateData(XUserFunction* node);
int CloseData(XUserFunction* node);
int SaveCopyAs(XUserFunction* node);
int Save(XUserFunction* node);
int WriteDfn(XUserFunction* node);
int SetDefaultParams(XUserFunction* node);

// Sizes and rates (GetNbLig, GetNbMarker, GetAnalogNbCol and GetAnalogNbLig share the callbacks of
// GetNbFrames, GetNbMarkers, GetAnalogChannels and GetAnalogFrames).
int GetNbCol(XUserFunction* node);
int GetNbFrames(XUserFunction* node);
int GetNbMarkers(XUserFunction* node);
int GetAnalogChannels(XUserFunction* node);
int GetAnalogFrames(XUserFunction* node);
int GetDimension(XUserFunction* node);
int GetRate(XUserFunction* node);
int GetAnalogRate(XUserFunction* node);

// Single values.
int GetData(XUserFunction* node);
int PutData(XUserFunction* node);
int GetAnalogData(XUserFunction* node);
int PutAnalogData(XUserFunction* node);

// Columns as FVectors.
int GetDataBuffer(XUserFunction* node);
int PutDataBuffer(XUserFunction* node);
int GetCurrentDataBuffer(XUserFunction* node);
int PutCurrentDataBuffer(XUserFunction* node);
int GetAnalogDataBuffer(XUserFunction* node);
int PutAnalogDataBuffer(XUserFunction* node);

// Frame range.
int CutBorder(XUserFunction* node);
int GetFirstFrame(XUserFunction* node);
int GetLastFrame(XUserFunction* node);
int SetFirstFrame(XUserFunction* node);
int SetLastFrame(XUserFunction* node);

// Force plates.
int AddForcePlate(XUserFunction* node);
int GetForcePlateInfo(XUserFunction* node);
int SetForcePlateInfo(XUserFunction* node);
int GetNbForcePlates(XUserFunction* node);
int GetForcePlateData(XUserFunction* node);

}  // namespace movalt::runtime::builtins
