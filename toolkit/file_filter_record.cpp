#include "toolkit/file_filter_record.h"

#include <cmath>

namespace movalt::toolkit {

namespace {

bool holds(int32_t value, int32_t op, int32_t threshold)
{
    switch (op) {
    case FilterLess: return value < threshold;
    case FilterEqual: return value == threshold;
    case FilterGreater: return value > threshold;
    case FilterDifferent: return value != threshold;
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
    const double kb = static_cast<double>(bytes) / 1024;
    const double below = std::floor(kb);
    const double rounded = below + 0.5 >= kb ? below : std::ceil(kb);
    return rounded > INT32_MAX ? INT32_MAX : static_cast<int32_t>(rounded);
}

}  // namespace movalt::toolkit
