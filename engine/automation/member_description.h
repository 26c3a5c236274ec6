#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/type_info.h"

namespace movalt::automation_client {

// What type information tells of one property or method, already converted to the engine's text:
// all that wrapper generation reads, so that it runs without a server.
struct MemberDescription {
    // The member's name and documentation as the documentation query gives them.
    std::string name;
    std::string documentation;
    std::string helpFile;
    uint32_t helpContext = 0;
    // A property's type, or a method's result type.
    automation::TypeDescription type;
    // Methods only: a property read (invocation kind 2), the names query (the method's name, then
    // its parameters' as far as the information has them), and the parameters.
    bool propertyRead = false;
    std::vector<std::string> names;
    std::vector<automation::ParameterDescription> parameters;
    int32_t optionalCount = 0;
};

}  // namespace movalt::automation_client
