#include "platform/automation/automation_class.h"

#include <utility>

#include "platform/text.h"

namespace movalt::automation {

AutomationClass::AutomationClass(std::string name, Guid id, std::string documentation)
    : name_(std::move(name)), id_(id), documentation_(std::move(documentation))
{
}

AutomationClass& AutomationClass::add(Member member)
{
    member.id = static_cast<DispId>(members_.size() + 1);
    members_.push_back(std::move(member));
    return *this;
}

AutomationClass& AutomationClass::property(std::string name, uint16_t type, std::string documentation, Reader read,
                                           Writer write)
{
    return add({std::move(name), 0, std::move(documentation), false, type, {}, std::move(read), std::move(write)});
}

AutomationClass& AutomationClass::indexedProperty(std::string name, uint16_t type,
                                                  std::vector<ParameterDefinition> parameters,
                                                  std::string documentation, Reader read, Writer write)
{
    return add({std::move(name), 0, std::move(documentation), false, type, std::move(parameters), std::move(read),
                std::move(write)});
}

AutomationClass& AutomationClass::method(std::string name, uint16_t resultType,
                                         std::vector<ParameterDefinition> parameters, std::string documentation,
                                         Reader call)
{
    return add({std::move(name), 0, std::move(documentation), true, resultType, std::move(parameters),
                std::move(call), {}});
}

const AutomationClass::Member* AutomationClass::find(DispId id) const
{
    if (id < 1 || static_cast<size_t>(id) > members_.size()) return nullptr;
    return &members_[id - 1];
}

const AutomationClass::Member* AutomationClass::find(std::string_view name) const
{
    for (const auto& member : members_)
        if (platform::equalsNoCase(member.name, name)) return &member;
    return nullptr;
}

}  // namespace movalt::automation
