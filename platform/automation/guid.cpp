#include "platform/automation/guid.h"

namespace movalt::automation {

namespace {

// Where the 32 digits sit in "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": every other position is
// a brace or a hyphen.
constexpr size_t textLength = 38;

bool isSeparatorPosition(size_t position)
{
    return position == 9 || position == 14 || position == 19 || position == 24;
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Our own identifiers for the two interfaces every object may be asked for.
const InterfaceId IID_IUnknown = *Guid::parse("{6D0B6F0E-2C5A-4B8E-9A51-0C7E3D2A1000}");
const InterfaceId IID_IDispatch = *Guid::parse("{6D0B6F0E-2C5A-4B8E-9A51-0C7E3D2A1001}");

std::optional<Guid> Guid::parse(std::string_view text)
{
    if (text.size() != textLength || text.front() != '{' || text.back() != '}') return std::nullopt;
    Guid guid;
    size_t digit = 0;
    for (size_t position = 1; position + 1 < textLength; ++position) {
        if (isSeparatorPosition(position)) {
            if (text[position] != '-') return std::nullopt;
            continue;
        }
        const int value = digitValue(text[position]);
        if (value < 0) return std::nullopt;
        guid.bytes[digit / 2] = static_cast<uint8_t>(guid.bytes[digit / 2] << 4 | value);
        ++digit;
    }
    return guid;
}

std::string Guid::text() const
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "{";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text + "}";
}

}  // namespace movalt::automation
