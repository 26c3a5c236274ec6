#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/automation/member_description.h"

// Script source that wraps one member of an automation object in a script function, and a comment
// describing the member, for the server browser to insert into the user's script. The texts come
// from a server's type information, so nothing in them may end a comment or a string literal:
// documentation line breaks continue the comment, and names keep only identifier characters.
namespace movalt::automation_client {

struct WrapperText {
    // Lines end with CR LF; empty for a property of type VT_VOID.
    std::string code;
    // One or more comment lines, the first beginning with "// ".
    std::string description;
};

// The VARTYPE's name as descriptions show it ("int32", "string (ByRef)", "VT_13").
std::string varTypeName(uint16_t type);
// The same, followed by " to " and the pointed-to type's name for a pointer that names it.
std::string typeNameWithTarget(const automation::TypeDescription& type);

// prefix goes in front of each function name and of the error constant; objectName is the script
// variable that holds the object.
WrapperText propertyWrapper(const MemberDescription& member, std::string_view prefix, std::string_view objectName);
WrapperText methodWrapper(const MemberDescription& member, std::string_view prefix, std::string_view objectName);

}  // namespace movalt::automation_client
