#include "engine/host_link.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/testing/test_host.h"
#include "platform/gauge.h"
#include "platform/message_box.h"

using movalt::engine::testing::TestHost;
using movalt::platform::testing::ScriptedUi;
namespace mb = movalt::platform::mb;

TEST(HostLink, BoxesAreTopmostAndOwnedOnlyWhileAHostIsAttached)
{
    {
        TestHost host;
        host.ui.boxAnswers.push_back(mb::IdNo);
        EXPECT_EQ(MyMessageBox("Save?", "Movalt", mb::YesNo), mb::IdNo);
        ASSERT_EQ(host.ui.boxes.size(), 1u);
        EXPECT_EQ(host.ui.boxes[0].type, mb::YesNo | mb::Topmost);
        EXPECT_TRUE(host.ui.boxes[0].owned);
    }
    ScriptedUi ui;
    EXPECT_EQ(MyMessageBox("text", "caption", mb::OkCancel), mb::IdOk);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_FALSE(ui.boxes[0].owned);
}

TEST(HostLink, GetUserStringReturnsTrueWhenCancelled)
{
    char buffer[8] = "walk";
    {
        ScriptedUi ui;
        EXPECT_FALSE(GetUserString(buffer, "Name", sizeof buffer)) << "no host: false at once";
        EXPECT_TRUE(ui.questions.empty());
    }
    TestHost host;
    host.ui.stringAnswers.push_back({true, "run"});
    EXPECT_FALSE(GetUserString(buffer, "Name", sizeof buffer));
    EXPECT_STREQ(buffer, "run");

    host.ui.stringAnswers.push_back({false, "ignored"});
    EXPECT_TRUE(GetUserString(buffer, "Name", sizeof buffer));
    EXPECT_STREQ(buffer, "run");

    host.ui.stringAnswers.push_back({true, "a much longer answer"});
    EXPECT_FALSE(GetUserString(buffer, "Name", sizeof buffer));
    EXPECT_STREQ(buffer, "a much ") << "bounded by the buffer";

    EXPECT_FALSE(GetUserString(buffer, "Name", 0));
    EXPECT_FALSE(GetUserString(nullptr, "Name", 8));
}

TEST(HostLink, WindowStatesReachOnlyAnAttachedHost)
{
    {
        ScriptedUi ui;
        ShowWindow();
        EXPECT_TRUE(ui.windowStates.empty());
    }
    TestHost host;
    ShowWindow();
    HideWindow();
    RestoreWindow();
    MaximizeWindow();
    MinimizeWindow();
    EXPECT_EQ(host.ui.windowStates, (std::vector<int>{5, 0, 9, 3, 6}));
    EXPECT_EQ(host.ui.pumps, 5);
}

TEST(HostAttachment, DetachingClosesAnOpenGauge)
{
    TestHost host;
    ASSERT_TRUE(_CreateGauge("work", 10, true, &host));
    SetAppPointer(&host);
    EXPECT_NE(movalt::platform::currentGauge(), nullptr) << "attaching leaves it open";
    SetAppPointer(nullptr);
    EXPECT_EQ(movalt::platform::currentGauge(), nullptr);
    EXPECT_EQ(GetAppPointer(), nullptr);
    SetAppPointer(nullptr);  // nothing open: only clears
    EXPECT_EQ(GetAppPointer(), nullptr);
}
