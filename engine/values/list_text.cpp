#include "engine/values/list_text.h"

#include "platform/text.h"

namespace movalt::values {

namespace {

constexpr std::string_view cutMark = "...";

}  // namespace

ListText::ListText(int max, std::string_view open, std::string_view separator)
    : max_(max > 0 ? static_cast<size_t>(max) : 0), separator_(separator), text_(open)
{
}

bool ListText::add(std::string_view item, bool last)
{
    if (cut_) return false;
    if (text_.size() + 20 >= max_) {
        text_ += cutMark;
        cut_ = true;
        return false;
    }
    // Room for the item and its separator, keeping room for "...", a closing mark and the terminator.
    const size_t room = max_ - text_.size() - cutMark.size() - 2;
    const std::string_view separator = last ? std::string_view() : std::string_view(separator_);
    if (item.size() + separator.size() > room) {
        text_ += platform::boundedText(item, room);
        text_ += cutMark;
        cut_ = true;
        return false;
    }
    text_ += item;
    text_ += separator;
    return true;
}

void ListText::finish(std::string_view close, char* buffer)
{
    text_ += close;
    platform::copyBounded(buffer, max_, text_);
}

}  // namespace movalt::values
