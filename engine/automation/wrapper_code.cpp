// The automation client's side of wrapper generation: reading one member's description from the
// bound object's type information.
#include "engine/automation/automation_object.h"
#include "engine/automation/member_description.h"
#include "engine/automation/wrapper_generator.h"
#include "platform/automation/type_info.h"
#include "platform/text.h"

using namespace movalt::automation;
using namespace movalt::automation_client;

namespace {

// Leaves code unset, which tells the caller that there is a text to show but no wrapper to insert.
TautoObj::WrapperCode descriptionOnly(std::string description)
{
    TautoObj::WrapperCode result;
    result.description = std::move(description);
    return result;
}

// The longest names and documentation the browser's buffers took.
constexpr size_t nameLimit = 79;
constexpr size_t documentationLimit = 255;

std::string cut(std::string text, size_t limit)
{
    // The limit itself is allowed: a name of 79 bytes passes unchanged and one of 80 is shortened.
    if (text.size() > limit) text = std::string(movalt::platform::boundedText(text, limit));
    return text;
}

void readDocumentation(ITypeInfo& info, DispId id, MemberDescription& member)
{
    Documentation documentation;
    // A failure leaves the member's fields as they were, and the wrapper is still generated from
    // the type and parameters.
    if (failed(info.GetDocumentation(id, documentation))) return;
    member.name = cut(std::move(documentation.name), nameLimit);
    member.documentation = cut(std::move(documentation.docString), documentationLimit);
    member.helpFile = cut(std::move(documentation.helpFile), 260);
    member.helpContext = documentation.helpContext;
}

// Here code is set even when the generated text is empty, as for a void property, unlike in
// descriptionOnly.
TautoObj::WrapperCode wrapperCode(const WrapperText& text, const MemberDescription& member)
{
    TautoObj::WrapperCode result;
    result.code = text.code;
    result.description = text.description;
    result.helpFile = member.helpFile;
    result.helpContext = member.helpContext;
    return result;
}

// The wrapper of property or method `index` of a bound object, as describe writes it from the
// type information; none for an unbound object or an index outside the members.
template <class Describe>
std::optional<TautoObj::WrapperCode> wrapMember(IDispatch* dispatch, const Ref<ITypeInfo>& info, int32_t index,
                                                bool property, Describe describe)
{
    if (!dispatch) return std::nullopt;
    uint32_t count = 0;
    // Comes before the index check, so an object without type information gives this text for any
    // index.
    if (failed(dispatch->GetTypeInfoCount(count)) || count == 0) return descriptionOnly("No information");
    TypeAttributes attributes;
    // The order matters: the attributes may be read only once GetTypeAttr has succeeded, and a
    // negative index must be refused before the cast to unsigned below. With three functions,
    // indexes 0 to 2 pass.
    if (!info || failed(info->GetTypeAttr(attributes)) || index < 0 ||
        index >= (property ? attributes.variableCount : attributes.functionCount))
        return std::nullopt;
    return describe(*info, static_cast<uint32_t>(index));
}

}  // namespace

std::optional<TautoObj::WrapperCode> TautoObj::GetVariableCode(int32_t index, std::string_view prefix) const
{
    return wrapMember(dispatch_.get(), typeInfo(), index, true, [&](ITypeInfo& info, uint32_t i) {
        VariableDescription variable;
        if (failed(info.GetVarDesc(i, variable))) return descriptionOnly("// NO INFORMATION...");
        MemberDescription member;
        member.type = variable.type;
        // Documentation is looked up by the identifier from the description, not by the index,
        // which is only a position in the list.
        readDocumentation(info, variable.id, member);
        return wrapperCode(propertyWrapper(member, prefix, objectName_), member);
    });
}

std::optional<TautoObj::WrapperCode> TautoObj::GetFunctionCode(int32_t index, std::string_view prefix) const
{
    return wrapMember(dispatch_.get(), typeInfo(), index, false, [&](ITypeInfo& info, uint32_t i) {
        FunctionDescription function;
        if (failed(info.GetFuncDesc(i, function))) return descriptionOnly("//  NO INFORMATION");
        MemberDescription member;
        member.type = function.returnType;
        // Makes methodWrapper use a property reader such as OleGetStringProp where one fits,
        // instead of a method call.
        member.propertyRead = function.invokeKind == INVOKE_PROPERTYGET;
        readDocumentation(info, function.id, member);
        // The first name is the function's own and the rest are its parameters'. After a failure
        // the list is emptied so that no partial names are used; the generator then numbers the
        // parameters, as in param2.
        if (failed(info.GetNames(function.id, 80, member.names))) member.names.clear();
        for (std::string& name : member.names) name = cut(std::move(name), nameLimit);
        member.parameters = function.parameters;
        // Affects only the description's line about optional parameters; the generated code passes
        // them all.
        member.optionalCount = function.optionalCount;
        return wrapperCode(methodWrapper(member, prefix, objectName_), member);
    });
}
