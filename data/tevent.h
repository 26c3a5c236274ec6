#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A text and a number: an event (label and frame) and the element of every name list (label and
// its number from 1, or an index or a count).
class TEvent {
public:
    // Room of text, terminator included: every text handed out of a name list fits a buffer of
    // this size.
    static constexpr size_t textSize = 80;

    // What a growing name list puts in a new slot.
    TEvent();
    // A null text gives "Event"; a longer text is cut to 79 bytes, before a partial UTF-8 character.
    TEvent(int32_t number, const char* text);
    TEvent(int32_t number, std::string_view text);

    void GetEvent(int32_t& number, char* dst) const;
    // Length of the text plus 1.
    int GetEventLen() const;
    int32_t GetEventNum() const { return number; }
    char* GetEventChar(char* dst) const;

    char text[textSize];
    int32_t number;
};

// A growable list of events or names.
using TNameList = std::vector<TEvent>;
