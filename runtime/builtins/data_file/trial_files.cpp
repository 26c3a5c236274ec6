// Opening, creating, saving and closing the current trial.
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "runtime/builtins/data_file.h"
#include "runtime/builtins/data_file/arguments.h"

namespace movalt::runtime::builtins {

using namespace data_file;

int OpenFile(XUserFunction* node)
{
    // checkArguments answers true when the arguments are refused, so the engine is called only
    // once the types are right.
    if (checkArguments(node, {CType::StringCode})) return 1;
    setBool(node, ::OpenData(pathArgument(node, 0).c_str()));
    return 0;
}

int CreateData(XUserFunction* node)
{
    // Six arguments are required, and the third is the only Real among the Numbers. The order of
    // this list must match the getters in the call below, which read each argument by its index.
    if (checkArguments(node, {CType::NumberCode, CType::NumberCode, CType::RealCode, CType::NumberCode,
                              CType::NumberCode, CType::NumberCode}))
        return 1;
    setBool(node, ::CreateData(numberArgument(node, 0), numberArgument(node, 1), realArgument(node, 2),
                               numberArgument(node, 3), numberArgument(node, 4), numberArgument(node, 5)));
    return 0;
}

int CloseData(XUserFunction* node)
{
    ::CloseData();
    // The engine call yields nothing that is passed on, so the result is set to Nil and does not
    // keep a value from an earlier call.
    setNil(node);
    return 0;
}

int SaveCopyAs(XUserFunction* node)
{
    if (checkArguments(node, {CType::StringCode, CType::NumberCode})) return 1;
    setBool(node, ::SaveCopyAs(pathArgument(node, 0).c_str(), numberArgument(node, 1)));
    return 0;
}

int Save(XUserFunction* node)
{
    // No arguments are read, so none are checked; the engine's answer becomes the Bool result.
    setBool(node, ::SaveFile());
    return 0;
}

int WriteDfn(XUserFunction* node)
{
    if (checkArguments(node, {CType::StringCode})) return 1;
    ::WriteDfn(pathArgument(node, 0).c_str());
    setNil(node);
    return 0;
}

int SetDefaultParams(XUserFunction* node)
{
    // The second argument is checked as a Real and then narrowed to float for the engine, so 0.1
    // arrives only with float precision.
    if (checkArguments(node, {CType::NumberCode, CType::RealCode})) return 1;
    ::SetDFParams(numberArgument(node, 0), static_cast<float>(realArgument(node, 1)));
    setNil(node);
    return 0;
}

}  // namespace movalt::runtime::builtins
