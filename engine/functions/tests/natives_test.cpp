#include "engine/functions/native_function.h"

#include <pthread.h>

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/debugger/debug_state.h"
#include "engine/parser/calc_plus.h"
#include "engine/testing/test_host.h"
#include "engine/tokens/string_list.h"
#include "engine/tree/expression.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "platform/testing/temp_dir.h"

using movalt::engine::testing::TestHost;
using movalt::platform::testing::TempDir;
using movalt::values::makeValue;

namespace {

int countingCalls = 0;

// Counts its calls in its kept Number, and checks that its argument is a Number.
int counting(XUserFunction* node)
{
    ++countingCalls;
    if (node->CheckArgs({CType::NumberCode, -1})) {
        _RunTimeErrorFunction("Wrong type or number of argument", node->GetName());
        return 1;
    }
    auto& calls = node->ResultAs<CLong>(CType::NumberCode);
    calls.setValue(calls.value() + 1);
    return 0;
}

int nothing(XUserFunction*)
{
    return 0;
}

struct Registered {
    Registered()
    {
        _RegFunc("NativeCounting", counting, 2, 0);
        _RegProc("NativeNothing", nothing, 0);
        _RegFunc("nativecounting", nothing, 0, 0);
    }
};

class Natives : public ::testing::Test {
protected:
    Natives()
    {
        static Registered once;
        _SetCurrentDebugState(0);
        Expression::Debug = 0;
    }
    int run(const std::string& source)
    {
        CalcPlus parser(dir.write("main.kzs", source).c_str());
        TErrorReport reports[8];
        int count = 0;
        return parser.Run(reports, count, 8, nullptr);
    }

    TempDir dir;
    TestHost host;
};

// Runs work on a thread of its own with a stack of the given size.
void onStackOf(size_t size, std::function<void()> work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, size);
    pthread_t thread;
    const auto start = [](void* argument) -> void* {
        (*static_cast<std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, start, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

}  // namespace

TEST_F(Natives, RegistryFindsTheFirstOfANameInAnyCase)
{
    const int first = FindRegisteredFunction("NATIVECOUNTING");
    ASSERT_GE(first, 0);
    EXPECT_EQ(FindRegisteredFunction("nativeNothing"), first + 1);
    EXPECT_EQ(FindRegisteredFunction("absent"), -1);
    EXPECT_EQ(FindRegisteredFunction(nullptr), -1);
    char name[] = "nativeCounting";
    FindRegisteredFunction(name);
    EXPECT_STREQ(name, "nativeCounting") << "the name given is left as it is";

    TStringList names;
    names.AddString("old");
    GetRegisteredFunctionNames(names);
    EXPECT_FALSE(names.Exists("old"));
    EXPECT_TRUE(names.Exists("NativeNothing"));
}

TEST_F(Natives, KeptResultsAndArgumentsLastFromRunToRun)
{
    countingCalls = 0;
    EXPECT_EQ(run("PROCEDURE Main()\n  PRINT NativeCounting(1, \"a\"), NativeCounting(), ENDL;\nEND;\n"), 0);
    EXPECT_EQ(run("PROCEDURE Main()\n  PRINT NativeCounting(), ENDL;\nEND;\n"), 0);
    EXPECT_EQ(countingCalls, 3);
    EXPECT_EQ(host.allOutput(), "") << "no output window was opened";

    EXPECT_EQ(run("PROCEDURE Main()\n  NativeCounting(\"not a number\");\nEND;\n"), 1);
    ASSERT_EQ(host.ui.boxes.size(), 1u);
    EXPECT_THAT(host.ui.boxes[0].text, ::testing::StartsWith("Wrong type or number of argument\nError in "
                                                             "function : NativeCounting - line 2 :"));
}

TEST_F(Natives, ArgumentsOutsideTheRegisteredCountAreNull)
{
    XUserFunction node("Direct", nothing, 2, false);
    EXPECT_EQ(node.ArgCount(), 2);
    ASSERT_NE(node.Arg(1), nullptr);
    EXPECT_EQ(node.Arg(1)->TypeCode(), CType::NilCode);
    EXPECT_EQ(node.Arg(2), nullptr);
    EXPECT_EQ(node.Arg(-1), nullptr);
    EXPECT_EQ(node.CheckArgs({-1, -1}), 0);
    EXPECT_EQ(node.CheckArgs({CType::NilCode, CType::NumberCode}), 1);
    EXPECT_EQ(node.CheckArgs({-1}), 1) << "one code per argument";
    node.Calculate();
    ASSERT_NE(node.Result(), nullptr);
    EXPECT_EQ(node.Result()->TypeCode(), CType::BoolCode) << "a callback that sets nothing gives true";
}

TEST_F(Natives, DeepRecursionEndsWithTheRecursionError)
{
    // Through the value save stack: a function that calls itself directly.
    EXPECT_EQ(run("FUNCTION down(n)\n  IF n = 0 THEN RETURN 0; END;\n  RETURN 1 + down(n - 1);\nEND;\n"
                  "PROCEDURE Main()\n  down(100000);\nEND;\n"),
              1);
    ASSERT_EQ(host.ui.boxes.size(), 1u);
    EXPECT_THAT(host.ui.boxes[0].text, ::testing::StartsWith("Recursion stack overflow!"));

    // Through the machine stack: a chain of functions that call the next one, none of them twice, on
    // a thread whose stack holds fewer levels than the chain has.
    const int length = 6000;
    std::string chain;
    for (int i = 1; i <= length; ++i) chain += "FUNCTION f" + std::to_string(i) + ";\n";
    for (int i = 0; i < length; ++i)
        chain += "FUNCTION f" + std::to_string(i) + "()\n  RETURN f" + std::to_string(i + 1) + "();\nEND;\n";
    chain += "FUNCTION f" + std::to_string(length) + "()\n  RETURN 0;\nEND;\n";
    host.ui.boxes.clear();
    int result = 0;
    onStackOf(2 * 1024 * 1024, [&] { result = run(chain + "PROCEDURE Main()\n  f0();\nEND;\n"); });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(host.ui.boxes.size(), 1u);
    EXPECT_THAT(host.ui.boxes[0].text, ::testing::StartsWith("Recursion stack overflow!"));
}
