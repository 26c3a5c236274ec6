#pragma once

#include <cstdint>

class C3DParam;
class TBMatrice;
class TDataFile;

// The engine's one current trial and the flat functions that the built-ins and the extension modules
// call on it. Every function tolerates the absence of a current trial: it then does nothing and
// answers 0, 0.0, false, -1, null or an empty text. Indices are counted from 0 unless a comment says
// otherwise; a negative index is outside everything. Texts copied out fit the buffer sizes below and
// are cut to them.

namespace movalt::data_file {
// Room of the buffers that receive a marker, channel, event or other name (terminator included).
inline constexpr int32_t nameBufferSize = 80;
// Room of the buffer that receives the marker-link text.
inline constexpr int32_t linkBufferSize = 2560;
// Room of the buffer that receives the trial's file name.
inline constexpr int32_t fileNameBufferSize = 261;

// The current trial, or null.
TDataFile* currentTrial();
}  // namespace movalt::data_file

// Trial life. The engine owns the trials it creates or opens and those that AssignData hands it.
// A new empty trial (dimension raised to 3); false, leaving no current trial, when no trial of those
// sizes and rate can be made.
bool CreateData(int32_t markers, int32_t frames, double rate, int32_t channels, int32_t samplesPerFrame,
                int32_t dimension);
// Reads a trial of any known format; kept only when it has markers and frames, else no current trial.
bool OpenData(const char* path);
// The trial becomes current. The previous one is destroyed when the engine made it (CreateData,
// OpenData) and it is not the same trial.
TDataFile* AssignData(TDataFile* trial);
void CloseData();
bool SaveFile();
// type 0 TRT, 2 MATLAB level 4, 3 C3D, any other text; the trial keeps its own path and type.
bool SaveCopyAs(const char* path, int32_t type);
bool WriteDfn(const char* path);
void SetDFParams(int32_t dimension, float rate);
extern "C" void _GetDataFileName(char* dst);
void CutDataBorder(int32_t first, int32_t last);
// The body-model, joint and inertia file names of the trial all become name.
void SetModelTotal(const char* name);

// Frames, sizes and rates.
int32_t GetNbFrames();
int32_t GetNbMarkers();
int32_t GetNbCols();
int32_t GetDimension();
double GetRate();
int32_t GetANbLigs();
int32_t GetANbCols();
double GetARate();
int32_t GetDataFirstFrame();
int32_t GetDataLastFrame();
// Stored when 0 <= f < last frame; gives f.
int32_t SetDataFirstFrame(int32_t f);
// Stored when f >= 0 and first frame < f < number of frames; gives the last frame afterwards.
int32_t SetDataLastFrame(int32_t f);

// Point values (row = frame, col = point column) and analog values (row = sample, col = channel).
// Reads outside the matrix give 0.0, writes outside it do nothing.
double GetData(int32_t row, int32_t col);
double GetAData(int32_t row, int32_t col);
void PutData(float value, int32_t row, int32_t col);
void PutAData(float value, int32_t row, int32_t col);
// Rows 0 .. min(n, rows) - 1 of column col into values; false for no such column.
bool GetDataCol(double* values, int32_t col, int32_t n);
bool GetADataCol(double* values, int32_t col, int32_t n);
// values 0 .. n - 1 into rows 0 .. n - 1 of column col; false, writing nothing, when n exceeds the
// rows or there is no such column.
bool PutDataCol(const double* values, int32_t col, int32_t n);
bool PutADataCol(const double* values, int32_t col, int32_t n);
bool GetCurrentDataCol(double* values, int32_t n);
bool PutCurrentDataCol(const double* values, int32_t n);
// The analog data become a copy of m; the caller keeps m.
bool AddAnalogData(const TBMatrice* m);
bool AddAnalogDataFile(const char* path);
void DeleteAnalogData();

// Marker and channel names.
bool GetMarker(char* dst, int32_t m);
int32_t GetMarkerNum(const char* name);
bool NewMarker(const char* label, const char* unit, const char* description);
// Sets the label and, when given and not empty, the unit and description; false for no such marker.
bool RenameMarker(int32_t m, const char* label, const char* unit, const char* description);
bool DeleteMarkerNum(int32_t m);
// channel counted from 1.
bool GetChannelName(char* dst, int32_t channel);
bool RenameAnalogChannel(int32_t channel, const char* label, const char* unit, const char* description);

