#pragma once

#include <cstdint>
#include <string>

#include "data/printf_text.h"

namespace movalt::data {

// The texts of the trial record, in French or English after the user's default language, looked
// up again at every use.
enum class C3DText {
    markerLabel = 0,  // "Marker #%d " (the trailing space is part of it)
    channelLabel = 1,
    frequency = 2,
    processorError = 3,
    emptyFile = 4,  // %s: path
    dataOffsetError = 5,
    readingFrame = 6,
    outOfMemory = 7,  // %s: path
    truncatedFile = 9,  // %s: path
    damagedParameters = 10,  // %s: path, %ld: byte offset of the broken record
    tooLargeForC3D = 11,  // %s: what, %ld: how many, %ld: the most the format holds
    writeFailed = 12,  // %s: path, %s: reason
    badParameter = 13,  // %s: path, %s: group:parameter, %ld: its value
    analogLayoutMismatch = 14,  // %s: path, %ld: header analog words, %ld: header samples, %ld: ANALOG:USED
};

const char* c3dText(C3DText text);

// The text with its printf arguments (texts as const char*, numbers as int or long).
template <typename... Args>
std::string c3dMessage(C3DText text, Args... arguments)
{
    return printfText(c3dText(text), arguments...);
}

}  // namespace movalt::data
