#include "engine/tokens/lex_list.h"

#include <algorithm>
#include <ostream>

#include "platform/text.h"

namespace {

constexpr int textSize = 256;

std::string textOf(const LexObj& object)
{
    char buffer[textSize];
    object.PrintString(buffer, textSize);
    return buffer;
}

}  // namespace

LexList::~LexList()
{
    while (head_) Remove(head_);
}

void LexList::Add(LexObj* object)
{
    if (!object || object->list_ || object == this) return;
    object->list_ = this;
    object->previous_ = tail_;
    object->next_ = nullptr;
    if (tail_)
        tail_->next_ = object;
    else
        head_ = object;
    tail_ = object;
    ++count_;
}

bool LexList::unlink(LexObj* object) noexcept
{
    if (!object || object->list_ != this) return false;
    if (object->previous_)
        object->previous_->next_ = object->next_;
    else
        head_ = object->next_;
    if (object->next_)
        object->next_->previous_ = object->previous_;
    else
        tail_ = object->previous_;
    object->next_ = object->previous_ = nullptr;
    object->list_ = nullptr;
    --count_;
    return true;
}

void LexList::Remove(LexObj* object)
{
    if (unlink(object)) delete object;
}

LexObj* LexList::operator()(const char* key) const
{
    if (!key) return nullptr;
    for (LexObj* object = head_; object; object = object->next_) {
        const char* candidate = object->key();
        if (candidate && movalt::platform::equalsNoCase(candidate, key)) return object;
    }
    return nullptr;
}

int LexList::FindString(char* text) const
{
    if (!text) return -1;
    std::transform(text, text + std::char_traits<char>::length(text), text, movalt::platform::toUpperAscii);
    int position = 0;
    for (LexObj* object = head_; object; object = object->next_, ++position)
        if (movalt::platform::equalsNoCase(textOf(*object), text)) return position;
    return -1;
}

std::vector<std::string> LexList::GetList() const
{
    std::vector<std::string> texts;
    for (LexObj* object = head_; object; object = object->next_) texts.push_back(textOf(*object));
    return texts;
}

void LexList::print(std::ostream& os) const
{
    for (LexObj* object = head_; object; object = object->next_) {
        object->print(os);
        os << '\n';
    }
}

void LexList::PrintString(char* buffer, int size) const
{
    if (!buffer || size <= 0) return;
    std::string text;
    for (LexObj* object = head_; object; object = object->next_) {
        const std::string line = textOf(*object) + "\n";
        if (text.size() + line.size() >= static_cast<size_t>(size)) break;
        text += line;
    }
    movalt::platform::copyBounded(buffer, static_cast<size_t>(size), text);
}

void LexStack::Push(LexObj* object)
{
    Add(byReference_ ? new LexRef(object) : object);
}

void LexStack::Pop()
{
    Remove(tail());
}

LexObj* LexStack::Last() const noexcept
{
    LexObj* top = tail();
    if (byReference_)
        if (const auto* reference = dynamic_cast<const LexRef*>(top)) return reference->target();
    return top;
}
