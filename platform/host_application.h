#pragma once

namespace movalt::platform {

// The application object that a host hands the engine when it attaches (SetAppPointer). The engine
// only needs to know whether a host is attached; everything it asks of the host goes through the
// installed user services.
class HostApplication {
public:
    virtual ~HostApplication() = default;
};

}  // namespace movalt::platform
