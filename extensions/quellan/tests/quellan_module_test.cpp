// The built module's argument checks, in scripts run by the engine's test host.
#include <gtest/gtest.h>

#include <string>

#include "extensions/testing/module_scripts.h"
#include "extensions/testing/module_test.h"

using namespace movalt::extensions::testing;

namespace {

using QuellanModule = ModuleTest;

// The box of a call that fails its argument checks, after a task was opened as t.
std::string boxOf(const std::string& call)
{
    return boxOfFailingCall("t", "t := NIDAQmxOpen(\"dev0\");", call);
}

}  // namespace

TEST_F(QuellanModule, ConfigurationCallsWithoutTheirLaterArgumentsNameTheFunction)
{
    const struct {
        const char* call;
        const char* function;
    } cases[] = {
        {"NIDAQmxConfigAIVoltageChan(t, \"dev0/ai0\", 0, -1)", "NIDAQmxConfigAIVoltageChan"},
        {"NIDAQmxConfigAIVoltageChan(t)", "NIDAQmxConfigAIVoltageChan"},
        {"NIDAQmxCfgSampClkTiming(t, 1000)", "NIDAQmxCfgSampClkTiming"},
        {"NIDAQmxCfgContClkTiming(t, 1000, 100)", "NIDAQmxCfgContClkTiming"},
        {"NIDAQmxCfgContClkTiming(t)", "NIDAQmxCfgContClkTiming"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        const std::string box = boxOf(c.call);
        EXPECT_NE(box.find("Wrong number of argument | Error in function : " + std::string(c.function) + " "),
                  std::string::npos)
            << box;
    }
    // A first argument of another type is found before what is missing after it.
    const std::string box = boxOf("NIDAQmxCfgSampClkTiming(\"t\")");
    EXPECT_NE(box.find("Wrong type or number of argument | Error in function : NIDAQmxCfgSampClkTiming "),
              std::string::npos)
        << box;
}
