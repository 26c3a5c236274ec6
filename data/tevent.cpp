#include "data/tevent.h"

#include <cstring>

#include "platform/text.h"

TEvent::TEvent() : TEvent(-1, "Event") {}

TEvent::TEvent(int32_t number, const char* text)
    : TEvent(number, text ? std::string_view(text) : std::string_view("Event"))
{
}

TEvent::TEvent(int32_t number, std::string_view text) : number(number)
{
    movalt::platform::copyBounded(this->text, textSize, text);
}

void TEvent::GetEvent(int32_t& number, char* dst) const
{
    number = this->number;
    GetEventChar(dst);
}

int TEvent::GetEventLen() const
{
    return static_cast<int>(std::strlen(text)) + 1;
}

char* TEvent::GetEventChar(char* dst) const
{
    if (dst) std::memcpy(dst, text, std::strlen(text) + 1);
    return dst;
}
