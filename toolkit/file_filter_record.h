#pragma once

#include <cstdint>

namespace movalt::toolkit {

// How a file's count compares with a filter's threshold.
enum FilterOperator : int32_t {
    FilterLess = 0,
    FilterEqual = 1,
    FilterGreater = 2,
    FilterDifferent = 3,
};

// The browser's filter on marker count, frame count and size in kilobytes, edited by the filter
// dialog; found counts the files that matched during the last build.
struct FileFilterRecord {
    bool markersOn = false;
    bool framesOn = false;
    bool sizeOn = false;
    int32_t markers = 0;
    int32_t frames = 0;
    int32_t sizeKb = 0;
    int32_t markersOperator = FilterLess;
    int32_t framesOperator = FilterLess;
    int32_t sizeOperator = FilterLess;
    int32_t found = 0;

    bool anyOn() const { return markersOn || framesOn || sizeOn; }
    // True when any filter that is on holds for the file (none on: false).
    bool isInSel(int32_t fileMarkers, int32_t fileFrames, int32_t fileSizeKb) const;
};

// The size in kilobytes that the size filter compares: the nearest integer, halves down.
int32_t filterKilobytes(int64_t bytes);

}  // namespace movalt::toolkit
