#pragma once

class XUserFunction;

// The data-file built-ins II: the names and side tables of the engine's current trial (marker and
// channel labels, analog data as a whole, events, the C3D lists of other names and the C3D
// parameters), the body model that this system does not have, the marker-link structure text and
// the display cursor. Marker and channel names are asked by numbers counted from 1; renaming and
// deleting, events by position, and the order of the name lists count from 0; the event functions
// that take a frame speak of frame numbers.
namespace movalt::runtime::builtins {

// Markers.
int GetMarkerName(XUserFunction* node);
int GetMarkerNameS(XUserFunction* node);
int GetMarkerNum(XUserFunction* node);
int RenameMarker(XUserFunction* node);
int RenameMarkerEx(XUserFunction* node);
int NewMarker(XUserFunction* node);
int NewMarkerEx(XUserFunction* node);
int DeleteMarker(XUserFunction* node);

// Analog channels and the analog data as a whole.
int GetAnalogName(XUserFunction* node);
int RenameAnalogChannel(XUserFunction* node);
int RenameAnalogChannelEx(XUserFunction* node);
int DeleteAnalogData(XUserFunction* node);
int AddAnalogDataFile(XUserFunction* node);
int SetAnalogData(XUserFunction* node);

// Events.
int SetEventPosition(XUserFunction* node);
int GetEventPosition(XUserFunction* node);
int GetEventPositions(XUserFunction* node);
int GetEventNumber(XUserFunction* node);
int GetEventNames(XUserFunction* node);
int GetEventNameFromFrame(XUserFunction* node);
int GetEventName(XUserFunction* node);
int DeleteEvent(XUserFunction* node);

// The six C3D lists of other names.
int AddC3DScalar(XUserFunction* node);
int AddC3DScalarEx(XUserFunction* node);
int AddC3DAngle(XUserFunction* node);
int AddC3DAngleEx(XUserFunction* node);
int AddC3DPower(XUserFunction* node);
int AddC3DPowerEx(XUserFunction* node);
int AddC3DForce(XUserFunction* node);
int AddC3DForceEx(XUserFunction* node);
int AddC3DMoment(XUserFunction* node);
int AddC3DMomentEx(XUserFunction* node);
int AddC3DReaction(XUserFunction* node);
int AddC3DReactionEx(XUserFunction* node);
int GetScalarNames(XUserFunction* node);
int GetAngleNames(XUserFunction* node);
int GetPowerNames(XUserFunction* node);
int GetForceNames(XUserFunction* node);
int GetMomentNames(XUserFunction* node);
int GetReactionNames(XUserFunction* node);

// C3D parameters as the trial's file held them.
int GetC3DParam(XUserFunction* node);

// The body model: registered so that scripts written for it run, and give empty results.
int SetFullModelName(XUserFunction* node);
int TranslateModel(XUserFunction* node);
int RotateModel(XUserFunction* node);
int GetCGWeight(XUserFunction* node);
int GetCGMass(XUserFunction* node);
int GetCGInertia(XUserFunction* node);
int GetCGData(XUserFunction* node);
int SetCGData(XUserFunction* node);
int GetCGForce(XUserFunction* node);
int GetCGTorque(XUserFunction* node);
int GetJointForce(XUserFunction* node);
int GetJointTorque(XUserFunction* node);
int GetNbSegments(XUserFunction* node);
int GetNbJoints(XUserFunction* node);
int GetSegmentName(XUserFunction* node);
int GetJointName(XUserFunction* node);
int GetJointSegment(XUserFunction* node);

// The marker-link structure text.
int GetStructure(XUserFunction* node);
int SetStructure(XUserFunction* node);

// The display cursor (GotoFrame shares the callback of SetCursorPos).
int GetCursorPos(XUserFunction* node);
int SetCursorPos(XUserFunction* node);

}  // namespace movalt::runtime::builtins
