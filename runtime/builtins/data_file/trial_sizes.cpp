// Sizes and rates of the current trial.
#include "engine/data_file/data_file_api.h"
#include "engine/functions/native_function.h"
#include "runtime/builtins/data_file.h"
#include "runtime/builtins/data_file/arguments.h"

namespace movalt::runtime::builtins {

using namespace data_file;

// Like the other getters here, it reads no argument and always returns 0. Counts are given as
// Numbers through setNumber.
int GetNbCol(XUserFunction* node)
{
    setNumber(node, ::GetNbCols());
    return 0;
}

int GetNbFrames(XUserFunction* node)
{
    setNumber(node, ::GetNbFrames());
    return 0;
}

int GetNbMarkers(XUserFunction* node)
{
    setNumber(node, ::GetNbMarkers());
    return 0;
}

int GetAnalogChannels(XUserFunction* node)
{
    // What scripts call analog channels are the columns of the engine's analog data; the analog
    // frames below come from a separate engine count.
    setNumber(node, ::GetANbCols());
    return 0;
}

int GetAnalogFrames(XUserFunction* node)
{
    setNumber(node, ::GetANbLigs());
    return 0;
}

int GetDimension(XUserFunction* node)
{
    setNumber(node, ::GetDimension());
    return 0;
}

int GetRate(XUserFunction* node)
{
    // Rates go through setReal, unlike the counts, so a fractional rate is not cut to an integer.
    setReal(node, ::GetRate());
    return 0;
}

int GetAnalogRate(XUserFunction* node)
{
    setReal(node, ::GetARate());
    return 0;
}

}  // namespace movalt::runtime::builtins
