#include "ide/packaging/key_code.h"

#include <limits>
#include <string>

#include "engine/host_link.h"
#include "engine/messages.h"
#include "platform/ui_services.h"

namespace movalt::ide {

namespace {

// What a key code's entry takes: a number, its sign and blanks.
constexpr std::string_view keyCodeCharacters = "-0123456789 ";

}  // namespace

int32_t keyCodeFromText(std::string_view text)
{
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos)
        return 0;
    const bool negative = text[at] == '-';
    if (negative || text[at] == '+')
        ++at;
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            break;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t askKeyCode(int maxLength)
{
    std::string text;
    if (!platform::ui().askRestrictedString(text, engine::message(engine::Message::KeyCode), maxLength, keyCodeCharacters,
                                            GetAppPointer()))
        return 0;
    return keyCodeFromText(text);
}

}  // namespace movalt::ide
