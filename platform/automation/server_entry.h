#pragma once

#include "platform/automation/guid.h"
#include "platform/automation/hresult.h"
#include "platform/automation/unknown.h"

// What an in-process automation server exports: one function with C linkage under this name, which
// makes a new object of the class and hands it over with one reference (*object), or fails with
// CLASS_E_CLASSNOTAVAILABLE for a class the server does not make, or with any other failure when
// it cannot start. A server library links libtrellum, whose Variant, SafeArray and interfaces it
// shares with its clients.
extern "C" {
using MovaltCreateObjectFunction = movalt::automation::HRESULT(const movalt::automation::ClassId* classId,
                                                               movalt::automation::IUnknown** object);
}

namespace movalt::automation {

inline constexpr const char* serverEntryPointName = "movalt_automation_create_object";

}  // namespace movalt::automation
