#include "engine/host_link.h"
#include "platform/gauge.h"

// A host detaching also closes a progress dialog that a script left open.
void SetAppPointer(movalt::platform::HostApplication* app)
{
    if (!app) _DeleteGauge();
    movalt::engine::setApplication(app);
}
