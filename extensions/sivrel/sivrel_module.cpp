// The filter module's table and its answers to the skeleton.
#include "extensions/sivrel/sivrel_functions.h"
#include "extensions/skeleton/extension_skeleton.h"

const int32_t kModuleCapacity = 32;

void ModuleInitLibrary()
{
    using namespace movalt::sivrel;
    // The number after each function is its argument count, marker included: FFT reads one
    // argument, GCV four. It has to agree with the indices the function reads. The module's test
    // expects these names and counts in this order, so an added, moved or renamed entry changes
    // that list too.
    AddExtFunction("FFT", "", FFT, 1, 0);
    AddExtFunction("InvFFT", "", InvFFT, 1, 0);
    AddExtFunction("SplineOffset", "", SplineOffset, 3, 0);
    AddExtFunction("CubicInterpolate", "", CubicInterpolate, 3, 0);
    AddExtFunction("GCV", "", GCV, 4, 0);
    AddExtFunction("CubicSpline", "", CubicSpline, 3, 0);
    AddExtFunction("ButterworthFilter", "", ButterworthFilter, 4, 0);
    AddExtFunction("AverageFilter", "", AverageFilter, 4, 0);
    AddExtFunction("Euler", "", Euler, 3, 0);
    AddExtFunction("Trapeze", "", Trapeze, 3, 0);
    AddExtFunction("Simpson", "", Simpson, 3, 0);
    AddExtFunction("Differentiate", "", Differentiate, 3, 0);
    AddExtFunction("SplineDiff", "", SplineDiff, 3, 0);
}

void ModuleCloseLibrary() {}

const char* ModuleDisplayName()
{
    return "Filter Extension";
}

const char* ModuleHelpFile()
{
    return "";
}
