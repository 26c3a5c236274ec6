/*
 * Turns one member described by a server's type information into two texts: script code that calls
 * the member through an Ole built-in, and a comment that gives its signature. propertyWrapper and
 * methodWrapper build both by appending piece after piece, and share nothing but constant tables.
 * Server names reach the texts through identifier and documentation through commentText, so a new
 * piece of server text has to take the same path. The numeric type serves twice: varTypeName words
 * it for the description, while propertyReadBuiltin or methodBuiltin picks the built-in that the
 * code calls.
 */
#include "engine/automation/wrapper_generator.h"

#include <array>
#include <utility>

#include "platform/text.h"

namespace movalt::automation_client {

namespace {

// The rest of a VARTYPE once its flag is taken off.
std::string_view restName(uint16_t rest)
{
    // The size is written out, so a further pair needs a larger number or the array does not
    // compile. Codes such as 13 and 15 have no entry. The bare flags 4096, 8192 and 16384 are
    // listed because varTypeName strips a flag only from a larger value.
    static constexpr std::array<std::pair<uint16_t, std::string_view>, 42> names{{
        {0, "EMPTY"},      {1, "NIL"},          {2, "int16"},        {3, "int32"},      {4, "float"},
        {5, "double"},     {6, "currency"},     {7, "date"},         {8, "string"},     {9, "dispatch"},
        {10, "error"},     {11, "bool"},        {12, "variant"},     {14, "decimal"},   {16, "int8"},
        {17, "uint8"},     {18, "uint16"},      {19, "uint32"},      {20, "int8"},      {21, "uint8"},
        {22, "int"},       {23, "uint"},        {24, "void"},        {25, "hresult"},   {26, "Ptr"},
        {27, "SafeArray"}, {28, "CArray"},      {29, "User Defined"}, {30, "LPSTR"},    {31, "LPWSTR"},
        {64, "FileTime"},  {65, "Blob"},        {66, "Stream"},      {67, "Storage"},   {68, "StreamObject"},
        {69, "StoreObject"}, {70, "BlobObject"}, {71, "CF"},         {72, "CLSID"},     {4096, "Vector"},
        {8192, "Array"},   {16384, "Byref"},
    }};
    for (const auto& [code, name] : names)
        if (code == rest) return name;
    // The empty view tells varTypeName to print the number instead.
    return {};
}

constexpr std::string_view anyValueRead = "OleMethodAutoVal";

// The call of a property read without arguments: the typed readers take the object and the name,
// the reader of any value the method form's Nil and count as well.
std::string plainReadCall(std::string_view builtin, const std::string& object, const std::string& name)
{
    // The comparison is by content, so it also holds for the std::string copy that methodWrapper
    // passes. With object obj and name Count the result is OleGetLongProp(obj, "Count"); or
    // OleMethodAutoVal(obj, "Count", NIL, 0);
    return std::string(builtin) + "(" + object + ", \"" + name + "\"" + (builtin == anyValueRead ? ", NIL, 0);" : ");");
}

bool isIntegerType(uint16_t type)
{
    return type == 2 || type == 3 || (type >= 16 && type <= 23);
}

// The typed built-in that reads a property of that type (flags included: a flagged type has none).
// No built-in reads any value as a property: such a property is called as a method, which servers
// answer for their property readers.
std::string_view propertyReadBuiltin(uint16_t type)
{
    if (isIntegerType(type)) return "OleGetLongProp";
    if (type == 4 || type == 5) return "OleGetDoubleProp";
    if (type == 8) return "OleGetStringProp";
    if (type == 11) return "OleGetBoolProp";
    if (type == 9 || type == 26 || type == 29) return "OleGetObjectProp";
    return anyValueRead;
}

std::string_view methodBuiltin(uint16_t type)
{
    if (isIntegerType(type)) return "OleMethodLong";
    if (type == 4 || type == 5) return "OleMethodDouble";
    if (type == 8) return "OleMethodString";
    if (type == 11) return "OleMethodBool";
    if (type == 9 || type == 26) return "OleMethodObject";
    if (type == 0 || type == 1) return "OleMethodvoid";
    if (type == 24) return "OleMethodVoid";
    return "OleMethodAutoVal";
}

std::string_view directionText(uint16_t flags)
{
    // Indexed by the flags themselves, so the order is fixed: 3 gives "IN OUT " and 4 gives
    // "RETVAL ". Flags of 5 or more give an empty text, and the parameter is then shown without a
    // direction.
    static constexpr std::array<std::string_view, 5> texts{"", "IN ", "OUT ", "IN OUT ", "RETVAL "};
    return flags < texts.size() ? texts[flags] : std::string_view();
}

// A name from type information as the script may carry it: letters, digits and '_' only, so that
// no name can end the string literal or the comment it is written into, or add code of its own.
std::string identifier(std::string_view name)
{
    // Works byte by byte and keeps the length, so a character of several bytes becomes several
    // underscores. Different names may become equal: "a-b" and "a.b" both give "a_b".
    std::string result(name);
    for (char& c : result) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed) c = '_';
    }
    return result;
}

