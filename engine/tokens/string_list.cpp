#include "engine/tokens/string_list.h"

#include "platform/text.h"

void TStringList::AddString(const char* text)
{
    if (!text || Exists(text)) return;
    items_.emplace_back(text);
}

bool TStringList::Exists(const char* text) const
{
    if (!text) return false;
    for (const auto& item : items_)
        if (movalt::platform::equalsNoCase(item, text)) return true;
    return false;
}

const char* TStringList::GetString(int i) const
{
    return i >= 0 && i < count() ? items_[static_cast<size_t>(i)].c_str() : "";
}

void TStringList::GetString(char* buffer, int size, int i) const
{
    if (!buffer || size <= 0 || i < 0 || i >= count()) return;
    movalt::platform::copyBounded(buffer, static_cast<size_t>(size), items_[static_cast<size_t>(i)]);
}

int TStringList::GetStringLength(int i) const
{
    return i >= 0 && i < count() ? static_cast<int>(items_[static_cast<size_t>(i)].size()) : 0;
}
