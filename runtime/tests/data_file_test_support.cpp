#include "runtime/tests/data_file_test_support.h"

#include "engine/functions/native_function.h"
#include "engine/run_time_errors.h"
#include "runtime/builtins/data_file.h"
#include "runtime/builtins/data_file_2.h"

namespace builtins = movalt::runtime::builtins;

void registerDataFileBuiltins()
{
    static const bool registered = [] {
        const auto function = [](const char* name, XUserFunction::Callback callback, int count) {
            _RegFunc(name, callback, count, 0);
        };
        function("OpenFile", builtins::OpenFile, 1);
        function("CreateData", builtins::CreateData, 6);
        _RegProc("CloseData", builtins::CloseData, 0);
        function("SaveCopyAs", builtins::SaveCopyAs, 2);
        function("Save", builtins::Save, 0);
        _RegProc("SetDefaultParams", builtins::SetDefaultParams, 2);
        function("GetNbCol", builtins::GetNbCol, 0);
        function("GetNbFrames", builtins::GetNbFrames, 0);
        function("GetNbLig", builtins::GetNbFrames, 0);
        function("GetNbMarkers", builtins::GetNbMarkers, 0);
        function("GetNbMarker", builtins::GetNbMarkers, 0);
        function("GetAnalogChannels", builtins::GetAnalogChannels, 0);
        function("GetAnalogNbCol", builtins::GetAnalogChannels, 0);
        function("GetAnalogFrames", builtins::GetAnalogFrames, 0);
        function("GetAnalogNbLig", builtins::GetAnalogFrames, 0);
        function("GetDimension", builtins::GetDimension, 0);
        function("GetRate", builtins::GetRate, 0);
        function("GetAnalogRate", builtins::GetAnalogRate, 0);
        function("GetData", builtins::GetData, 2);
        _RegProc("PutData", builtins::PutData, 3);
        function("GetDataBuffer", builtins::GetDataBuffer, 1);
        _RegProc("PutDataBuffer", builtins::PutDataBuffer, 2);
        function("GetCurrentDataBuffer", builtins::GetCurrentDataBuffer, 0);
        _RegProc("PutCurrentDataBuffer", builtins::PutCurrentDataBuffer, 1);
        function("GetAnalogData", builtins::GetAnalogData, 2);
        _RegProc("PutAnalogData", builtins::PutAnalogData, 3);
        function("GetAnalogDataBuffer", builtins::GetAnalogDataBuffer, 1);
        _RegProc("PutAnalogDataBuffer", builtins::PutAnalogDataBuffer, 2);
        _RegProc("CutBorder", builtins::CutBorder, 2);
        function("GetFirstFrame", builtins::GetFirstFrame, 0);
        function("GetLastFrame", builtins::GetLastFrame, 0);
        _RegProc("SetFirstFrame", builtins::SetFirstFrame, 1);
        _RegProc("SetLastFrame", builtins::SetLastFrame, 1);
        function("AddForcePlate", builtins::AddForcePlate, 4);
        function("GetForcePlateInfo", builtins::GetForcePlateInfo, 5);
        function("SetForcePlateInfo", builtins::SetForcePlateInfo, 5);
        function("GetNbForcePlates", builtins::GetNbForcePlates, 0);
        function("GetForcePlateData", builtins::GetForcePlateData, 2);
        function("GetMarkerName", builtins::GetMarkerName, 1);
        function("GetMarkerNameS", builtins::GetMarkerNameS, 0);
        function("GetMarkerNum", builtins::GetMarkerNum, 1);
        function("RenameMarker", builtins::RenameMarker, 2);
        function("RenameMarkerEx", builtins::RenameMarkerEx, 4);
        function("NewMarker", builtins::NewMarker, 1);
        function("NewMarkerEx", builtins::NewMarkerEx, 3);
        function("DeleteMarker", builtins::DeleteMarker, 1);
        function("SetEventPosition", builtins::SetEventPosition, 2);
        function("GetEventPosition", builtins::GetEventPosition, 1);
        function("GetEventPositions", builtins::GetEventPositions, 0);
        function("GetEventNumber", builtins::GetEventNumber, 0);
        function("GetEventNames", builtins::GetEventNames, 0);
        function("GetEventNameFromFrame", builtins::GetEventNameFromFrame, 1);
        function("GetEventName", builtins::GetEventName, 1);
        function("DeleteEvent", builtins::DeleteEvent, 1);
        function("GetC3DParam", builtins::GetC3DParam, 2);
        _RegProc("SetFullModelName", builtins::SetFullModelName, 1);
        _RegProc("TranslateModel", builtins::TranslateModel, 4);
        _RegProc("RotateModel", builtins::RotateModel, 4);
        function("GetCGWeight", builtins::GetCGWeight, 1);
        function("GetCGMass", builtins::GetCGMass, 1);
        function("GetCGInertia", builtins::GetCGInertia, 1);
        function("GetCGData", builtins::GetCGData, 2);
        function("SetCGData", builtins::SetCGData, 3);
        function("GetCGForce", builtins::GetCGForce, 2);
        function("GetCGTorque", builtins::GetCGTorque, 2);
        function("GetJointForce", builtins::GetJointForce, 2);
        function("GetJointTorque", builtins::GetJointTorque, 2);
        function("GetNbSegments", builtins::GetNbSegments, 0);
        function("GetNbJoints", builtins::GetNbJoints, 0);
        function("GetSegmentName", builtins::GetSegmentName, 1);
        function("GetJointName", builtins::GetJointName, 1);
        function("GetJointSegment", builtins::GetJointSegment, 1);
        function("GetStructure", builtins::GetStructure, 0);
        _RegProc("SetStructure", builtins::SetStructure, 1);
        function("GetCursorPos", builtins::GetCursorPos, 0);
        _RegProc("SetCursorPos", builtins::SetCursorPos, 1);
        _RegProc("GotoFrame", builtins::SetCursorPos, 1);
        _RegProc("WriteDfn", builtins::WriteDfn, 1);
        _RegProc("DeleteAnalogData", builtins::DeleteAnalogData, 1);
        function("AddAnalogDataFile", builtins::AddAnalogDataFile, 1);
        function("SetAnalogData", builtins::SetAnalogData, 1);
        function("GetAnalogName", builtins::GetAnalogName, 1);
        function("RenameAnalogChannel", builtins::RenameAnalogChannel, 2);
        function("RenameAnalogChannelEx", builtins::RenameAnalogChannelEx, 4);
        _RegProc("AddC3DScalar", builtins::AddC3DScalar, 1);
        _RegProc("AddC3DScalarEx", builtins::AddC3DScalarEx, 3);
        _RegProc("AddC3DAngle", builtins::AddC3DAngle, 1);
        _RegProc("AddC3DAngleEx", builtins::AddC3DAngleEx, 3);
        _RegProc("AddC3DPower", builtins::AddC3DPower, 1);
        _RegProc("AddC3DPowerEx", builtins::AddC3DPowerEx, 3);
        _RegProc("AddC3DForce", builtins::AddC3DForce, 1);
        _RegProc("AddC3DForceEx", builtins::AddC3DForceEx, 3);
        _RegProc("AddC3DMoment", builtins::AddC3DMoment, 1);
        _RegProc("AddC3DMomentEx", builtins::AddC3DMomentEx, 3);
        _RegProc("AddC3DReaction", builtins::AddC3DReaction, 1);
        _RegProc("AddC3DReactionEx", builtins::AddC3DReactionEx, 3);
        function("GetScalarNames", builtins::GetScalarNames, 0);
        function("GetAngleNames", builtins::GetAngleNames, 0);
        function("GetPowerNames", builtins::GetPowerNames, 0);
        function("GetForceNames", builtins::GetForceNames, 0);
        function("GetMomentNames", builtins::GetMomentNames, 0);
        function("GetReactionNames", builtins::GetReactionNames, 0);
        return true;
    }();
    (void)registered;
}

ScopedCheckMode::ScopedCheckMode(bool on) : previous_(_GetDebug() != 0)
{
    _SetDebug(on ? 1 : 0);
}

ScopedCheckMode::~ScopedCheckMode()
{
    _SetDebug(previous_ ? 1 : 0);
}