// Documentation as comment text: every line break continues the comment on a new line.
std::string commentText(std::string_view text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A CR LF pair counts as one break: "a\r\nb" becomes two comment lines, not three. A
            // lone CR or a lone LF is a break too.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            result += "\r\n//\t";
        } else {
            result += text[i];
        }
    }
    return result;
}

// "// ", then the documentation and a continuation line when there is one.
std::string descriptionHead(const MemberDescription& member)
{
    // The text is left open at its end, on the first line or after the continuation's tab, for the
    // caller to append the signature.
    std::string description = "// ";
    if (!member.documentation.empty()) description += commentText(member.documentation) + "\r\n//\t";
    return description;
}

}  // namespace

std::string varTypeName(uint16_t type)
{
    uint16_t rest = type;
    std::string_view suffix;
    // Only the highest flag is taken off: 0x2008 gives "string (Array)". With two flags the rest
    // keeps one and is not in the table, so 0x6008 gives "VT_24584 (ByRef)", where the number is
    // the whole type, flags included.
    if (type > 0x4000) {
        rest = static_cast<uint16_t>(type - 0x4000);
        suffix = " (ByRef)";
    } else if (type > 0x2000) {
        rest = static_cast<uint16_t>(type - 0x2000);
        suffix = " (Array)";
    } else if (type > 0x1000) {
        rest = static_cast<uint16_t>(type - 0x1000);
        suffix = " (Vector)";
    }
    const std::string_view name = restName(rest);
    std::string result = name.empty() ? "VT_" + std::to_string(type) : std::string(name);
    return result += suffix;
}

std::string typeNameWithTarget(const automation::TypeDescription& type)
{
    std::string name = varTypeName(type.type);
    // Only the plain pointer type is worded exactly "Ptr"; one with a flag has a suffix and gets
    // no target. Type 26 pointing to 29 gives "Ptr to User Defined". A pointedTo of 0 means that
    // no target is named.
    if (platform::equalsNoCase(name, "Ptr") && type.pointedTo != 0) name += " to " + varTypeName(type.pointedTo);
    return name;
}

WrapperText propertyWrapper(const MemberDescription& member, std::string_view prefix, std::string_view objectName)
{
    const std::string name = identifier(member.name);
    WrapperText text;
    text.description = descriptionHead(member) + typeNameWithTarget(member.type) + " " + name;
    // Leaves after the description is complete, so such a property is still described although it
    // gets no functions.
    if (member.type.type == 24) return text;
    const std::string p(prefix);
    const std::string o(objectName);
    std::string& code = text.code;
    code += "Function " + p + "Get" + name + "()\r\n";
    // The script's result starts as the error constant and stays so when the object variable is
    // empty.
    code += "\tvar ret := " + p + "Error;\r\n";
    code += "\tif !Empty(" + o + ") then \r\n";
    code += "\t\tret := " + plainReadCall(propertyReadBuiltin(member.type.type), o, name) + "\r\n";
    code += "\tend;\r\n\treturn ret;\r\nend;\r\n\r\n";
    code += "Function " + p + "Set" + name + "(value)\r\nend;\r\n";
    return text;
}

