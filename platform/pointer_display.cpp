#include "platform/pointer_display.h"

#include "platform/ui_services.h"

namespace movalt::platform {

namespace {
int32_t displayCount = 0;
}

int32_t changePointerDisplayCount(bool show)
{
    const bool wasShown = displayCount >= 0;
    // Far below any real nesting; the bound only keeps the count from wrapping.
    if (show && displayCount < INT32_MAX) ++displayCount;
    if (!show && displayCount > INT32_MIN) --displayCount;
    const bool shown = displayCount >= 0;
    if (shown != wasShown) ui().showPointer(shown);
    return displayCount;
}

}  // namespace movalt::platform
