/*
 * Tests a file's marker count, frame count and size against the filters that are on. One match is
 * enough: the filters are joined by "or".
 */
#include "toolkit/file_filter_record.h"

#include "platform/arithmetic.h"

namespace movalt::toolkit {

namespace {

bool holds(int32_t value, int32_t op, int32_t threshold)
{
    switch (op) {
    case FilterLess: return value < threshold;
    case FilterEqual: return value == threshold;
    case FilterGreater: return value > threshold;
    case FilterDifferent: return value != threshold;
    // An unknown operator matches no file.
    default: return false;
    }
}

}  // namespace

bool FileFilterRecord::isInSel(int32_t fileMarkers, int32_t fileFrames, int32_t fileSizeKb) const
{
    return (markersOn && holds(fileMarkers, markersOperator, markers)) ||
           (framesOn && holds(fileFrames, framesOperator, frames)) || (sizeOn && holds(fileSizeKb, sizeOperator, sizeKb));
}

int32_t filterKilobytes(int64_t bytes)
{
    // Divides as double to keep the fraction for the rounding: 1536 bytes are 1.5 and give 1, 1537
    // give 2.
    return platform::roundHalfDown(static_cast<double>(bytes) / 1024);
}

}  // namespace movalt::toolkit
