#pragma once

#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"
#include "platform/automation/guid.h"
#include "platform/automation/hresult.h"
#include "platform/automation/ref.h"
#include "platform/automation/server_registry.h"

namespace movalt::automation {

// Creates a new object of a registered class in this process and asks it for the interface `id`;
// on success *object holds that interface with one reference for the caller. The server library
// is loaded from the path that the registry names (loaded libraries stay loaded for the life of
// the process, since the objects they made run their code). Failures, with a sentence for the
// user in *error when it is given:
//   REGDB_E_CLASSNOTREG  the registry names no server for the class
//   CO_E_DLLNOTFOUND     the library is missing or cannot be loaded (or its path is not absolute)
//   CO_E_ERRORINDLL      the library is not an automation server (no entry point)
//   CO_E_SERVER_EXEC_FAILURE  the server threw while it made the object, or answered success
//                        without one
//   E_NOINTERFACE        the object does not have the interface
//   or the failure that the server's entry point itself returned.
HRESULT createInstance(const ClassId& classId, const InterfaceId& id, void** object,
                       std::string* error = nullptr,
                       const ServerRegistry& registry = ServerRegistry::standard());

// The ProgID's class (classIdFromProgId, CO_E_CLASSSTRING), then createInstance asking for
// IDispatch.
HRESULT createObject(std::string_view progId, Ref<IDispatch>& object, std::string* error = nullptr,
                     const ServerRegistry& registry = ServerRegistry::standard());

}  // namespace movalt::automation
