#include "data/tstructure.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Gray, light blue, light cyan, light green, light magenta, light red, light yellow, light gray.
constexpr std::array<movalt::data::LinkColour, 8> segmentColours{{
    {128, 128, 128},
    {0, 0, 255},
    {0, 255, 255},
    {0, 255, 0},
    {255, 0, 255},
    {255, 0, 0},
    {255, 255, 0},
    {192, 192, 192},
}};

}  // namespace

TStructure::TStructure(const char* text, int32_t markerLimit, float missing)
    : text_(text ? text : ""), error_(0), markerLimit_(markerLimit), missing_(missing)
{
    ParseLink();
}

void TStructure::ParseLink()
{
    if (error_ != 0) return;
    segments_.clear();
    bool full = false;
    std::string_view rest = text_;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string part(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (part.empty()) continue;
        auto segment = std::make_unique<TSegment>(part.c_str(), markerLimit_, segmentCapacity, -1.0f);
        if (!CheckSegment(*segment)) continue;
        if (GetCount() == mostSegments) {
            full = true;
            break;
        }
        segments_.push_back(std::move(segment));
    }
    for (const auto& segment : segments_) {
        error_ = segment->ParseSegment();
        if (error_ != 0) return;
    }
    if (full) error_ = 3;
}

bool TStructure::CheckSegment(const TSegment& segment) const
{
    return std::none_of(segments_.begin(), segments_.end(),
                        [&](const auto& held) { return held->SameText(segment); });
}

void TStructure::AddLink(const char* more)
{
    if (more) text_ += more;
    ParseLink();
}

TSegment* TStructure::GetSegment(int32_t i) const
{
    return i >= 0 && i < GetCount() ? segments_[static_cast<size_t>(i)].get() : nullptr;
}

void TStructure::GetOneLinkStr(std::string& dst, int32_t i) const
{
    dst.clear();
    if (const TSegment* segment = GetSegment(i)) segment->GetLinkStr(dst);
}

std::string TStructure::GetLinkText() const
{
    std::string text;
    for (const auto& segment : segments_) {
        if (!text.empty()) text += ',';
        text += segment->GetText();
    }
    return text;
}

void TStructure::DrawLinks(movalt::data::LinkPainter& painter, bool colour, int32_t width) const
{
    for (size_t i = 0; i < segments_.size(); ++i) {
        if (colour) painter.setPen(segmentColours[i % segmentColours.size()], width);
        segments_[i]->DrawSegment(painter);
    }
}

void TStructure::DrawSegment(movalt::data::LinkPainter& painter, int32_t i) const
{
    if (const TSegment* segment = GetSegment(i)) segment->DrawSegment(painter);
}

void TStructure::SetData(int32_t x, int32_t y, int32_t marker)
{
    for (const auto& segment : segments_) segment->PutDataPoint(x, y, marker);
}

bool TStructure::GetData(int32_t& x, int32_t& y, int32_t marker) const
{
    TPoint point;
    for (const auto& segment : segments_)
        if (segment->GetDataPoint(point, marker)) {
            x = point.x;
            y = point.y;
            return true;
        }
    return false;
}

void TStructure::ResetData()
{
    ResetData(-1);
}

void TStructure::ResetData(int32_t marker)
{
    for (const auto& segment : segments_) {
        segment->SetMissing(missing_);
        segment->ResetPositions(marker);
    }
}

bool TStructure::IsIn(int32_t marker) const
{
    return std::any_of(segments_.begin(), segments_.end(), [&](const auto& segment) { return segment->Contain(marker); });
}

int32_t TStructure::GetNbLinks2() const
{
    int32_t links = 0;
    for (const auto& segment : segments_) links += (segment->GetCount() >= 2) + (segment->GetCount() >= 3);
    return links;
}

int32_t TStructure::GetNbLinks1(std::span<int32_t> values) const
{
    int32_t found = 0;
    size_t written = 0;
    for (const auto& segment : segments_) {
        if (segment->GetCount() != 1) continue;
        const int32_t marker = segment->GetMarkers()[0];
        const bool linked = std::any_of(segments_.begin(), segments_.end(), [&](const auto& other) {
            return other->GetCount() >= 2 && other->Contain(marker);
        });
        if (linked) continue;
        ++found;
        if (written < values.size()) values[written++] = marker;
    }
    return found;
}

void TStructure::DeleteMarker(int32_t marker)
{
    markerLimit_ = std::max(markerLimit_ - 1, 0);
    std::vector<std::unique_ptr<TSegment>> renumbered;
    for (auto& segment : segments_) {
        const size_t before = segment->GetMarkers().size();
        std::vector<int32_t> kept;
        for (const int32_t number : segment->GetMarkers()) {
            if (number == marker) continue;
            const int32_t moved = number > marker ? number - 1 : number;
            // Removing a marker joins its neighbours; a neighbour joined to itself is no link.
            if (kept.empty() || kept.back() != moved) kept.push_back(moved);
        }
        if (kept.empty() || (before >= 2 && kept.size() < 2)) continue;
        segment->SetMarkerLimit(markerLimit_);
        segment->reset(kept);
        const bool repeated = std::any_of(renumbered.begin(), renumbered.end(),
                                          [&](const auto& held) { return held->SameText(*segment); });
        if (!repeated) renumbered.push_back(std::move(segment));
    }
    segments_ = std::move(renumbered);
    text_ = GetLinkText();
}
