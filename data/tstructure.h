#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/link_painter.h"
#include "data/tsegment.h"

// The marker links of a trial, parsed from its link text: segments separated by ",", each a chain
// of marker numbers counted from 1 separated by "-" (1-2-3,4-5). Programs that show trials draw
// them; the marker-link writers walk them.
class TStructure {
public:
    static constexpr int32_t mostSegments = 2048;
    // Markers one segment can hold, plus one.
    static constexpr int32_t segmentCapacity = 2048;

    TStructure(const char* text, int32_t markerLimit, float missing);
    TStructure(const TStructure&) = delete;
    TStructure& operator=(const TStructure&) = delete;

    // Splits the text into segments (empty parts and repeated segments dropped, at most
    // mostSegments) and parses them in order up to the first that fails, whose result becomes the
    // error (1 marker number out of range, 2 more numbers than markers, 3 a segment full or too many
    // segments). Nothing unless the error is 0.
    void ParseLink();
    // False when a segment held has the same text without regard to case.
    bool CheckSegment(const TSegment& segment) const;
    // The text continues with more (the caller writes any separating ","), and is parsed again.
    void AddLink(const char* more);

    TSegment* GetSegment(int32_t i) const;
    // The numbers of segment i joined by "-", or an empty text.
    void GetOneLinkStr(std::string& dst, int32_t i) const;
    // The text of the segments held, as ParseLink would read it back.
    std::string GetLinkText() const;

    // Each segment in order, with a pen of the given width in a colour that changes with the
    // segment when colour is set, else with the painter's current pen.
    void DrawLinks(movalt::data::LinkPainter& painter, bool colour, int32_t width) const;
    void DrawSegment(movalt::data::LinkPainter& painter, int32_t i) const;

    void SetData(int32_t x, int32_t y, int32_t marker);
    bool GetData(int32_t& x, int32_t& y, int32_t marker) const;
    // Every position (or those of one marker) becomes the structure's missing value.
    void ResetData();
    void ResetData(int32_t marker);

    bool IsIn(int32_t marker) const;
    // 1 per segment of 2 or more markers, plus 1 for each of 3 or more.
    int32_t GetNbLinks2() const;
    // The segments of one marker that no longer segment holds; their markers go to values.
    int32_t GetNbLinks1(std::span<int32_t> values) const;
    // The marker (counted from 1) leaves every chain and the higher numbers move down by one; a
    // chain left with fewer than two markers is dropped, as is a one-marker segment of that marker.
    void DeleteMarker(int32_t marker);

    const std::string& GetText() const { return text_; }
    int32_t GetError() const { return error_; }
    int32_t GetCount() const { return static_cast<int32_t>(segments_.size()); }

private:
    std::string text_;
    int32_t error_ = -1;
    int32_t markerLimit_;
    float missing_;
    std::vector<std::unique_ptr<TSegment>> segments_;
};
