// The six C3D lists of other names of the current trial: scalars, angles, powers, forces, moments
// and reactions. Names are added with or without a description and unit, and read back as a list.
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"
#include "runtime/builtins/data_file/arguments.h"
#include "runtime/builtins/data_file_2.h"

namespace movalt::runtime::builtins {

using namespace data_file;

namespace {

using NameAdder = void (*)(const char* name, const char* unit, const char* description);
using NameCount = int32_t (*)();
using NameReader = bool (*)(char* dst, int32_t i);

// The add parameter selects the list, so the six plain built-ins share this one path. It returns
// nothing, which is why the script gets Nil and no sign of whether the name was added.
int addName(XUserFunction* node, NameAdder add)
{
    if (checkArguments(node, {CType::StringCode})) return 1;
    // Unit and description are passed as empty strings, not as null pointers. The temporary text
    // lives until the call returns.
    add(textArgument(node, 0).c_str(), "", "");
    setNil(node);
    return 0;
}

// The script gives the description before the unit; the data API takes the unit first.
int addNameEx(XUserFunction* node, NameAdder add)
{
    // All three texts must be present; a script without a unit passes an empty text or uses the
    // plain built-in.
    if (checkArguments(node, {CType::StringCode, CType::StringCode, CType::StringCode})) return 1;
    // A script call with ("Knee", "left side", "deg") reaches the data API as ("Knee", "deg",
    // "left side").
    add(textArgument(node, 0).c_str(), textArgument(node, 2).c_str(), textArgument(node, 1).c_str());
    setNil(node);
    return 0;
}

// The count bounds the indexes given to read, so both functions must belong to the same list.
int listNames(XUserFunction* node, NameCount count, NameReader read)
{
    CArray& names = emptyArrayResult(node);
    const int32_t n = count();
    for (int32_t i = 0; i < n; ++i) {
        // Declared inside the loop so that each name starts from an empty buffer and nothing of
        // the previous one remains.
        char name[movalt::data_file::nameBufferSize] = "";
        // A refused index is skipped without a message, so the array can be shorter than n and
        // later names move up: with n = 4 and index 1 refused, the name of index 2 stands at
        // position 1.
        if (read(name, i)) names.add(movalt::values::makeValue<CString>(name));
    }
    return 0;
}

}  // namespace

// Each list has such a pair of built-ins around one adder; the pair differs only in whether
// description and unit come from the script.
int AddC3DScalar(XUserFunction* node)
{
    return addName(node, ::AddScalarName);
}

int AddC3DScalarEx(XUserFunction* node)
{
    return addNameEx(node, ::AddScalarName);
}

int AddC3DAngle(XUserFunction* node)
{
    return addName(node, ::AddAngleName);
}

int AddC3DAngleEx(XUserFunction* node)
{
    return addNameEx(node, ::AddAngleName);
}

int AddC3DPower(XUserFunction* node)
{
    return addName(node, ::AddPowerName);
}

int AddC3DPowerEx(XUserFunction* node)
{
    return addNameEx(node, ::AddPowerName);
}

int AddC3DForce(XUserFunction* node)
{
    return addName(node, ::AddForceName);
}

int AddC3DForceEx(XUserFunction* node)
{
    return addNameEx(node, ::AddForceName);
}

int AddC3DMoment(XUserFunction* node)
{
    return addName(node, ::AddMomentName);
}

int AddC3DMomentEx(XUserFunction* node)
{
    return addNameEx(node, ::AddMomentName);
}

int AddC3DReaction(XUserFunction* node)
{
    return addName(node, ::AddReactionName);
}

int AddC3DReactionEx(XUserFunction* node)
{
    return addNameEx(node, ::AddReactionName);
}

// The six list built-ins take no arguments and return 0 even when the list is empty, in which case
// the script gets an empty array.
int GetScalarNames(XUserFunction* node)
{
    return listNames(node, ::GetNbScalars, ::GetScalarName);
}

int GetAngleNames(XUserFunction* node)
{
    return listNames(node, ::GetNbAngles, ::GetAngleName);
}

int GetPowerNames(XUserFunction* node)
{
    return listNames(node, ::GetNbPowers, ::GetPowerName);
}

int GetForceNames(XUserFunction* node)
{
    return listNames(node, ::GetNbForces, ::GetForceName);
}

int GetMomentNames(XUserFunction* node)
{
    return listNames(node, ::GetNbMoments, ::GetMomentName);
}

int GetReactionNames(XUserFunction* node)
{
    return listNames(node, ::GetNbReactions, ::GetReactionName);
}

}  // namespace movalt::runtime::builtins
