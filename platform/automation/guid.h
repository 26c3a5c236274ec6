#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace movalt::automation {

// A 128-bit identifier of a class of automation objects or of an interface, written as
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hexadecimal digits, either case).
struct Guid {
    std::array<uint8_t, 16> bytes{};

    // None for any text that is not exactly that form.
    static std::optional<Guid> parse(std::string_view text);
    // The braced form in upper case.
    std::string text() const;
    bool isNull() const { return bytes == std::array<uint8_t, 16>{}; }

    friend bool operator==(const Guid&, const Guid&) = default;
};

using ClassId = Guid;
using InterfaceId = Guid;

// The interfaces that QueryInterface answers for every automation object of this layer.
extern const InterfaceId IID_IUnknown;
extern const InterfaceId IID_IDispatch;

}  // namespace movalt::automation
