// The built module's table and its answers to the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/testing/module_test.h"

using movalt::extensions::testing::ModuleTest;

using NumoraModule = ModuleTest;

TEST_F(NumoraModule, AddsItsThirteenFunctionsInOrder)
{
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"MatrixToCardan", 4},   {"CardanToMatrix", 4},   {"MatrixToQuaternion", 1}, {"QuaternionToMatrix", 1},
        {"QuaternionToAxis", 1}, {"AxisToQuaternion", 1}, {"Solve", 2},              {"SolveH", 2},
        {"Randomize", 0},        {"Random", 1},           {"RandA", 0},              {"RandB", 0},
        {"Srand", 1}};
    const auto added = module().exportedEntries();
    ASSERT_EQ(added.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(added[i].name, expected[i].first);
        EXPECT_EQ(added[i].argumentCount, expected[i].second);
        EXPECT_EQ(added[i].procedure, 0) << "every entry is a function";
        EXPECT_EQ(added[i].usage, "");
        EXPECT_NE(added[i].callback, nullptr);
    }
}

TEST_F(NumoraModule, NamesItselfWithoutHelpFile)
{
    EXPECT_EQ(module().displayName(), "Math and Matrix Extension");
    EXPECT_EQ(module().helpFile(), "");
}
