#include "toolkit/gauge_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/gauge.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui_services.h"
#include "toolkit/testing/qt_application.h"

using namespace movalt;
using movalt::toolkit::GaugeWindow;

namespace {

// Hands out real gauge windows; everything else is not needed here.
class WindowUi : public platform::UiServices {
public:
    WindowUi() { platform::installUi(this); }
    ~WindowUi() override { platform::installUi(nullptr); }
    int messageBox(std::string_view, std::string_view, unsigned, platform::HostApplication*) override { return 1; }
    bool askString(std::string&, std::string_view, int, platform::HostApplication*) override { return true; }
    void pause(std::string_view, platform::HostApplication*) override {}
    void pumpMessages() override {}
    void hostCommand(int) override {}
    void showMainWindow(int) override {}
    bool setClipboardText(std::string_view) override { return false; }
    bool waitUntil(const std::function<bool()>& released) override { return released(); }
    int debugStepBar(platform::HostApplication*) override { return 0; }
    bool debugOptions(std::array<bool, 6>&, platform::HostApplication*) override { return false; }
    std::unique_ptr<platform::ProgressView> createProgressView(platform::HostApplication*) override
    {
        auto view = std::make_unique<GaugeWindow>(nullptr);
        window = view.get();
        return view;
    }
    GaugeWindow* window = nullptr;
};

class GaugeWindowTest : public ::testing::Test {
protected:
    GaugeWindowTest() : config_("XDG_CONFIG_HOME", dir_.path().string())
    {
        toolkit::testing::qtApplication();
    }
    ~GaugeWindowTest() override { _DeleteGauge(); }

    platform::testing::TempDir dir_;
    platform::testing::ScopedEnv config_;
    WindowUi ui_;
};

}  // namespace

TEST_F(GaugeWindowTest, ShowsTitleProgressAndCancel)
{
    ASSERT_TRUE(_CreateGauge("Filtering", 50, true, nullptr));
    GaugeWindow& window = *ui_.window;
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.label()->text(), "Filtering");
    EXPECT_EQ(window.windowTitle(), "Processing...");
    _UpdateGauge(1, "step 1");
    EXPECT_EQ(window.windowTitle(), "2 % done.");
    EXPECT_EQ(window.bar()->value(), 1);
    EXPECT_EQ(window.bar()->maximum(), 50);
    EXPECT_EQ(window.label()->text(), "step 1");

    EXPECT_FALSE(_UpdateGauge(2, nullptr));
    window.cancelButton()->click();
    EXPECT_TRUE(_UpdateGauge(3, nullptr));
}

TEST_F(GaugeWindowTest, HiddenCancelAndLayoutFollowTheSize)
{
    ASSERT_TRUE(_CreateGauge("t", 10, false, nullptr));
    GaugeWindow& window = *ui_.window;
    EXPECT_FALSE(window.cancelButton()->isVisibleTo(&window));
    window.resize(400, 120);
    EXPECT_EQ(window.bar()->geometry(), QRect(5, 60, 380, 40));
    EXPECT_EQ(window.label()->geometry(), QRect(5, 5, 380, 40));
}

TEST_F(GaugeWindowTest, PositionSurvivesBetweenGauges)
{
    ASSERT_TRUE(_CreateGauge("t", 10, true, nullptr));
    ui_.window->setFrame({60, 70, 300, 110});
    const platform::WindowRect saved = ui_.window->frame();
    _DeleteGauge();
    ASSERT_TRUE(_CreateGauge("t", 10, true, nullptr));
    EXPECT_EQ(ui_.window->frame().width, saved.width);
    EXPECT_EQ(ui_.window->frame().height, saved.height);
}

// A computation reports progress per sample: the bar hears of the values that change what it
// draws, and ends where the computation does.
TEST_F(GaugeWindowTest, TheBarTakesOnlyTheValuesThatMoveIt)
{
    constexpr int samples = 1'000'000;
    ASSERT_TRUE(_CreateGauge("Filtering", samples, true, nullptr));
    QProgressBar& bar = *ui_.window->bar();
    int changes = 0;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&changes] { ++changes; });
    for (int position = 1; position <= samples / 2; ++position) _UpdateGauge(position, nullptr);
    EXPECT_LT(std::abs(bar.value() - samples / 2) * int64_t(bar.width()), int64_t(samples))
        << "within a pixel of the last value";
    for (int position = samples / 2 + 1; position <= samples; ++position) _UpdateGauge(position, nullptr);
    EXPECT_EQ(bar.value(), samples);
    EXPECT_LE(changes, bar.width() + 2);
    EXPECT_GT(changes, bar.width() / 2);

    _GaugeResetMax(10);
    _UpdateGauge(3, nullptr);
    EXPECT_EQ(bar.value(), 3) << "a new range starts afresh";
}
