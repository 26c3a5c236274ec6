#include "engine/host_commands.h"

#include <gtest/gtest.h>

#include "engine/testing/test_host.h"
#include "engine/values/carray.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "platform/testing/scripted_ui.h"

using movalt::engine::testing::TestHost;
using movalt::values::makeValue;

namespace {

movalt::values::ValueRef<CArray> arrayOf(int32_t a, const char* b)
{
    auto array = makeValue<CArray>();
    array->add(makeValue<CLong>(a));
    array->add(makeValue<CString>(b));
    return array;
}

}  // namespace

TEST(HostCommands, NothingIsPendingBeforeACommandOrWithoutAHost)
{
    ResetHostCommand();
    int32_t value = 7;
    auto destination = makeValue<CArray>();
    EXPECT_FALSE(GetHostCommandData(value, *destination));
    EXPECT_EQ(value, 0);

    movalt::platform::testing::ScriptedUi ui;
    SendHostCommand(9001, *arrayOf(1, "a"), 5);
    EXPECT_TRUE(ui.commands.empty());
    value = 7;
    EXPECT_FALSE(GetHostCommandData(value, *destination)) << "no host: nothing becomes pending";
    EXPECT_EQ(value, 0);
}

TEST(HostCommands, TheHostReadsACopyOfThePayloadWhileItHandlesTheCommand)
{
    ResetHostCommand();
    TestHost host;
    int32_t seenValue = -1;
    int32_t seenCount = -1;
    host.ui.onCommand = [&](int command) {
        EXPECT_EQ(command, 9001);
        auto received = makeValue<CArray>();
        EXPECT_TRUE(GetHostCommandData(seenValue, *received));
        seenCount = received->count();
    };
    auto payload = arrayOf(4, "walk");
    SendHostCommand(9001, *payload, 42);
    EXPECT_EQ(seenValue, 42);
    EXPECT_EQ(seenCount, 2);
    EXPECT_GE(host.ui.pumps, 1) << "the host's windows catch up afterwards";

    payload->clear();
    for (int reading = 0; reading < 2; ++reading) {
        int32_t value = 0;
        auto received = makeValue<CArray>();
        EXPECT_TRUE(GetHostCommandData(value, *received)) << "still pending until reset";
        EXPECT_EQ(value, 42);
        EXPECT_EQ(received->count(), 2) << "the mailbox holds its own copy";
    }
    ResetHostCommand();
    int32_t value = 3;
    auto received = makeValue<CArray>();
    EXPECT_FALSE(GetHostCommandData(value, *received));
    EXPECT_EQ(value, 0);
}
