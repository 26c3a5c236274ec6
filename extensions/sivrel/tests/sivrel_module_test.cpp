// The built module's table and its answers to the engine.
#include <gtest/gtest.h>

#include "extensions/testing/module_test.h"

using movalt::extensions::testing::ModuleTest;

using SivrelModule = ModuleTest;

TEST_F(SivrelModule, AddsItsThirteenFunctionsInOrder)
{
    // Each pair is a script name and its argument count, in the order of the AddExtFunction calls;
    // adding or moving a function there means changing this list.
    expectFunctionsInOrder({
        {"FFT", 1},           {"InvFFT", 1},        {"SplineOffset", 3},      {"CubicInterpolate", 3},
        {"GCV", 4},           {"CubicSpline", 3},   {"ButterworthFilter", 4}, {"AverageFilter", 4},
        {"Euler", 3},         {"Trapeze", 3},       {"Simpson", 3},           {"Differentiate", 3},
        {"SplineDiff", 3}});
}

TEST_F(SivrelModule, NamesItselfWithoutHelpFile)
{
    // Both texts are compared whole, so any change to the display name fails here.
    EXPECT_EQ(module().displayName(), "Filter Extension");
    EXPECT_EQ(module().helpFile(), "");
}
