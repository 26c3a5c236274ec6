#pragma once

#include <cstdint>

// One compile or link error handed to a host. Hosts pass an array of these and its capacity.
struct TErrorReport {
    int32_t line;       // 1-based source line
    int32_t column;     // column within the line
    char file[1024];    // path of the source file; the engine's current file when the error has none
    char message[80];   // cut to 79 characters
    uint8_t flag;       // always 0
};
