#include "engine/sources/include_list.h"

#include <memory>

#include "platform/text.h"

namespace {

std::unique_ptr<TIncludeList> currentList;

}  // namespace

void TIncludeList::Add(const char* name)
{
    if (name) items_.emplace_back(name);
}

bool TIncludeList::Contains(const char* name) const
{
    if (!name) return false;
    for (const auto& item : items_)
        if (movalt::platform::equalsNoCase(item, name)) return true;
    return false;
}

void _InitIncludeList()
{
    currentList = std::make_unique<TIncludeList>();
}

void _CloseIncludeList()
{
    currentList.reset();
}

bool _IsIncludeInList(const char* name)
{
    return currentList && currentList->Contains(name);
}

void _AddIncludeInList(const char* name)
{
    if (currentList) currentList->Add(name);
}
