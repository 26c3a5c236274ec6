#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/printf_text.h"
#include "data/tevent.h"

namespace movalt::data {

// The texts of the trial model, in French or English after the user's default language, looked up
// again at every use.
enum class DataFileText {
    markerLabel = 0,  // %d: marker number from 1
    channelLabel = 1,  // %d: channel number from 1
    frequency = 2,  // prompt of the rate questions
    readError = 3,  // %s: path
    lineTooLong = 5,  // %ld: line number, %s: path, %ld: the longest line read
    truncated = 6,  // %s: path
    badRate = 7,  // %s: path, %s: the rate as given
    badSize = 8,  // %s: path, %s: what, %ld: its value
    writeFailed = 9,  // %s: path, %s: reason
    outsideFolder = 10,  // %s: the file that names it, %s: the name
    noPoints = 11,  // %s: path
    tooManyColumns = 12,  // %s: path, %ld: columns, %ld: the most the format holds
    notTrt = 13,  // %s: path
    outOfMemory = 14,  // %s: path
    newTrialRate = 15,  // %s: the rate as given
    newTrialSize = 16,  // %s: what, %ld: its value
    newTrialMemory = 17,  // %ld: markers, %ld: frames
    notTextTable = 18,  // %s: path
};

const char* dataFileText(DataFileText text);

template <typename... Args>
std::string dataFileMessage(DataFileText text, Args... arguments)
{
    return printfText(dataFileText(text), arguments...);
}

// n entries numbered 1 .. n made from a text with one %d (markerLabel, channelLabel).
std::unique_ptr<TNameList> numberedLabels(DataFileText text, int32_t n);

}  // namespace movalt::data
