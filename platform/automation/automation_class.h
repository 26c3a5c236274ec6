#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/call_arguments.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/guid.h"
#include "platform/automation/ref.h"
#include "platform/automation/type_info.h"
#include "platform/automation/var_type.h"
#include "platform/automation/variant.h"

namespace movalt::automation {

class DispatchObject;

struct ParameterDefinition {
    std::string name;
    // The declared type: a VARTYPE, VT_VARIANT for any value, VT_BYREF | type for a by-reference
    // parameter.
    uint16_t type = VT_VARIANT;
    // PARAMFLAG_FIN, PARAMFLAG_FOUT, PARAMFLAG_FOPT: optional parameters come last.
    uint16_t flags = PARAMFLAG_FIN;
};

// What a server tells about one class of its objects, and the code behind each member: the
// members' names, identifiers (1 upwards, in the order they are defined), kinds, parameters, types
// and documentation. Objects dispatch their calls through it (DispatchObject) and clients read it
// as type information: properties without parameters are its variables, methods and properties
// with parameters its functions (a property get, and a property put when it can be written).
class AutomationClass {
public:
    using Reader = std::function<Variant(DispatchObject&, CallArguments&)>;
    using Writer = std::function<void(DispatchObject&, CallArguments&, const Variant&)>;

    struct Member {
        std::string name;
        DispId id;
        std::string documentation;
        bool isMethod;
        // A property's type or a method's result type (VT_VOID for none).
        uint16_t type;
        std::vector<ParameterDefinition> parameters;
        Reader read;
        // Properties only; empty for a read-only one.
        Writer write;
    };

    AutomationClass(std::string name, Guid id, std::string documentation);

    // A property; a writer receives the new value converted to the property's type.
    AutomationClass& property(std::string name, uint16_t type, std::string documentation, Reader read,
                              Writer write = {});
    AutomationClass& indexedProperty(std::string name, uint16_t type, std::vector<ParameterDefinition> parameters,
                                     std::string documentation, Reader read, Writer write = {});
    AutomationClass& method(std::string name, uint16_t resultType, std::vector<ParameterDefinition> parameters,
                            std::string documentation, Reader call);

    const std::string& name() const { return name_; }
    const Guid& id() const { return id_; }
    const std::string& documentation() const { return documentation_; }
    const std::vector<Member>& members() const { return members_; }
    const Member* find(DispId id) const;
    // Without regard to case.
    const Member* find(std::string_view name) const;

private:
    AutomationClass& add(Member member);

    std::string name_;
    Guid id_;
    std::string documentation_;
    std::vector<Member> members_;
};

// Type information over a class description, shared with it.
Ref<ITypeInfo> makeTypeInfo(std::shared_ptr<const AutomationClass> description);

// A reader or writer written against the object's own class.
template <class Object, class Function>
AutomationClass::Reader reads(Function function)
{
    return [function](DispatchObject& object, CallArguments& arguments) -> Variant {
        return function(static_cast<Object&>(object), arguments);
    };
}
template <class Object, class Function>
AutomationClass::Writer writes(Function function)
{
    return [function](DispatchObject& object, CallArguments& arguments, const Variant& value) {
        function(static_cast<Object&>(object), arguments, value);
    };
}

}  // namespace movalt::automation
