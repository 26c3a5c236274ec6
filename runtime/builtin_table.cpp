#include "runtime/builtin_table.h"

#include <array>

#include "engine/functions/value_size.h"
#include "runtime/builtins/automation.h"
#include "runtime/builtins/data_file.h"
#include "runtime/builtins/data_file_2.h"
#include "runtime/builtins/files.h"
#include "runtime/builtins/math.h"
#include "runtime/builtins/output_message.h"
#include "runtime/builtins/program_system.h"
#include "runtime/builtins/type_array_string.h"

namespace movalt::runtime {

namespace {

namespace b = builtins;
constexpr bool F = false;  // a function, which gives a value
constexpr bool P = true;   // a procedure

// The order is part of the interface: listings of the registered names follow it, and where a
// name appears twice (CharPos) the first entry is the one scripts reach.
constexpr std::array<BuiltinRegistration, 252> registrations{{
    // Types, arrays and structures
    {"Array", b::Array, 1, F, b::ArrayDirect, movalt::functions::DirectInput::Argument, nullptr, b::ArrayRefill},
    {"FVector", b::FVector, 3, F, b::FVectorDirect},
    {"IVector", b::IVector, 3, F},
    {"SizeOf", b::SizeOf, 1, F, b::SizeOfDirect, movalt::functions::valueSizeNumber},
    {"TypeOf", b::TypeOf, 1, F, b::TypeOfDirect, movalt::functions::DirectInput::Class},
    {"STRUCTURE", b::STRUCTURE, 1, F},
    {"ADel", b::ADel, 2, F},
    {"AAdd", b::AAdd, 2, P},
    {"VAdd", b::VAdd, 2, F},
    {"DEFINED", b::DEFINED, 1, F},
    // Arguments and environment
    {"ARGV", b::ARGV, 1, F},
    {"GETENV", b::GETENV, 1, F},
    {"Empty", b::Empty, 1, F},
    // Program and system
    {"Quit", b::Quit, 1, P},
    {"Stop", b::Stop, 1, P},
    {"Pause", b::Pause, 1, P},
    {"CheckOn", b::CheckOn, 1, P},
    {"ARGC", b::ARGC, 0, F},
    {"Date", b::Date, 1, F},
    {"GetDateTime", b::GetDateTime, 0, F},
    {"SYSTEM", b::SYSTEM, 1, F},
    {"EXEC", b::EXEC, 3, F},
    {"Wait", b::Wait, 1, P},
    {"Beep", b::Beep, 2, P},
    {"MessageBeep", b::MessageBeep, 1, P},
    // Output window
    {"ClearOutput", b::ClearOutput, 0, P},
    {"CloseOutput", b::CloseOutput, 0, P},
    {"NewOutput", b::NewOutput, 1, P},
    {"CreateOutput", b::CreateOutput, 1, P},
    {"CopyOutput", b::CopyOutput, 0, P},
    {"SaveOutput", b::SaveOutput, 1, P},
    {"OutputExists", b::OutputExists, 0, F},
    // Messages, gauge and mouse
    {"Message", b::Message, 1, P},
    {"MessageYesNo", b::MessageYesNo, 2, F},
    {"MessageBox", b::MessageBox, 3, F},
    {"GetMessage", b::GetMessage, 2, F},
    {"CreateGauge", b::CreateGauge, 2, F},
    {"UpdateGauge", b::UpdateGauge, 2, F},
    {"DeleteGauge", b::DeleteGauge, 0, P},
    {"SetMousePosition", b::SetMousePosition, 2, F},
    {"GetMousePosition", b::GetMousePosition, 0, F},
    {"ShowMouse", b::ShowMouse, 1, F},
    {"GetTickCount", b::GetTickCount, 0, F},
    {"SetCursor", b::SetCursor, 1, P},
    // The host's main window
    {"MinimizeWindow", b::MinimizeWindow, 0, P},
    {"MaximizeWindow", b::MaximizeWindow, 0, P},
    {"RestoreWindow", b::RestoreWindow, 0, P},
    {"HideWindow", b::HideWindow, 0, P},
    {"ShowWindow", b::ShowWindow, 0, P},
    {"SendCommand", b::SendCommand, 3, P},
    // Mathematics
    {"Abs", b::Abs, 1, F, b::AbsDirect, b::AbsReal},
    {"Acos", b::Acos, 1, F, b::AcosDirect, b::AcosReal},
    {"Asin", b::Asin, 1, F, b::AsinDirect, b::AsinReal},
    {"Atan", b::Atan, 1, F, b::AtanDirect, b::AtanReal},
    {"Atan2", b::Atan2, 2, F, b::Atan2Direct},
    {"cos", b::cos, 1, F, b::cosDirect, b::cosReal},
    {"Cosh", b::Cosh, 1, F, b::CoshDirect, b::CoshReal},
    {"Ceil", b::Ceil, 1, F, b::CeilDirect, b::CeilReal},
    {"Exp", b::Exp, 1, F, b::ExpDirect, b::ExpReal},
    {"Round", b::Round, 1, F, b::RoundDirect, b::RoundReal},
    {"Floor", b::Floor, 1, F, b::FloorDirect, b::FloorReal},
    {"Fmod", b::Fmod, 2, F},
    {"Mod", b::Mod, 2, F},
    {"Log", b::Log, 1, F, b::LogDirect, b::LogReal},
    {"Log10", b::Log10, 1, F, b::Log10Direct, b::Log10Real},
    {"Pow", b::Pow, 2, F},
    {"Sin", b::Sin, 1, F, b::SinDirect, b::SinReal},
    {"Sinh", b::Sinh, 1, F, b::SinhDirect, b::SinhReal},
    {"Sqrt", b::Sqrt, 1, F, b::SqrtDirect, b::SqrtReal},
    {"Tan", b::Tan, 1, F, b::TanDirect, b::TanReal},
    {"Tanh", b::Tanh, 1, F, b::TanhDirect, b::TanhReal},
    {"Float", b::Float, 1, F},
    {"Integer", b::Integer, 1, F, b::IntegerDirect},
    // Strings (CharPos twice: the second entry changes nothing)
    {"CharPos", b::CharPos, 2, F, b::CharPosDirect},
    {"Str", b::Str, 1, F, b::StrDirect, movalt::functions::DirectInput::Argument, b::StrText},
    {"Left", b::Left, 1, F},
    {"Right", b::Right, 1, F},
    {"SubString", b::SubString, 3, F, b::SubStringDirect, b::SubStringText},
    {"CharPos", b::CharPos, 2, F},
    {"AToL", b::AToL, 1, F, b::AToLDirect},
    {"AToF", b::AToF, 1, F, b::AToFDirect},
    {"Chr", b::Chr, 1, F},
    {"StrUpr", b::StrUpr, 1, F},
    {"StrLwr", b::StrLwr, 1, F},
    {"AsciiToByte", b::AsciiToByte, 1, F},
    {"ByteToAscii", b::ByteToAscii, 1, F},
    // File names, folders and choosers
    {"GetDataFileName", b::GetDataFileName, 0, F},
    {"GetCurrentDirectory", b::GetCurrentDirectory, 0, F},
    {"GetProgDirectory", b::GetProgDirectory, 0, F},
    {"GetSourceDirectory", b::GetSourceDirectory, 0, F},
    {"GetWindowsDirectory", b::GetWindowsDirectory, 0, F},
    {"GetTempDirectory", b::GetTempDirectory, 0, F},
    {"SetCurrentDirectory", b::SetCurrentDirectory, 1, P},
    {"GetFileName", b::GetFileName, 1, F},
    {"GetDirectory", b::GetDirectory, 1, F},
    {"GetDirectoryList", b::GetDirectoryList, 2, F},
    {"GetNewFileName", b::GetNewFileName, 1, F},
    {"GetFileList", b::GetFileList, 1, F},
    {"SelectFileList", b::SelectFileList, 2, F},
    // Trials
    {"OpenFile", b::OpenFile, 1, F},
    {"CreateData", b::CreateData, 6, F},
    {"FileExists", b::FileExists, 1, F},
    {"CloseData", b::CloseData, 0, P},
    {"SaveCopyAs", b::SaveCopyAs, 2, F},
    {"Save", b::Save, 0, F},
    {"SetDefaultParams", b::SetDefaultParams, 2, P},
    {"GetNbCol", b::GetNbCol, 0, F},
    {"GetNbFrames", b::GetNbFrames, 0, F},
    {"GetNbLig", b::GetNbFrames, 0, F},
    {"GetNbMarkers", b::GetNbMarkers, 0, F},
    {"GetNbMarker", b::GetNbMarkers, 0, F},
    {"GetAnalogChannels", b::GetAnalogChannels, 0, F},
    {"GetAnalogNbCol", b::GetAnalogChannels, 0, F},
    {"GetAnalogFrames", b::GetAnalogFrames, 0, F},
    {"GetAnalogNbLig", b::GetAnalogFrames, 0, F},
    {"GetDimension", b::GetDimension, 0, F},
    {"GetRate", b::GetRate, 0, F},
    {"GetAnalogRate", b::GetAnalogRate, 0, F},
    {"GetData", b::GetData, 2, F},
    {"PutData", b::PutData, 3, P},
    {"GetDataBuffer", b::GetDataBuffer, 1, F},
    {"PutDataBuffer", b::PutDataBuffer, 2, P},
    {"GetCurrentDataBuffer", b::GetCurrentDataBuffer, 0, F},
    {"PutCurrentDataBuffer", b::PutCurrentDataBuffer, 1, P},
    {"GetAnalogData", b::GetAnalogData, 2, F},
    {"PutAnalogData", b::PutAnalogData, 3, P},
    {"GetAnalogDataBuffer", b::GetAnalogDataBuffer, 1, F},
    {"PutAnalogDataBuffer", b::PutAnalogDataBuffer, 2, P},
    {"CutBorder", b::CutBorder, 2, P},
    {"GetFirstFrame", b::GetFirstFrame, 0, F},
    {"GetLastFrame", b::GetLastFrame, 0, F},
    {"SetFirstFrame", b::SetFirstFrame, 1, P},
    {"SetLastFrame", b::SetLastFrame, 1, P},
    {"AddForcePlate", b::AddForcePlate, 4, F},
    {"GetForcePlateInfo", b::GetForcePlateInfo, 5, F},
    {"SetForcePlateInfo", b::SetForcePlateInfo, 5, F},
    {"GetNbForcePlates", b::GetNbForcePlates, 0, F},
    {"GetForcePlateData", b::GetForcePlateData, 2, F},
    {"GetMarkerName", b::GetMarkerName, 1, F},
    {"GetMarkerNameS", b::GetMarkerNameS, 0, F},
    {"GetMarkerNum", b::GetMarkerNum, 1, F},
    {"RenameMarker", b::RenameMarker, 2, F},
    {"RenameMarkerEx", b::RenameMarkerEx, 4, F},
    {"NewMarker", b::NewMarker, 1, F},
    {"NewMarkerEx", b::NewMarkerEx, 3, F},
    {"DeleteMarker", b::DeleteMarker, 1, F},
    {"SetEventPosition", b::SetEventPosition, 2, F},
    {"GetEventPosition", b::GetEventPosition, 1, F},
    {"GetEventPositions", b::GetEventPositions, 0, F},
    {"GetEventNumber", b::GetEventNumber, 0, F},
    {"GetEventNames", b::GetEventNames, 0, F},
    {"GetEventNameFromFrame", b::GetEventNameFromFrame, 1, F},
    {"GetEventName", b::GetEventName, 1, F},
    {"DeleteEvent", b::DeleteEvent, 1, F},
    {"GetC3DParam", b::GetC3DParam, 2, F},
    {"SetFullModelName", b::SetFullModelName, 1, P},
    {"TranslateModel", b::TranslateModel, 4, P},
    {"RotateModel", b::RotateModel, 4, P},
    {"GetCGWeight", b::GetCGWeight, 1, F},
    {"GetCGMass", b::GetCGMass, 1, F},
    {"GetCGInertia", b::GetCGInertia, 1, F},
    {"GetCGData", b::GetCGData, 2, F},
    {"SetCGData", b::SetCGData, 3, F},
    {"GetCGForce", b::GetCGForce, 2, F},
    {"GetCGTorque", b::GetCGTorque, 2, F},
    {"GetJointForce", b::GetJointForce, 2, F},
    {"GetJointTorque", b::GetJointTorque, 2, F},
    {"GetNbSegments", b::GetNbSegments, 0, F},
    {"GetNbJoints", b::GetNbJoints, 0, F},
    {"GetSegmentName", b::GetSegmentName, 1, F},
    {"GetJointName", b::GetJointName, 1, F},
    {"GetJointSegment", b::GetJointSegment, 1, F},
    {"GetStructure", b::GetStructure, 0, F},
    {"SetStructure", b::SetStructure, 1, P},
    {"GetCursorPos", b::GetCursorPos, 0, F},
    {"SetCursorPos", b::SetCursorPos, 1, P},
    {"GotoFrame", b::SetCursorPos, 1, P},
    {"WriteDfn", b::WriteDfn, 1, P},
    {"ToClipboard", b::ToClipboard, 1, F},
    {"DeleteAnalogData", b::DeleteAnalogData, 1, P},
    {"AddAnalogDataFile", b::AddAnalogDataFile, 1, F},
    {"SetAnalogData", b::SetAnalogData, 1, F},
    {"GetAnalogName", b::GetAnalogName, 1, F},
    {"RenameAnalogChannel", b::RenameAnalogChannel, 2, F},
    {"RenameAnalogChannelEx", b::RenameAnalogChannelEx, 4, F},
    {"AddC3DScalar", b::AddC3DScalar, 1, P},
    {"AddC3DScalarEx", b::AddC3DScalarEx, 3, P},
    {"AddC3DAngle", b::AddC3DAngle, 1, P},
    {"AddC3DAngleEx", b::AddC3DAngleEx, 3, P},
    {"AddC3DPower", b::AddC3DPower, 1, P},
    {"AddC3DPowerEx", b::AddC3DPowerEx, 3, P},
    {"AddC3DForce", b::AddC3DForce, 1, P},
    {"AddC3DForceEx", b::AddC3DForceEx, 3, P},
    {"AddC3DMoment", b::AddC3DMoment, 1, P},
    {"AddC3DMomentEx", b::AddC3DMomentEx, 3, P},
    {"AddC3DReaction", b::AddC3DReaction, 1, P},
    {"AddC3DReactionEx", b::AddC3DReactionEx, 3, P},
    {"GetScalarNames", b::GetScalarNames, 0, F},
    {"GetAngleNames", b::GetAngleNames, 0, F},
    {"GetPowerNames", b::GetPowerNames, 0, F},
    {"GetForceNames", b::GetForceNames, 0, F},
    {"GetMomentNames", b::GetMomentNames, 0, F},
    {"GetReactionNames", b::GetReactionNames, 0, F},
    // Version
    {"CREDITS", b::CREDITS, 0, P},
    {"GETVERSION", b::GETVERSION, 0, F},
    {"GETHOST", b::GETHOST, 0, F},
    // Automation
    {"OleCreateObject", b::OleCreateObject, 2, F},
    {"OleSetBoolProp", b::OleSetBoolProp, 3, P},
    {"OleSetLongProp", b::OleSetLongProp, 3, P},
    {"OleSetDoubleProp", b::OleSetDoubleProp, 3, P},
    {"OleSetStringProp", b::OleSetStringProp, 3, P},
    {"OleSetPropArg", b::OleSetPropArg, 4, P},
    {"OleGetBoolProp", b::OleGetBoolProp, 2, F},
    {"OleGetLongProp", b::OleGetLongProp, 2, F},
    {"OleGetDoubleProp", b::OleGetDoubleProp, 2, F},
    {"OleGetStringProp", b::OleGetStringProp, 2, F},
    {"OleGetObjectProp", b::OleGetObjectProp, 2, F},
    {"OleGetBoolPropArg", b::OleGetBoolPropArg, 4, F},
    {"OleGetLongPropArg", b::OleGetLongPropArg, 4, F},
    {"OleGetDoublePropArg", b::OleGetDoublePropArg, 4, F},
    {"OleGetStringPropArg", b::OleGetStringPropArg, 4, F},
    {"OleGetObjectPropArg", b::OleGetObjectPropArg, 4, F},
    {"OleMethodVoid", b::OleMethodVoid, 4, P},
    {"OleMethodBool", b::OleMethodBool, 4, F},
    {"OleMethodLong", b::OleMethodLong, 4, F},
    {"OleMethodDouble", b::OleMethodDouble, 4, F},
    {"OleMethodString", b::OleMethodString, 4, F},
    {"OleMethodAutoVal", b::OleMethodAutoVal, 4, F},
    {"OleMethodObject", b::OleMethodObject, 4, F},
    {"OleCall", b::OleCall, 4, P},
    {"OleGetFunctionList", b::OleGetFunctionList, 1, F},
    // File input and output
    {"fDelete", b::fDelete, 1, F},
    {"fCopy", b::fCopy, 2, F},
    {"fMove", b::fMove, 2, F},
    {"fRename", b::fMove, 2, F},
    {"fOpen", b::fOpen, 2, F},
    {"fClose", b::fClose, 1, P},
    {"fWrite", b::fWrite, 3, F},
    {"fRead", b::fRead, 3, F},
    {"EOF", b::Eof, 1, F},
    {"fTell", b::fTell, 1, F},
    {"fSize", b::fSize, 1, F},
    {"fSeek", b::fSeek, 3, F},
    // Script call-back and workspace
    {"CallBack", b::CallBack, 1, P},
    {"ToWorkspace", b::ToWorkspace, 1, P},
    {"ClearWorkspace", b::ClearWorkspace, 0, P},
    // Extension libraries
    {"InstallLibrary", b::InstallLibrary, 1, F},
    {"LoadLibrary", b::LoadLibrary, 1, F},
    {"GetLibraryFunctions", b::GetLibraryFunctions, 1, F},
    {"GetLibraryName", b::GetLibraryName, 1, F},
    {"GetLibraryDescription", b::GetLibraryDescription, 1, F},
    {"CloseLibrary", b::CloseLibrary, 1, F},
}};

}  // namespace

std::span<const BuiltinRegistration> builtinRegistrations()
{
    return registrations;
}

}  // namespace movalt::runtime

void RegisterBuiltins()
{
    for (const auto& entry : movalt::runtime::builtinRegistrations()) {
        if (!entry.callback) continue;
        if (entry.procedure)
            _RegProc(entry.name, entry.callback, entry.argumentCount);
        else
            _RegFunc(entry.name, entry.callback, entry.argumentCount, 0);
        if (entry.direct)
            movalt::functions::giveDirectForm(entry.name, entry.callback, entry.direct, entry.directInput, entry.textForm,
                                              entry.realForm);
        if (entry.numberForm) movalt::functions::giveNumberForm(entry.name, entry.callback, entry.numberForm);
        if (entry.directOfSeveral)
            movalt::functions::giveDirectForm(entry.name, entry.callback, entry.directOfSeveral, entry.textForm);
        if (entry.refillForm) movalt::functions::giveRefillForm(entry.name, entry.callback, entry.refillForm);
    }
}
