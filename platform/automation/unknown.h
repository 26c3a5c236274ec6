#pragma once

namespace movalt::automation {

// The root of every object that an automation value can hold (VT_UNKNOWN, VT_DISPATCH). Objects
// count their references: a value that holds one adds a reference and releases it when it lets go.
// The automation client derives its dispatch interface from this.
class IUnknown {
public:
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

}  // namespace movalt::automation
