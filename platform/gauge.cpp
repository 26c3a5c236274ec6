#include "platform/gauge.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/arithmetic.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/ui_services.h"
#include "platform/window_geometry.h"

namespace movalt::platform {

namespace {

constexpr const char* profileSection = "GaugeMovalt";
constexpr int minimumWidth = 100;
constexpr int minimumHeight = 50;

std::unique_ptr<TGaugeDlg> gauge;
bool abortRequested = false;
std::function<uint32_t()> clock;

uint32_t tickCount()
{
    if (clock) return clock();
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string percentText(int percent)
{
    char text[80];
    std::snprintf(text, sizeof text, "%d %% done.", percent);
    return text;
}

}  // namespace

void setGaugeClock(std::function<uint32_t()> newClock)
{
    clock = std::move(newClock);
}

TGaugeDlg* currentGauge()
{
    return gauge.get();
}

TGaugeDlg::TGaugeDlg(std::unique_ptr<ProgressView> view, bool showAbort)
    : view_(std::move(view)), showAbort_(showAbort)
{
    abortRequested = false;
    view_->setCancelHandler([this] { CmAbort(); });
}

TGaugeDlg::~TGaugeDlg()
{
    SavePosition();
}

bool TGaugeDlg::create()
{
    if (!view_->create()) return false;
    view_->setCaption("Processing...");
    setMaximum(100);
    startTime_ = tickCount();
    view_->setCancelVisible(showAbort_);
    LoadPosition();
    if (!view_->hasScreenPosition()) return true;
    const WindowRect client = view_->clientRect();
    if (client.width < minimumWidth || client.height < minimumHeight) {
        const ScreenSize screen = view_->screenSize();
        view_->setFrame({screen.width - minimumWidth / 2, screen.height - minimumHeight / 2,
                         minimumWidth, minimumHeight});
    }
    return true;
}

void TGaugeDlg::setMaximum(int maximum)
{
    maximum_ = maximum;
    view_->setRange(maximum);
    view_->setValue(0);
}

void TGaugeDlg::Update(int position)
{
    // A maximum of 0 or less measures nothing: the bar stays at 0 %.
    const double p =
        maximum_ > 0 ? std::fabs(static_cast<double>(position) * 100.0 / maximum_) : 0.0;
    const int percent = truncToInt32(p);
    view_->setValue(position);
    // Progress comes per sample: the captions change only with the percentage.
    if (percent == percent_) return;
    percent_ = percent;
    const std::string text = percentText(percent);
    if (percent < 3) {
        view_->setCaption(text);
        return;
    }
    if (text == lastPercentText_) return;
    // Single precision, as the estimate has always been computed.
    const float elapsed = static_cast<float>(tickCount() - startTime_) * 0.001f;
    const float rate = static_cast<float>(p) / elapsed;
    const float remaining = (100.0f - static_cast<float>(p)) / rate / 60.0f;
    const int minutes = std::abs(truncToInt32(remaining));
    char caption[160];
    if (minutes != 0)
        std::snprintf(caption, sizeof caption, "%s - [%d mn] ", text.c_str(), minutes + 1);
    else
        std::snprintf(caption, sizeof caption, "%s - [%d s] ", text.c_str(),
                      truncToInt32(remaining * 60.0f) + 1);
    view_->setCaption(caption);
    lastPercentText_ = text;
}

void TGaugeDlg::CmAbort()
{
    abortRequested = true;
}

void TGaugeDlg::SavePosition() const
{
    if (!view_->hasScreenPosition()) return;
    const WindowRect frame = view_->frame();
    IniFile profile(userProfilePath());
    profile.setInt(profileSection, "Left", frame.left);
    profile.setInt(profileSection, "Top", frame.top);
    profile.setInt(profileSection, "Width", frame.width);
    profile.setInt(profileSection, "Height", frame.height);
    std::error_code error;
    std::filesystem::create_directories(profile.path().parent_path(), error);
    profile.save();
}

void TGaugeDlg::LoadPosition()
{
    if (!view_->hasScreenPosition()) return;
    const WindowRect current = view_->frame();
    const IniFile profile(userProfilePath());
    WindowRect frame{boundedWindowPosition(profile.getInt(profileSection, "Left", current.left)),
                     boundedWindowPosition(profile.getInt(profileSection, "Top", current.top)),
                     boundedWindowSize(profile.getInt(profileSection, "Width", current.width)),
                     boundedWindowSize(profile.getInt(profileSection, "Height", current.height))};
    frame.left = std::max(frame.left, 20);
    frame.top = std::max(frame.top, 20);
    frame.height = std::max(frame.height, minimumHeight);
    frame.width = std::max(frame.width, minimumWidth);
    const ScreenSize screen = view_->screenSize();
    if (frame.left + frame.width > screen.width) frame.left = screen.width - frame.width;
    if (frame.top + frame.height > screen.height) frame.top = screen.height - frame.height;
    view_->setFrame(frame);
}

}  // namespace movalt::platform

using movalt::platform::TGaugeDlg;
using movalt::platform::gauge;

bool _CreateGauge(const char* title, int max, bool showAbort,
                  movalt::platform::HostApplication* app)
{
    _DeleteGauge();
    auto& services = movalt::platform::ui();
    gauge = std::make_unique<TGaugeDlg>(services.createProgressView(app), showAbort);
    const bool created = gauge->create();
    gauge->setMaximum(max);
    if (app) services.pumpMessages();
    if (!created) return false;
    if (title) gauge->view().setLabel(title);
    gauge->view().show();
    return true;
}

bool _UpdateGauge(int position, const char* text)
{
    if (gauge) {
        gauge->view().processOneMessage();
        gauge->Update(position);
        if (text) gauge->view().setLabel(text);
    }
    return movalt::platform::abortRequested;
}

void _GaugeResetMax(int max)
{
    if (gauge) gauge->setMaximum(max);
}

void _DeleteGauge()
{
    gauge.reset();
}
