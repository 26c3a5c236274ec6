// The body model that may accompany a trial (centres of gravity, segments, joints, their forces and
// moments). This system does not have it: the data API's model operations fail at once. The
// built-ins are registered all the same, check their arguments and give empty results, so that
// scripts written for the model run.
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "engine/run_time_errors.h"
#include "engine/values/cfvector.h"
#include "engine/values/civector.h"
#include "runtime/builtins/data_file/arguments.h"
#include "runtime/builtins/data_file_2.h"

namespace movalt::runtime::builtins {

using namespace data_file;

namespace {

using CurveReader = int32_t (*)(double* values, int32_t item, int32_t kind, int32_t n);

// One zero per frame; with frames the data API is asked, and its failure is reported as `report`
// does (shown always, or only in check mode).
int modelCurve(XUserFunction* node, CurveReader read, const char* message, void (*report)(const char*))
{
    if (checkArguments(node, {CType::NumberCode, CType::NumberCode})) return 1;
    auto& values = node->ResultAs<CFVector>(CType::FVectorCode);
    const int32_t frames = ::GetNbFrames();
    // Sized before the read, because the reader gets a bare pointer and the count and needs room
    // for that many values.
    values.reset(frames);
    // Without frames the script gets an empty vector, and neither the read nor the message
    // happens.
    if (frames == 0) return 0;
    // The reader's return value is not consulted: the model operations fail at once, so the
    // message follows each read. The built-in still returns 0, and the script keeps its vector.
    read(values.elements(), numberArgument(node, 0), numberArgument(node, 1), frames);
    report(message);
    return 0;
}

// This and reportInCheckMode give modelCurve two reporters of one signature. GetCGData passes this
// one; the force and torque curves pass the other.
void reportShown(const char* message)
{
    _RunTimeError(message);
}

void reportInCheckMode(const char* message)
{
    _ctRunTimeError(message);
}

// Segment or joint, then three values of any type. A first argument missing is told without the
// built-in's name, any other with it.
bool placementArguments(XUserFunction* node, int32_t& segment, double (&values)[3])
{
    // The count is tested before Arg(0) is asked for. checkArguments is not used here because it
    // would tell a missing later argument without the built-in's name.
    if (node->ArgCount() < 4 || !node->Arg(0)) {
        wrongCount(node);
        return false;
    }
    if (node->Arg(0)->TypeCode() != CType::NumberCode) {
        wrongArgument(node);
        return false;
    }
    // Arguments 1 to 3 land in values[0] to values[2], each by its numeric value. With (2, 0.5, 1,
    // 0) the segment is 2 and the values are 0.5, 1 and 0.
    for (int32_t i = 1; i < 4; ++i) {
        const CType* value = node->Arg(i);
        if (!value) {
            _RunTimeErrorFunction("Wrong number of argument", node->GetName());
            return false;
        }
        values[i - 1] = value->AsDouble();
    }
    // Set last, once every argument has been accepted; the cast in numberArgument relies on the
    // NumberCode test above. On a refusal segment keeps the caller's value, though some of values
    // may already be filled.
    segment = numberArgument(node, 0);
    return true;
}

}  // namespace

int SetFullModelName(XUserFunction* node)
{
    if (checkArguments(node, {CType::StringCode})) return 1;
    ::SetModelTotal(textArgument(node, 0).c_str());
    setNil(node);
    return 0;
}

// The offset goes to the data API as one array of three, while RotateModel passes its angles one
// by one; both take their arguments through placementArguments and give Nil.
int TranslateModel(XUserFunction* node)
{
    int32_t segment = 0;
    double offset[3] = {};
    if (!placementArguments(node, segment, offset)) return 1;
    ::TranslateCGData(segment, offset);
    setNil(node);
    return 0;
}

int RotateModel(XUserFunction* node)
{
    int32_t segment = 0;
    double angles[3] = {};
    if (!placementArguments(node, segment, angles)) return 1;
    ::RotateCGData(segment, angles[0], angles[1], angles[2], true);
    setNil(node);
    return 0;
}

int GetCGWeight(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    double weight = 0.0;
    ::GetCGWeight(numberArgument(node, 0), weight);
    // The result is the constant 0.0, whatever the call leaves in weight, and the message is only
    // for check mode. A script that adds up weights therefore goes on with zeros.
    setReal(node, 0.0);
    _ctRunTimeError("Error in calling GetCGWeight");
    return 0;
}

int GetCGMass(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    double mass = 0.0;
    ::GetCGMass(numberArgument(node, 0), mass);
    // Same course as GetCGWeight: a constant 0.0, a check-mode message and a return of 0.
    setReal(node, 0.0);
    _ctRunTimeError("Error in calling GetCGMass");
    return 0;
}

int GetCGInertia(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    auto& inertia = node->ResultAs<CFVector>(CType::FVectorCode);
    // The three places must exist before elements() is passed on, since the call receives no
    // length. They start as zeros, which is what the script reads when nothing is written.
    inertia.reset(3);
    ::GetInertia(numberArgument(node, 0), inertia.elements());
    _ctRunTimeError("Error in calling GetCGInertia");
    return 0;
}

int GetCGData(XUserFunction* node)
{
    return modelCurve(node, ::GetCGData, "Error in calling GetCGData", reportShown);
}

int SetCGData(XUserFunction* node)
{
    if (checkArguments(node, {CType::FVectorCode, CType::NumberCode, CType::NumberCode})) return 1;
    const auto& values = *static_cast<CFVector*>(node->Arg(0));
    // Stays false for an empty vector, which never reaches the data API; the script sees the same
    // False as for a refused write, with no message.
    bool stored = false;
    if (values.count() > 0)
        stored = ::SetCGData(values.elements(), numberArgument(node, 1), numberArgument(node, 2), values.count()) != 0;
    setBool(node, stored);
    return 0;
}

int GetCGForce(XUserFunction* node)
{
    return modelCurve(node, ::GetCGForce, "Error in calling GetCGForce", reportInCheckMode);
}

int GetCGTorque(XUserFunction* node)
{
    // The script's word is torque and the data API's is moment, so the message names GetCGMoment
    // and not the built-in that was called. GetJointTorque does the same.
    return modelCurve(node, ::GetCGMoment, "Error in calling GetCGMoment", reportInCheckMode);
}

int GetJointForce(XUserFunction* node)
{
    return modelCurve(node, ::GetJointForce, "Error in calling GetJointForce", reportInCheckMode);
}

int GetJointTorque(XUserFunction* node)
{
    return modelCurve(node, ::GetJointMoment, "Error in calling GetJointMoment", reportInCheckMode);
}

int GetNbSegments(XUserFunction* node)
{
    // Takes no arguments, so nothing is checked and the call cannot fail.
    setNumber(node, ::GetModelNbSeg());
    return 0;
}

int GetNbJoints(XUserFunction* node)
{
    setNumber(node, ::GetModelNbJoints());
    return 0;
}

int GetSegmentName(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    // Starts as an empty string, so a call that writes nothing gives the script an empty text and
    // not undefined bytes.
    char name[movalt::data_file::nameBufferSize] = "";
    ::GetSegmentName(numberArgument(node, 0), name);
    setText(node, name);
    return 0;
}

int GetJointName(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    char name[movalt::data_file::nameBufferSize] = "";
    ::GetJointName(numberArgument(node, 0), name);
    setText(node, name);
    return 0;
}

int GetJointSegment(XUserFunction* node)
{
    if (checkArguments(node, {CType::NumberCode})) return 1;
    auto& segments = node->ResultAs<CIVector>(CType::IVectorCode);
    // Two places, made before the call because it gets only a pointer; they stay 0 when nothing is
    // written.
    segments.reset(2);
    ::GetModelJointSeg(numberArgument(node, 0), segments.elements());
    return 0;
}

}  // namespace movalt::runtime::builtins
