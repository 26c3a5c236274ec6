#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "platform/automation/variant.h"

class CArray;

// How many elements of a script array a call passes, and the slots that carry them: slot 0 for the
// result (or a put's new value), then the arguments, the first in the last slot.
namespace movalt::automation_client {

// No call passes more arguments.
inline constexpr int32_t maximumArguments = 8;

// Property reads with arguments: 0 to 7 as given, any other count eight.
int32_t propertyReadCount(int32_t count);
// Object property reads with arguments: up to eight; a negative count gives eight empty arguments.
int32_t objectPropertyReadCount(int32_t count);
// Property writes: the positional arguments after the new value (element 0), 1 to 7.
int32_t propertyWriteCount(int32_t count);
// Methods without result: up to seven; none when nothing is to be invoked (a negative count).
std::optional<int32_t> voidMethodCount(int32_t count);
// Methods with a result: the count clamped to the array's elements (all of them when negative);
// none when that is eight or more.
std::optional<int32_t> methodCount(int32_t count, int32_t elements);

// The slots of one invocation for `count` arguments taken from elements first, first + 1, ... of the
// array (an element the array does not have is reported by the array, which then stands in for it);
// without an array the arguments are empty. Arguments travel by reference, so that a server can
// answer through a by-reference parameter; what it changed is written back into the array.
class ArgumentPack {
public:
    ArgumentPack(CArray* arguments, int32_t count, int32_t first = 0);
    ArgumentPack(const ArgumentPack&) = delete;
    ArgumentPack& operator=(const ArgumentPack&) = delete;

    std::span<automation::Variant> slots() { return count_ == 0 ? std::span(&single_, 1) : std::span(storage_.data(), count_ + 1); }
    // Slot 0 carries a property's new value.
    void setNewValue(automation::Variant value) { slots()[0] = std::move(value); }
    // After a call that succeeded: each element whose argument the server replaced takes the new value.
    void writeBack();

private:
    // What identifies a value as sent: its type and its payload, a text, array or object by its
    // address, so that a value the server replaced differs even where its content is the same.
    struct Sent {
        uint16_t type;
        uint64_t payload;
    };
    static Sent sentForm(const automation::Variant& v);

    // The argument the server sees through slot count - i.
    automation::Variant& value(int32_t i) { return storage_[static_cast<size_t>(count_ + 1 + i)]; }

    CArray* array_;
    int32_t first_;
    size_t count_;
    // Calls without arguments, the most frequent, allocate nothing: their one slot.
    automation::Variant single_;
    // The slots, then the arguments, in one block.
    std::vector<automation::Variant> storage_;
    std::array<Sent, maximumArguments> sent_;
};

}  // namespace movalt::automation_client
