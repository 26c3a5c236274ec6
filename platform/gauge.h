#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/progress_view.h"

namespace movalt::platform {

class HostApplication;

// The one progress dialog of the process: its bar, its caption with the percentage done and, from
// 3 % on, the remaining time estimated from the average rate since it was set up, its Cancel button,
// and its position kept in the user profile. What it draws on is the view the user services give.
class TGaugeDlg {
public:
    TGaugeDlg(std::unique_ptr<ProgressView> view, bool showAbort);
    // Saves the position while the window is still there.
    ~TGaugeDlg();
    TGaugeDlg(const TGaugeDlg&) = delete;
    TGaugeDlg& operator=(const TGaugeDlg&) = delete;

    // Creates and sets up the window; false when it could not be created.
    bool create();
    void setMaximum(int maximum);
    void Update(int position);
    void CmAbort();
    void SavePosition() const;
    void LoadPosition();

    ProgressView& view() { return *view_; }
    int maximum() const { return maximum_; }

private:
    std::unique_ptr<ProgressView> view_;
    int maximum_ = 100;
    bool showAbort_;
    std::string lastPercentText_;
    int percent_ = -1;
    uint32_t startTime_ = 0;
};

// Millisecond tick counts for the time estimate; tests put in their own clock (null restores the
// steady clock).
void setGaugeClock(std::function<uint32_t()> clock);
// The gauge shown now, or null.
TGaugeDlg* currentGauge();

}  // namespace movalt::platform

// The four calls through which the programs, the engine and the modules drive the progress dialog.
// _UpdateGauge returns true once the user pressed Cancel; the caller then stops its work.
extern "C" {
bool _CreateGauge(const char* title, int max, bool showAbort,
                  movalt::platform::HostApplication* app);
bool _UpdateGauge(int position, const char* text);
void _GaugeResetMax(int max);
void _DeleteGauge();
}
