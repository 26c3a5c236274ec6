#include "data/tsegment.h"

#include <algorithm>

#include "data/number_text.h"
#include "platform/arithmetic.h"
#include "platform/text.h"

namespace {

std::string joinNumbers(std::span<const int32_t> numbers)
{
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i != 0) text += '-';
        text += std::to_string(numbers[i]);
    }
    return text;
}

}  // namespace

TSegment::TSegment(const char* text, int32_t markerLimit, int32_t capacity, float missing)
    : markerLimit_(markerLimit), text_(text ? text : ""), capacity_(capacity), missing_(missing)
{
}

int32_t TSegment::ParseSegment()
{
    markers_.clear();
    positions_.clear();
    std::string_view rest = text_;
    while (!rest.empty()) {
        const size_t dash = rest.find('-');
        const std::string_view part = rest.substr(0, dash);
        rest = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
        if (part.empty()) continue;
        const int32_t marker = movalt::data::leadingInteger(part);
        if (marker < 1 || marker > markerLimit_) return 1;
        if (GetCount() == markerLimit_) return 2;
        markers_.push_back(marker);
        const int32_t unset = movalt::platform::truncToInt32(missing_);
        positions_.push_back({unset, unset});
        if (GetCount() > capacity_ - 1) return 3;
    }
    return 0;
}

int32_t TSegment::GetLinkStr(std::string& dst) const
{
    dst = joinNumbers(markers_);
    return GetCount();
}

bool TSegment::Contain(int32_t marker) const
{
    return std::find(markers_.begin(), markers_.end(), marker) != markers_.end();
}

void TSegment::reset(std::span<const int32_t> markers)
{
    if (markers.empty() || markers.size() > static_cast<size_t>(capacity_)) return;
    markers_.assign(markers.begin(), markers.end());
    text_ = joinNumbers(markers_);
    const int32_t unset = movalt::platform::truncToInt32(missing_);
    positions_.assign(markers_.size(), TPoint{unset, unset});
}

bool TSegment::SameText(const TSegment& other) const
{
    return movalt::platform::equalsNoCase(text_, other.text_);
}

void TSegment::PutDataPoint(TPoint point, int32_t marker)
{
    for (size_t i = 0; i < markers_.size(); ++i)
        if (markers_[i] == marker) positions_[i] = point;
}

void TSegment::PutDataPoint(int32_t x, int32_t y, int32_t marker)
{
    PutDataPoint(TPoint{x, y}, marker);
}

bool TSegment::GetDataPoint(TPoint& point, int32_t marker) const
{
    for (size_t i = 0; i < markers_.size(); ++i)
        if (markers_[i] == marker) {
            point = positions_[i];
            return true;
        }
    return false;
}

void TSegment::ResetPositions(int32_t marker)
{
    const int32_t unset = movalt::platform::truncToInt32(missing_);
    for (size_t i = 0; i < markers_.size(); ++i)
        if (marker < 0 || markers_[i] == marker) positions_[i] = {unset, unset};
}

bool TSegment::isMissing(TPoint point) const
{
    const int32_t unset = movalt::platform::truncToInt32(missing_);
    return point.x == unset || point.y == unset;
}

void TSegment::MoveToPoint(movalt::data::LinkPainter& painter, int32_t index) const
{
    if (index < 0 || index >= GetCount() || isMissing(positions_[index])) return;
    painter.moveTo(positions_[index]);
}

void TSegment::LineToPoint(movalt::data::LinkPainter& painter, int32_t index) const
{
    if (index < 0 || index >= GetCount() || isMissing(positions_[index])) return;
    painter.lineTo(positions_[index]);
}

void TSegment::drawMark(movalt::data::LinkPainter& painter, TPoint point, int32_t halfWidth) const
{
    painter.ellipse(point.x - halfWidth, point.y - halfWidth, point.x + halfWidth, point.y + halfWidth);
}

void TSegment::DrawSegment(movalt::data::LinkPainter& painter) const
{
    if (GetCount() == 1) {
        if (!isMissing(positions_[0])) drawMark(painter, positions_[0], 2);
        return;
    }
    bool runStart = true;
    const TPoint* lastDrawn = nullptr;
    for (const TPoint& point : positions_) {
        if (isMissing(point)) {
            if (lastDrawn) drawMark(painter, *lastDrawn, 2);
            runStart = true;
        } else if (runStart) {
            painter.moveTo(point);
            drawMark(painter, point, 1);
            runStart = false;
            lastDrawn = &point;
        } else {
            painter.lineTo(point);
            lastDrawn = &point;
        }
    }
}
