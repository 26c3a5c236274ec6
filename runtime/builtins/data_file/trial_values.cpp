// Single point and analog values of the current trial.
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "runtime/builtins/data_file.h"
#include "runtime/builtins/data_file/arguments.h"

namespace movalt::runtime::builtins {

using namespace data_file;

namespace {

using Reader = double (*)(int32_t, int32_t);
using Writer = void (*)(float, int32_t, int32_t);

// Shared by the point and analog getters, which differ only in the engine function they pass in.
// Both indices go to that function unchanged, with no range check here.
int readValue(XUserFunction* node, Reader read)
{
    if (checkArguments(node, {CType::NumberCode, CType::NumberCode})) return 1;
    setReal(node, read(numberArgument(node, 0), numberArgument(node, 1)));
    return 0;
}

// The value comes first in the script call and the two indices follow, the same order as in the
// Writer signature.
int writeValue(XUserFunction* node, Writer write)
{
    if (checkArguments(node, {CType::RealCode, CType::NumberCode, CType::NumberCode})) return 1;
    // The Real is narrowed to float before it is stored, so a value such as 0.1 keeps only float
    // precision.
    write(static_cast<float>(realArgument(node, 0)), numberArgument(node, 1), numberArgument(node, 2));
    setNil(node);
    return 0;
}

}  // namespace

int GetData(XUserFunction* node)
{
    return readValue(node, ::GetData);
}

int PutData(XUserFunction* node)
{
    return writeValue(node, ::PutData);
}

int GetAnalogData(XUserFunction* node)
{
    return readValue(node, ::GetAData);
}

int PutAnalogData(XUserFunction* node)
{
    return writeValue(node, ::PutAData);
}

}  // namespace movalt::runtime::builtins
