#pragma once

#include <cstddef>

#include "platform/automation/guid.h"
#include "platform/automation/hresult.h"
#include "platform/automation/unknown.h"

// What an in-process automation server exports, with C linkage under these names:
//
// movalt_automation_create_object makes a new object of the class and hands it over with one
// reference (*object), or fails with CLASS_E_CLASSNOTAVAILABLE for a class the server does not
// make, or with any other failure when it cannot start.
//
// movalt_automation_classes lists the classes the server makes, so that a library can be
// registered by its path alone (movalt-register-server).
//
// A server library links libtrellum, whose Variant, SafeArray and interfaces it shares with its
// clients.
extern "C" {

struct MovaltServerClass {
    const char* progId;
    // The braced text of the class identifier.
    const char* classId;
    const char* description;
};

using MovaltCreateObjectFunction = movalt::automation::HRESULT(const movalt::automation::ClassId* classId,
                                                               movalt::automation::IUnknown** object);
using MovaltServerClassesFunction = const MovaltServerClass*(size_t* count);
}

namespace movalt::automation {

inline constexpr const char* serverEntryPointName = "movalt_automation_create_object";
inline constexpr const char* serverClassesEntryPointName = "movalt_automation_classes";

}  // namespace movalt::automation