// The six lists of other names. Add: (name, unit, description). Get: true when entry i exists, its
// text then in dst; false for no such entry (dst emptied) or no list (dst untouched).
void AddScalarName(const char* name, const char* unit, const char* description);
void AddAngleName(const char* name, const char* unit, const char* description);
void AddForceName(const char* name, const char* unit, const char* description);
void AddMomentName(const char* name, const char* unit, const char* description);
void AddPowerName(const char* name, const char* unit, const char* description);
void AddReactionName(const char* name, const char* unit, const char* description);
bool GetScalarName(char* dst, int32_t i);
bool GetAngleName(char* dst, int32_t i);
bool GetForceName(char* dst, int32_t i);
bool GetMomentName(char* dst, int32_t i);
bool GetPowerName(char* dst, int32_t i);
bool GetReactionName(char* dst, int32_t i);
int32_t GetNbScalars();
int32_t GetNbAngles();
int32_t GetNbForces();
int32_t GetNbMoments();
int32_t GetNbPowers();
int32_t GetNbReactions();
int32_t GetNbOthers();

// Events, kept in their order of insertion.
bool SetEventPos(int32_t frame, const char* name);
int32_t GetEventNb();
bool GetEventName(int32_t i, char* dst);
bool GetEventNameFromFrame(int32_t frame, char* dst);
// Frame of the first event of that name (any case), -1 when none.
int32_t GetEventPos(const char* name);
// Frame of event i of the list, -1 when none.
int32_t GetEventPos(int32_t i);
bool DeleteEvent(int32_t frame);

// Force plates: channels hold 8 numbers for type 3, else 6; corners 12 values, origin 3.
bool AddForcePlateInfo(int32_t type, const int32_t* channels, const double* corners, const double* origin);
bool SetForcePlateInfo(int32_t plate, int32_t type, const int32_t* channels, const double* corners,
                       const double* origin);
bool GetForcePlateInfo(int32_t plate, int32_t& type, int32_t* channels, double* corners, double* origin);
int32_t GetNbForcePlates();
// A new matrix of 8 columns (Fx, Fy, Fz, Mx, My, Mz, COPx, COPy), one row per analog sample, or with
// atFrameRate one per frame taking every k-th sample (k = analog rate / frame rate, truncated, 1 when
// the frame rate is 0); the caller owns it. Null for no such plate.
TBMatrice* GetForcePlateDynamics(int32_t plate, bool atFrameRate);

// The parameter of that name in the group of that name, both compared without regard to case, as
// the C3D file of the trial held it; null without a trial, group or parameter.
const C3DParam* FindC3DParam(const char* group, const char* parameter);

// Marker links: "1-2-3,4-5".
void GetStructure(char* dst);
void SetStructure(const char* text);

// The model of the body is not part of this system: each of these shows the stub notice (silent
// unless switched on) and gives 0 without writing anything.
int32_t GetCGData(double* values, int32_t segment, int32_t first, int32_t n);
int32_t SetCGData(double* values, int32_t segment, int32_t first, int32_t n);
int32_t GetCGForce(double* values, int32_t segment, int32_t first, int32_t n);
int32_t GetCGMoment(double* values, int32_t segment, int32_t first, int32_t n);
int32_t GetJointForce(double* values, int32_t joint, int32_t first, int32_t n);
int32_t GetJointMoment(double* values, int32_t joint, int32_t first, int32_t n);
int32_t GetCGWeight(int32_t segment, double& weight);
int32_t GetCGMass(int32_t segment, double& mass);
int32_t GetInertia(int32_t segment, double* inertia);
int32_t RotateCGData(int32_t segment, double x, double y, double z, bool degrees);
int32_t TranslateCGData(int32_t segment, double* offset);
int32_t GetSegmentName(int32_t segment, char* dst);
int32_t GetJointName(int32_t joint, char* dst);
int32_t GetModelNbSeg();
int32_t GetModelNbJoints();
// Both elements of pair become -1.
void GetModelJointSeg(int32_t joint, int32_t* pair);
int32_t GetDataCursorPos();
void SetDataCursorPos(int32_t frame);
