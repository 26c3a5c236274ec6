#pragma once

#include "platform/automation/guid.h"
#include "platform/automation/hresult.h"

namespace movalt::automation {

// The root of every object that an automation value can hold (VT_UNKNOWN, VT_DISPATCH). Objects
// count their references: a value that holds one adds a reference and releases it when it lets go;
// an object frees itself when its last reference is released.
class IUnknown {
public:
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

    // Asks the object for another of its interfaces. On success *object holds the interface with a
    // reference added for the caller; otherwise *object is null and the result E_NOINTERFACE (or
    // E_POINTER for a null object pointer). Objects that have only this interface answer
    // IID_IUnknown alone.
    virtual HRESULT QueryInterface(const InterfaceId& id, void** object)
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (id != IID_IUnknown) return E_NOINTERFACE;
        AddRef();
        *object = this;
        return S_OK;
    }

protected:
    virtual ~IUnknown() = default;
};

}  // namespace movalt::automation
