// Type information read from a server's class description.

#include <atomic>

#include "platform/automation/automation_class.h"
#include "platform/automation/dispatch_object.h"

namespace movalt::automation {

namespace {

// One entry of the function table: a method, or one accessor of a property with parameters.
struct FunctionEntry {
    const AutomationClass::Member* member;
    InvokeKind kind;
};

class ClassTypeInfo final : public ITypeInfo {
public:
    explicit ClassTypeInfo(std::shared_ptr<const AutomationClass> description)
        : description_(std::move(description))
    {
        for (const auto& member : description_->members()) {
            if (member.isMethod) {
                functions_.push_back({&member, INVOKE_FUNC});
            } else if (member.parameters.empty()) {
                variables_.push_back(&member);
            } else {
                functions_.push_back({&member, INVOKE_PROPERTYGET});
                if (member.write) functions_.push_back({&member, INVOKE_PROPERTYPUT});
            }
        }
    }

    unsigned long AddRef() override { return ++references_; }
    unsigned long Release() override
    {
        const unsigned long left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT GetTypeAttr(TypeAttributes& attributes) override
    {
        attributes.id = description_->id();
        attributes.kind = TKIND_DISPATCH;
        attributes.functionCount = static_cast<uint16_t>(functions_.size());
        attributes.variableCount = static_cast<uint16_t>(variables_.size());
        return S_OK;
    }

    HRESULT GetFuncDesc(uint32_t index, FunctionDescription& description) override
    {
        if (index >= functions_.size()) return TYPE_E_ELEMENTNOTFOUND;
        const auto& [member, kind] = functions_[index];
        description = FunctionDescription{};
        description.id = member->id;
        description.invokeKind = kind;
        for (const auto& parameter : member->parameters) {
            description.parameters.push_back({{parameter.type, VT_EMPTY}, parameter.flags});
            if (parameter.flags & PARAMFLAG_FOPT) ++description.optionalCount;
        }
        if (kind == INVOKE_PROPERTYPUT) {
            description.parameters.push_back({{member->type, VT_EMPTY}, PARAMFLAG_FIN});
            description.returnType = {VT_VOID, VT_EMPTY};
        } else {
            description.returnType = {member->type, VT_EMPTY};
        }
        return S_OK;
    }

    HRESULT GetVarDesc(uint32_t index, VariableDescription& description) override
    {
        if (index >= variables_.size()) return TYPE_E_ELEMENTNOTFOUND;
        const auto* member = variables_[index];
        description.id = member->id;
        description.type = {member->type, VT_EMPTY};
        description.flags = member->write ? VARFLAG_NONE : VARFLAG_FREADONLY;
        return S_OK;
    }

    HRESULT GetNames(DispId id, uint32_t maxNames, std::vector<std::string>& names) override
    {
        const auto* member = description_->find(id);
        if (!member) return TYPE_E_ELEMENTNOTFOUND;
        names.clear();
        if (maxNames > 0) names.push_back(member->name);
        for (const auto& parameter : member->parameters) {
            if (names.size() >= maxNames) break;
            names.push_back(parameter.name);
        }
        return S_OK;
    }

    HRESULT GetDocumentation(DispId id, Documentation& documentation) override
    {
        documentation = Documentation{};
        if (id == MEMBERID_NIL) {
            documentation.name = description_->name();
            documentation.docString = description_->documentation();
            return S_OK;
        }
        const auto* member = description_->find(id);
        if (!member) return TYPE_E_ELEMENTNOTFOUND;
        documentation.name = member->name;
        documentation.docString = member->documentation;
        return S_OK;
    }

    HRESULT GetIDsOfNames(std::span<const std::string_view> names, std::span<DispId> ids) override
    {
        return idsOfNames(*description_, names, ids);
    }

private:
    ~ClassTypeInfo() override = default;

    std::shared_ptr<const AutomationClass> description_;
    std::vector<FunctionEntry> functions_;
    std::vector<const AutomationClass::Member*> variables_;
    std::atomic<unsigned long> references_{0};
};

}  // namespace

Ref<ITypeInfo> makeTypeInfo(std::shared_ptr<const AutomationClass> description)
{
    return Ref<ITypeInfo>(new ClassTypeInfo(std::move(description)));
}

}  // namespace movalt::automation
