#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/link_painter.h"

// One segment of a stick figure: a chain of marker numbers (counted from 1) parsed from a text such
// as "1-2-3", with a screen position per entry for drawing.
class TSegment {
public:
    // Room for capacity entries; every position starts missing.
    TSegment(const char* text, int32_t markerLimit, int32_t capacity, float missing);

    // Parses the text: 0, or 1 for a number below 1 or above the marker limit, 2 for more numbers
    // than markers, 3 when the segment is full. Empty parts ("1--2") are passed over.
    int32_t ParseSegment();
    // The numbers joined by "-"; returns their count.
    int32_t GetLinkStr(std::string& dst) const;
    bool Contain(int32_t marker) const;
    // The numbers become markers (nothing when there are none, or more than the capacity), the text
    // is rebuilt from them and their positions become missing.
    void reset(std::span<const int32_t> markers);
    // The texts are equal without regard to case.
    bool SameText(const TSegment& other) const;

    // Every entry of that marker gets the position.
    void PutDataPoint(TPoint point, int32_t marker);
    void PutDataPoint(int32_t x, int32_t y, int32_t marker);
    // The position of the first entry of that marker; false when the segment does not hold it.
    bool GetDataPoint(TPoint& point, int32_t marker) const;
    void SetMissing(float value) { missing_ = value; }
    // Every position of that marker (all of them for a negative marker) becomes missing.
    void ResetPositions(int32_t marker);

    void MoveToPoint(movalt::data::LinkPainter& painter, int32_t index) const;
    void LineToPoint(movalt::data::LinkPainter& painter, int32_t index) const;
    // Runs of valid positions joined by lines, each run's first point marked; a missing position
    // marks the last point drawn and breaks the run. A segment of one marker is a dot.
    void DrawSegment(movalt::data::LinkPainter& painter) const;

    std::span<const int32_t> GetMarkers() const { return markers_; }
    int32_t GetCount() const { return static_cast<int32_t>(markers_.size()); }
    const std::string& GetText() const { return text_; }
    void SetMarkerLimit(int32_t limit) { markerLimit_ = limit; }

private:
    bool isMissing(TPoint point) const;
    void drawMark(movalt::data::LinkPainter& painter, TPoint point, int32_t halfWidth) const;

    int32_t markerLimit_;
    std::vector<int32_t> markers_;
    std::string text_;
    std::vector<TPoint> positions_;
    int32_t capacity_;
    float missing_;
};
