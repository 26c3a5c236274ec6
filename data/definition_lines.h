#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The lines of definition files (and of the model text files that share their syntax): a key, ':'
// and a value, such as "#P:10", "#3:RASI" or "#E:Heel,12".
namespace movalt::data {

struct KeyedLine {
    std::string_view key;  // the text before the first ':'
    std::string_view value;  // the rest of the line: labels and events may hold ':' ("Matt:C7")
};

// False for a line without ':', which sets nothing ("[DFN]", "[MKR]", the marker links).
bool splitKeyedLine(std::string_view line, KeyedLine& keyed);
// n for a label key "#n" (n from 1), else 0.
int32_t labelNumber(std::string_view key);
// The pieces of a value between separators, empty pieces left out ("a,,b" gives a and b).
std::vector<std::string_view> pieces(std::string_view value, std::string_view separators);

// An event value: its text up to the first ',' and the frame after it (-1 when there is none);
// a value of commas only is the event "Event".
struct EventValue {
    std::string text;
    int32_t frame = -1;
};
EventValue parseEventValue(std::string_view value);

}  // namespace movalt::data
