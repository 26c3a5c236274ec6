// The math module's table and its answers to the skeleton.
#include "extensions/numora/numora_functions.h"
#include "extensions/skeleton/extension_skeleton.h"

// The 13 functions registered below stay within this number.
const int32_t kModuleCapacity = 32;

void ModuleInitLibrary()
{
    using namespace movalt::numora;
    // The first number matches the arguments the function reads: 4 here, for the matrix and three
    // axes, and 0 for Randomize. A function that starts reading another argument needs its number
    // changed too.
    AddExtFunction("MatrixToCardan", "", MatrixToCardan, 4, 0);
    AddExtFunction("CardanToMatrix", "", CardanToMatrix, 4, 0);
    AddExtFunction("MatrixToQuaternion", "", MatrixToQuaternion, 1, 0);
    AddExtFunction("QuaternionToMatrix", "", QuaternionToMatrix, 1, 0);
    AddExtFunction("QuaternionToAxis", "", QuaternionToAxis, 1, 0);
    AddExtFunction("AxisToQuaternion", "", AxisToQuaternion, 1, 0);
    AddExtFunction("Solve", "", Solve, 2, 0);
    AddExtFunction("SolveH", "", SolveH, 2, 0);
    AddExtFunction("Randomize", "", Randomize, 0, 0);
    AddExtFunction("Random", "", Random, 1, 0);
    AddExtFunction("RandA", "", RandA, 0, 0);
    AddExtFunction("RandB", "", RandB, 0, 0);
    AddExtFunction("Srand", "", Srand, 1, 0);
}

// ModuleInitLibrary does nothing but register functions, so there is nothing to undo.
void ModuleCloseLibrary() {}

const char* ModuleDisplayName()
{
    return "Math and Matrix Extension";
}

const char* ModuleHelpFile()
{
    return "";
}
