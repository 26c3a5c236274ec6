// The built module's table and its answers to the engine.
#include <gtest/gtest.h>

#include "extensions/testing/module_test.h"

using movalt::extensions::testing::ModuleTest;

using NumoraModule = ModuleTest;

TEST_F(NumoraModule, AddsItsThirteenFunctionsInOrder)
{
    // Each pair gives a function's name and its number of parameters, and the position in the list
    // counts too. Adding, moving or changing the parameters of a registration in the module
    // therefore means changing this list with it.
    expectFunctionsInOrder({
        {"MatrixToCardan", 4},   {"CardanToMatrix", 4},   {"MatrixToQuaternion", 1}, {"QuaternionToMatrix", 1},
        {"QuaternionToAxis", 1}, {"AxisToQuaternion", 1}, {"Solve", 2},              {"SolveH", 2},
        {"Randomize", 0},        {"Random", 1},           {"RandA", 0},              {"RandB", 0},
        {"Srand", 1}});
}

TEST_F(NumoraModule, NamesItselfWithoutHelpFile)
{
    EXPECT_EQ(module().displayName(), "Math and Matrix Extension");
    EXPECT_EQ(module().helpFile(), "");
}
