// What scripts cannot show of the math built-ins: the argument-count check that the registration
// table never lets fail.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/test_host.h"
#include "engine/values/cdouble.h"
#include "runtime/builtins/math.h"

using movalt::engine::testing::TestHost;
using movalt::values::makeValue;
namespace builtins = movalt::runtime::builtins;

// The callbacks are called directly on hand-made nodes, because a script call with a wrong count
// would not get as far as the built-in.
TEST(MathBuiltins, RegisteredWithTooFewArgumentsTheyFailAndSaySo)
{
    struct Case {
        const char* name;
        XUserFunction::Callback callback;
        // The smallest number of arguments the callback accepts; the test gives it one fewer.
        int32_t needed;
    };
    const Case cases[] = {
        {"Abs", builtins::Abs, 1},     {"Acos", builtins::Acos, 1},   {"Asin", builtins::Asin, 1},
        {"Atan", builtins::Atan, 1},   {"Atan2", builtins::Atan2, 2}, {"cos", builtins::cos, 1},
        {"Cosh", builtins::Cosh, 1},   {"Ceil", builtins::Ceil, 1},   {"Exp", builtins::Exp, 1},
        {"Round", builtins::Round, 1}, {"Floor", builtins::Floor, 1}, {"Fmod", builtins::Fmod, 2},
        {"Mod", builtins::Mod, 2},     {"Log", builtins::Log, 1},     {"Log10", builtins::Log10, 1},
        {"Pow", builtins::Pow, 2},     {"Sin", builtins::Sin, 1},     {"Sinh", builtins::Sinh, 1},
        {"Sqrt", builtins::Sqrt, 1},   {"Tan", builtins::Tan, 1},     {"Tanh", builtins::Tanh, 1},
        {"Float", builtins::Float, 1}, {"Integer", builtins::Integer, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case, so the single box counted below belongs to this callback.
        TestHost host;
        // Atan2 needs 2 and gets 1, Abs needs 1 and gets none.
        XUserFunction node(c.name, c.callback, c.needed - 1, false);
        // The arguments that are there hold valid numbers, which leaves the count as the only
        // thing to complain about. For built-ins that need one argument the loop does not run.
        for (int32_t i = 0; i < node.ArgCount(); ++i) node.parameter(i)->value() = makeValue<CDouble>(2.0);
        EXPECT_EQ(c.callback(&node), 1);
        // Stops the test when no box was shown, because the next lines read the first one.
        ASSERT_EQ(host.ui.boxes.size(), 1u);
        EXPECT_NE(host.ui.boxes[0].text.find("Wrong number of argument"), std::string::npos) << host.ui.boxes[0].text;
        // The search respects case, so cos must report itself in lower case, as in the table.
        EXPECT_NE(host.ui.boxes[0].text.find(c.name), std::string::npos) << host.ui.boxes[0].text;
    }
}