WrapperText methodWrapper(const MemberDescription& member, std::string_view prefix, std::string_view objectName)
{
    WrapperText text;
    std::string& code = text.code;
    std::string& description = text.description;
    description = descriptionHead(member);

    const uint16_t resultType = member.type.type;
    // These results are handed back through a leading ObjectPtr parameter of a Procedure instead
    // of a return value. Type 9 is not among them: its wrapper is a Function that returns the
    // object in ret.
    const bool objectMethod = resultType == 29 || resultType == 26;
    const bool procedure = resultType == 24;
    description += typeNameWithTarget(member.type) + " ";

    const int32_t count = static_cast<int32_t>(member.parameters.size());
    const auto& names = member.names;
    // Entry 0 is the method's own name and parameters start at 1, one ahead of member.parameters.
    // With two parameters and the names Move and x, the second parameter is called param2.
    const auto nameAt = [&](int32_t i) {
        return i < static_cast<int32_t>(names.size()) ? identifier(names[static_cast<size_t>(i)])
                                                      : "param" + std::to_string(i);
    };
    const std::string name = identifier(names.empty() ? member.name : names.front());
    const std::string p(prefix);
    const std::string o(objectName);

    code += (procedure || objectMethod ? "Procedure " : "Function ") + p + name + "(";
    if (objectMethod) code += count != 0 ? "ObjectPtr, " : "ObjectPtr";
    for (int32_t k = 1; k <= count; ++k) {
        if (k > 1) code += ", ";
        code += nameAt(k);
    }
    code += ")\r\n";
    if (!procedure && !objectMethod) code += "\tvar ret := " + p + "Error;\r\n";
    // Cleared before the test for an empty object, so the caller gets NIL when no call is made.
    if (objectMethod) code += "\tObjectPtr := NIL;\r\n";
    code += "\tif !Empty(" + o + ") then \r\n";
    // Such a read passes no params array, so none is declared. Other calls declare one even for no
    // arguments, as Array(0), because their call names params.
    const bool plainRead = member.propertyRead && count == 0;
    if (!plainRead) code += "\t\tvar params := Array(" + std::to_string(count) + ");\r\n";

    if (!names.empty() && count > 0) {
        // One pass writes the signature and the assignments together, so both keep the same order.
        // A void Move with two IN int32 parameters x and y gives "void Move(IN int32 x,IN int32
        // y)" and the assignments params[0] := x and params[1] := y.
        for (int32_t i = 0; i <= count; ++i) {
            const std::string argument = nameAt(i);
            if (i >= 1) {
                const automation::ParameterDescription& parameter = member.parameters[static_cast<size_t>(i - 1)];
                const std::string type = typeNameWithTarget(parameter.type);
                const std::string_view direction = directionText(parameter.flags);
                description += std::string(direction) + type + " ";
                code += "\t\tparams[" + std::to_string(i - 1) + "] := " + argument + ";\t//" + std::string(direction) +
                        type + "\r\n";
            }
            description += argument;
            if (i == 0)
                description += "(";
            else if (i < count)
                description += ",";
        }
        description += ")";
    } else {
        description += name + "()";
    }

    // A void call stands alone as a statement; the others store its result in the variable set up
    // above.
    code += procedure ? "\t\t" : objectMethod ? "\t\tObjectPtr := " : "\t\tret := ";
    std::string builtin(member.propertyRead ? propertyReadBuiltin(resultType) : methodBuiltin(resultType));
    if (plainRead) {
        code += plainReadCall(builtin, o, name);
    } else {
        // The two-argument property readers take no arguments: a read with parameters needs their Arg form.
        if (member.propertyRead && builtin != anyValueRead) builtin += "Arg";
        code += builtin + "(" + o + ", \"" + name + "\", params, " + std::to_string(count) + ");";
    }
    code += "\r\n\tend;\r\n";
    if (!procedure && !objectMethod) code += "\treturn ret;\r\n";
    code += "end;\r\n";
    if (member.optionalCount != 0) description += "\r\n//Opt. params = " + std::to_string(member.optionalCount);
    return text;
}

}  // namespace movalt::automation_client
