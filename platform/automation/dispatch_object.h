#pragma once

#include <atomic>
#include <memory>

#include "platform/automation/automation_class.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/ref.h"

namespace movalt::automation {

// The base of a server's objects: reference counting (the object deletes itself when its last
// reference goes), and a dispatch interface that finds, checks and calls the members of its
// class description, turning what the members' code throws into failures of the call: a
// DispatchError and any other exception become DISP_E_EXCEPTION with exception information, a
// lack of memory E_OUTOFMEMORY. Nothing a call does escapes Invoke.
class DispatchObject : public IDispatch {
public:
    explicit DispatchObject(std::shared_ptr<const AutomationClass> description);

    unsigned long AddRef() override;
    unsigned long Release() override;

    HRESULT GetTypeInfoCount(uint32_t& count) override;
    HRESULT GetTypeInfo(uint32_t index, LocaleId locale, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(std::span<const std::string_view> names, LocaleId locale, std::span<DispId> ids) override;
    HRESULT Invoke(DispId member, LocaleId locale, uint16_t flags, const DispatchParameters& parameters,
                   Variant* result, ExceptionInfo* exception, uint32_t* argumentError) override;

    const AutomationClass& description() const { return *description_; }

protected:
    ~DispatchObject() override = default;

private:
    std::shared_ptr<const AutomationClass> description_;
    std::atomic<unsigned long> references_{0};
};

// Names to identifiers for a class: the member first, then its parameters (their positions).
HRESULT idsOfNames(const AutomationClass& description, std::span<const std::string_view> names,
                   std::span<DispId> ids);

// A new object of a server's class, held by a first reference.
template <class Object, class... Arguments>
Ref<Object> makeObject(Arguments&&... arguments)
{
    return Ref<Object>(new Object(std::forward<Arguments>(arguments)...));
}

}  // namespace movalt::automation
