#include "platform/gauge.h"

#include <gtest/gtest.h>

#include "platform/host_application.h"
#include "platform/ini_file.h"
#include "platform/folders.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"

using namespace movalt::platform;
using movalt::platform::testing::ScopedEnv;
using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;

namespace {

class GaugeTest : public ::testing::Test {
protected:
    GaugeTest() : config_("XDG_CONFIG_HOME", dir_.path().string())
    {
        setGaugeClock([this] { return now_; });
    }
    ~GaugeTest() override
    {
        _DeleteGauge();
        setGaugeClock(nullptr);
    }

    void advanceSeconds(int seconds) { now_ += static_cast<uint32_t>(seconds) * 1000; }
    void saveProfile(WindowRect frame)
    {
        std::filesystem::create_directories(configFolder());
        IniFile profile(userProfilePath());
        profile.setInt("GaugeMovalt", "Left", frame.left);
        profile.setInt("GaugeMovalt", "Top", frame.top);
        profile.setInt("GaugeMovalt", "Width", frame.width);
        profile.setInt("GaugeMovalt", "Height", frame.height);
        ASSERT_TRUE(profile.save());
    }

    TempDir dir_;
    ScopedEnv config_;
    ScriptedUi ui_;
    uint32_t now_ = 5000;
};

}  // namespace

TEST_F(GaugeTest, CaptionShowsPercentThenRemainingTime)
{
    ASSERT_TRUE(_CreateGauge("Filtering", 200, true, nullptr));
    auto& view = *ui_.progress;
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.label, "Filtering");
    EXPECT_EQ(view.range, 200);

    _UpdateGauge(4, nullptr);
    EXPECT_EQ(view.caption, "2 % done.");
    EXPECT_EQ(view.value, 4);

    advanceSeconds(10);
    _UpdateGauge(100, "half way");
    EXPECT_EQ(view.caption, "50 % done. - [11 s] ");
    EXPECT_EQ(view.label, "half way");

    // The caption changes only with the whole percentage.
    advanceSeconds(100);
    _UpdateGauge(101, nullptr);
    EXPECT_EQ(view.caption, "50 % done. - [11 s] ");
}

TEST_F(GaugeTest, MinutesFormAndClockNotRestartedByResetMax)
{
    ASSERT_TRUE(_CreateGauge(nullptr, 1000, true, nullptr));
    auto& view = *ui_.progress;
    advanceSeconds(30);
    _GaugeResetMax(100);
    EXPECT_EQ(view.value, 0);
    EXPECT_EQ(view.range, 100);
    advanceSeconds(30);
    _UpdateGauge(10, nullptr);
    EXPECT_EQ(view.caption, "10 % done. - [10 mn] ");
}

TEST_F(GaugeTest, CancelSetsTheAbortFlagUntilTheNextGauge)
{
    ASSERT_TRUE(_CreateGauge("a", 10, true, nullptr));
    EXPECT_FALSE(_UpdateGauge(1, nullptr));
    ui_.progress->pressCancel();
    EXPECT_TRUE(_UpdateGauge(2, nullptr));
    _DeleteGauge();
    EXPECT_TRUE(_UpdateGauge(3, nullptr)) << "no gauge: the last abort flag";
    ASSERT_TRUE(_CreateGauge("b", 10, false, nullptr));
    EXPECT_FALSE(ui_.progress->cancelVisible);
    EXPECT_FALSE(_UpdateGauge(1, nullptr));
}

TEST_F(GaugeTest, MaximumOfZeroOrLessAndHugePositionsAreDefined)
{
    for (int maximum : {0, -5}) {
        ASSERT_TRUE(_CreateGauge("t", maximum, true, nullptr));
        _UpdateGauge(7, nullptr);
        EXPECT_EQ(ui_.progress->caption, "0 % done.");
    }
    ASSERT_TRUE(_CreateGauge("t", 3, true, nullptr));
    advanceSeconds(1);
    _UpdateGauge(2147483647, nullptr);  // position * 100 does not fit 32 bits
    EXPECT_EQ(ui_.progress->caption.rfind("-2147483648 % done.", 0), 0u)
        << "a percentage beyond 32 bits is the defined INT32_MIN: " << ui_.progress->caption;
}

TEST_F(GaugeTest, FailedWindowCreationReturnsFalseAndKeepsTheGauge)
{
    ui_.progressCreateFails = true;
    EXPECT_FALSE(_CreateGauge("t", 10, true, nullptr));
    EXPECT_NE(currentGauge(), nullptr);
    EXPECT_FALSE(ui_.progress->shown);
}

TEST_F(GaugeTest, PositionIsSavedAndCorrectedIntoTheScreenWhenLoaded)
{
    saveProfile({5, 30, 30, 20});
    ASSERT_TRUE(_CreateGauge("t", 10, true, nullptr));
    EXPECT_EQ(ui_.progress->windowFrame, (WindowRect{20, 30, 100, 50}));

    _DeleteGauge();
    saveProfile({1000, 740, 300, 120});
    ASSERT_TRUE(_CreateGauge("t", 10, true, nullptr));
    EXPECT_EQ(ui_.progress->windowFrame, (WindowRect{724, 648, 300, 120}));

    ui_.progress->windowFrame = {40, 50, 260, 90};
    _DeleteGauge();
    const IniFile profile(userProfilePath());
    EXPECT_EQ(profile.getInt("gaugemovalt", "left", 0), 40);
    EXPECT_EQ(profile.getInt("GaugeMovalt", "Top", 0), 50);
    EXPECT_EQ(profile.getInt("GaugeMovalt", "Width", 0), 260);
    EXPECT_EQ(profile.getInt("GaugeMovalt", "Height", 0), 90);
}

TEST_F(GaugeTest, HugePositionsAndSizesInTheProfileAreBounded)
{
    struct Case {
        WindowRect saved;
        WindowRect shown;
    };
    for (const Case& c : {Case{{2147483647, 2147483647, 300, 120}, {724, 648, 300, 120}},
                          Case{{-2147483647 - 1, 40, 300, 120}, {20, 40, 300, 120}},
                          Case{{40, 50, 2147483647, 2147483647}, {1024 - 65535, 768 - 65535, 65535, 65535}}}) {
        SCOPED_TRACE(c.saved.left);
        saveProfile(c.saved);
        ASSERT_TRUE(_CreateGauge("t", 10, true, nullptr));
        EXPECT_EQ(ui_.progress->windowFrame, c.shown);
        _DeleteGauge();
    }
}

TEST_F(GaugeTest, ConsoleGaugesKeepNoPosition)
{
    ui_.progressOnScreen = false;
    ASSERT_TRUE(_CreateGauge("t", 10, true, nullptr));
    _DeleteGauge();
    EXPECT_FALSE(std::filesystem::exists(userProfilePath()));
}

TEST_F(GaugeTest, CreatingWithAnApplicationPumpsItsMessages)
{
    struct App : HostApplication {
    } app;
    const int before = ui_.pumps;
    ASSERT_TRUE(_CreateGauge("t", 10, true, &app));
    EXPECT_EQ(ui_.pumps, before + 1);
    _UpdateGauge(1, nullptr);
    EXPECT_EQ(ui_.progress->messagesProcessed, 1);
}
