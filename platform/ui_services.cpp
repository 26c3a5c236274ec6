#include "platform/ui_services.h"

#include "platform/headless_ui.h"

namespace movalt::platform {

namespace {

HeadlessUi& headless()
{
    static HeadlessUi services;
    return services;
}

UiServices* installed = nullptr;

}  // namespace

UiServices& ui()
{
    return installed ? *installed : headless();
}

void installUi(UiServices* services)
{
    installed = services;
}

}  // namespace movalt::platform
