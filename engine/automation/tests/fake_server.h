/*
 * Stands in for a real automation server so that client code can be driven without one. A test
 * fills the member list through add; the client then turns a name into an identifier, passes it to
 * Invoke, and gets that member's result or failure. The type information queries are answered from
 * the same list, so both views agree. Positions in the list define the identifiers, so members
 * must not be removed or reordered between a lookup and its call. Afterwards the test reads the
 * recorded invocations and the reference count.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/automation/type_info.h"
#include "platform/text.h"

namespace movalt::automation_client::testing {

// An automation object whose members, answers and failures a test sets, and which records every
// invocation: the flags, the arguments as they arrived (named first, positional reversed, by-reference
// ones as the values they refer to) and the
// named identifiers. Member i has the identifier i + 1. It is its own type information.
class FakeServer final : public automation::IDispatch, public automation::ITypeInfo {
public:
    // Only the name, type and result are given to add; a test that wants a failure sets outcome,
    // and with it exception and argumentError, on the returned reference.
    struct Member {
        std::string name;
        uint16_t resultType = automation::VT_I4;
        automation::Variant result;
        automation::HRESULT outcome = automation::S_OK;
        automation::ExceptionInfo exception;
        uint32_t argumentError = 0;
    };
    struct Invocation {
        automation::DispId id;
        uint16_t flags;
        std::vector<automation::Variant> arguments;
        std::vector<automation::DispId> namedIds;
        bool resultWanted;
    };

    std::vector<Member> members;
    std::vector<Invocation> invocations;
    int references = 0;

    // The reference points into the vector, so a later add may invalidate it: finish setting up
    // one member before adding the next.
    Member& add(std::string name, uint16_t resultType, automation::Variant result = {})
    {
        members.push_back({std::move(name), resultType, std::move(result)});
        return members.back();
    }
    int callsOf(std::string_view name) const
    {
        int n = 0;
        // Each recorded identifier is mapped back to its member, so identifier 1 compares the name
        // of members[0]. The comparison is case-sensitive, unlike the name lookup, and every
        // recorded identifier must belong to a member.
        for (const auto& call : invocations) n += members[static_cast<size_t>(call.id - 1)].name == name;
        return n;
    }

    unsigned long AddRef() override { return static_cast<unsigned long>(++references); }
    // Reaching zero deletes nothing: the test owns the object and can compare the count to find
    // unbalanced references.
    unsigned long Release() override { return static_cast<unsigned long>(--references); }
    automation::HRESULT QueryInterface(const automation::InterfaceId& id, void** object) override
    {
        return IDispatch::QueryInterface(id, object);
    }

    automation::HRESULT GetTypeInfoCount(uint32_t& count) override
    {
        count = 1;
        return automation::S_OK;
    }
    automation::HRESULT GetTypeInfo(uint32_t, automation::LocaleId, automation::ITypeInfo** info) override
    {
        *info = this;
        // The caller receives a counted reference to this same object and has to release it.
        AddRef();
        return automation::S_OK;
    }
    automation::HRESULT GetIDsOfNames(std::span<const std::string_view> names, automation::LocaleId,
                                      std::span<automation::DispId> ids) override
    {
        return GetIDsOfNames(names, ids);
    }
    automation::HRESULT Invoke(automation::DispId id, automation::LocaleId, uint16_t flags,
                               const automation::DispatchParameters& parameters, automation::Variant* result,
                               automation::ExceptionInfo* exception, uint32_t* argumentError) override
    {
        std::vector<automation::Variant> arguments;
        for (const auto& argument : parameters.arguments) arguments.push_back(argument.dereferenced());
        // Recorded before the outcome is looked at, so failing calls count too. The identifiers
        // are copied into a vector of their own, because the record outlives the caller's
        // parameters.
        invocations.push_back({id, flags, std::move(arguments), {parameters.namedIds.begin(), parameters.namedIds.end()},
                               result != nullptr});
        const Member& member = members.at(static_cast<size_t>(id - 1));
        // A failure fills only the error outputs the caller asked for and leaves the result
        // untouched; a success does the reverse.
        if (automation::failed(member.outcome)) {
            if (exception) *exception = member.exception;
            if (argumentError) *argumentError = member.argumentError;
            return member.outcome;
        }
        if (result) *result = member.result;
        return automation::S_OK;
    }

    automation::HRESULT GetTypeAttr(automation::TypeAttributes& attributes) override
    {
        attributes.functionCount = static_cast<uint16_t>(members.size());
        // Every member is listed as a function, so a client that walks the variables finds none.
        attributes.variableCount = 0;
        return automation::S_OK;
    }
    automation::HRESULT GetFuncDesc(uint32_t index, automation::FunctionDescription& description) override
    {
        if (index >= members.size()) return automation::TYPE_E_ELEMENTNOTFOUND;
        // Index 0 describes identifier 1, matching the identifiers that the name lookup hands out.
        description.id = static_cast<automation::DispId>(index + 1);
        description.returnType = {members[index].resultType, 0};
        return automation::S_OK;
    }
    automation::HRESULT GetVarDesc(uint32_t, automation::VariableDescription&) override
    {
        return automation::TYPE_E_ELEMENTNOTFOUND;
    }
    automation::HRESULT GetNames(automation::DispId id, uint32_t, std::vector<std::string>& names) override
    {
        if (id < 1 || static_cast<size_t>(id) > members.size()) return automation::TYPE_E_ELEMENTNOTFOUND;
        // Only the member's own name is given, with none for parameters.
        names = {members[static_cast<size_t>(id - 1)].name};
        return automation::S_OK;
    }
    automation::HRESULT GetDocumentation(automation::DispId id, automation::Documentation& documentation) override
    {
        if (id < 1 || static_cast<size_t>(id) > members.size()) return automation::TYPE_E_ELEMENTNOTFOUND;
        documentation = {members[static_cast<size_t>(id - 1)].name, "", 0, ""};
        return automation::S_OK;
    }
    automation::HRESULT GetIDsOfNames(std::span<const std::string_view> names, std::span<automation::DispId> ids) override
    {
        // Only names[0] is resolved and only ids[0] is written, so both spans need at least one
        // element. Case is ignored, and of two members with equal names the first one added wins.
        for (size_t i = 0; i < members.size(); ++i)
            if (platform::equalsNoCase(members[i].name, names[0])) {
                ids[0] = static_cast<automation::DispId>(i + 1);
                return automation::S_OK;
            }
        ids[0] = automation::DISPID_UNKNOWN;
        return automation::DISP_E_UNKNOWNNAME;
    }
};

}  // namespace movalt::automation_client::testing
