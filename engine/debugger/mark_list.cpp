#include "engine/debugger/mark_list.h"

#include <charconv>
#include <memory>

#include "platform/text.h"

using movalt::platform::equalsNoCase;

namespace {

constexpr size_t comparedLength = 63;

std::string_view comparedPart(std::string_view text)
{
    return text.substr(0, comparedLength);
}

}  // namespace

void TMarkList::AddVariable(const char* name)
{
    if (name && isVariable(name) < 0) items_.emplace_back(name);
}

int TMarkList::isVariable(const char* name) const
{
    if (!name) return -1;
    for (size_t i = 0; i < items_.size(); ++i) {
        std::string_view item = comparedPart(items_[i]);
        if (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (equalsNoCase(item, comparedPart(name))) return static_cast<int>(i);
    }
    return -1;
}

void TMarkList::DeleteVariable(const char* name)
{
    const int i = isVariable(name);
    if (i >= 0) items_.erase(items_.begin() + i);
}

void TMarkList::AddItem(const char* name, const char* file, int line)
{
    if (!file || line < 0) return;
    items_.push_back(std::string(name ? name : "") + "," + file + "," + std::to_string(line));
}

void TMarkList::AddString(const char* text)
{
    if (text) items_.emplace_back(text);
}

void TMarkList::DeleteItem(const char* file, int line)
{
    const int i = GetItemNum(file, line);
    if (i >= 0) items_.erase(items_.begin() + i);
}

bool TMarkList::split(const std::string& item, Parts& parts)
{
    const size_t first = item.find(',');
    const size_t last = item.rfind(',');
    if (first == std::string::npos || last == first) return false;
    parts.name = item.substr(0, first);
    parts.file = item.substr(first + 1, last - first - 1);
    const char* digits = item.data() + last + 1;
    const auto [end, error] = std::from_chars(digits, item.data() + item.size(), parts.line);
    return error == std::errc() && end != digits;
}

int TMarkList::GetItemNum(const char* file, int line) const
{
    if (!file || line < 0) return -1;
    Parts parts;
    for (size_t i = 0; i < items_.size(); ++i)
        if (split(items_[i], parts) && parts.line == line && equalsNoCase(parts.file, file)) return static_cast<int>(i);
    return -1;
}

int TMarkList::IsInList(const char* name) const
{
    if (!name) return -1;
    for (size_t i = 0; i < items_.size(); ++i) {
        const std::string_view item = items_[i];
        if (equalsNoCase(item.substr(0, item.find(',')), name)) return static_cast<int>(i);
    }
    return -1;
}

int TMarkList::GetItemInfo(char* name, char* file, int size, int i) const
{
    Parts parts;
    if (i < 0 || i >= GetCount() || !split(items_[static_cast<size_t>(i)], parts)) return -1;
    const size_t room = size > 0 ? static_cast<size_t>(size) : 0;
    if (name) movalt::platform::copyBounded(name, room, parts.name);
    if (file) movalt::platform::copyBounded(file, room, parts.file);
    return parts.line;
}

bool TMarkList::GetItem(char* buffer, int size, int i) const
{
    if (!buffer || i < 0 || i >= GetCount()) return false;
    movalt::platform::copyBounded(buffer, size > 0 ? static_cast<size_t>(size) : 0, items_[static_cast<size_t>(i)]);
    return true;
}

int TMarkList::GetLines(const char* file, int* lines, int max) const
{
    if (!file || !lines) return 0;
    int found = 0;
    Parts parts;
    for (const std::string& item : items_) {
        if (found >= max) break;
        if (split(item, parts) && equalsNoCase(parts.file, file)) lines[found++] = parts.line;
    }
    return found;
}

namespace {

std::unique_ptr<TMarkList> bookmarks;
std::unique_ptr<TMarkList> spies;
std::unique_ptr<TMarkList> breakpoints;
std::unique_ptr<TMarkList> functions;

}  // namespace

void _InitBookMarks() { bookmarks = std::make_unique<TMarkList>(); }
void _DeleteBookMarks() { bookmarks.reset(); }
TMarkList* _GetBookMarks() { return bookmarks.get(); }
void _InitSpyList() { spies = std::make_unique<TMarkList>(); }
void _DeleteSpyList() { spies.reset(); }
TMarkList* _GetSpyList() { return spies.get(); }
void _InitBreakList() { breakpoints = std::make_unique<TMarkList>(); }
void _DeleteBreakList() { breakpoints.reset(); }
TMarkList* _GetBreakPoints() { return breakpoints.get(); }
void _InitFuncList() { functions = std::make_unique<TMarkList>(); }
void _DeleteFuncList() { functions.reset(); }
TMarkList* _GetFuncList() { return functions.get(); }
