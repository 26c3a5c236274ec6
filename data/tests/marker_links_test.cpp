#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/tstructure.h"

using movalt::data::LinkColour;
using movalt::data::LinkPainter;

namespace {

// Writes down every drawing call as a short text.
class RecordingPainter : public LinkPainter {
public:
    void setPen(LinkColour colour, int32_t width) override
    {
        calls.push_back("pen " + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
                        std::to_string(colour.blue) + " w" + std::to_string(width));
    }
    void moveTo(TPoint p) override { calls.push_back("move " + text(p)); }
    void lineTo(TPoint p) override { calls.push_back("line " + text(p)); }
    void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        calls.push_back("ellipse " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) +
                        "," + std::to_string(bottom));
    }

    std::vector<std::string> calls;

private:
    static std::string text(TPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
};

std::vector<std::string> segmentTexts(const TStructure& links)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < links.GetCount(); ++i) {
        std::string text;
        links.GetOneLinkStr(text, i);
        texts.push_back(text);
    }
    return texts;
}

}  // namespace

TEST(MarkerLinks, ParseSegmentsAndTheirErrors)
{
    struct Case {
        const char* text;
        int32_t markers;
        int32_t error;
        std::vector<std::string> segments;
    };
    const Case cases[] = {
        {"1-2-3,4-5", 5, 0, {"1-2-3", "4-5"}},
        {"1-2,1-2,2-3", 5, 0, {"1-2", "2-3"}},  // the repeated segment is dropped
        {"1-6", 5, 1, {"1"}},
        {"0-1", 5, 1, {""}},
        {"1-2-3-4", 3, 1, {"1-2-3"}},  // 4 is above the limit; what was parsed stays
        {"1-1-1-1", 3, 2, {"1-1-1"}},
        {"2-1,1-9,3", 3, 1, {"2-1", "1", ""}},  // parsing stops at the first error
        {"", 3, 0, {}},
        {",1--2,", 3, 0, {"1-2"}},  // empty parts are passed over
    };
    for (const Case& c : cases) {
        const TStructure links(c.text, c.markers, -1.0f);
        EXPECT_EQ(links.GetError(), c.error) << c.text;
        EXPECT_EQ(segmentTexts(links), c.segments) << c.text;
    }
    std::string text = "unchanged";
    TStructure("1-2", 2, -1.0f).GetOneLinkStr(text, 5);
    EXPECT_EQ(text, "") << "a segment that is not there gives an empty text";
}

TEST(MarkerLinks, TooManySegmentsAreRefused)
{
    std::string text;
    for (int32_t i = 0; i <= TStructure::mostSegments; ++i) text += "1-" + std::to_string(i + 2) + ",";
    const TStructure links(text.c_str(), TStructure::mostSegments + 2, -1.0f);
    EXPECT_EQ(links.GetCount(), TStructure::mostSegments);
    EXPECT_EQ(links.GetError(), 3);
}

TEST(MarkerLinks, CountsAddsAndFinds)
{
    EXPECT_EQ(TStructure("1-2,3,4-5-6", 6, -1.0f).GetNbLinks2(), 3);
    int32_t values[4] = {};
    EXPECT_EQ(TStructure("1-2,2,7", 7, -1.0f).GetNbLinks1(values), 1);
    EXPECT_EQ(values[0], 7);
    int32_t none[1] = {};
    EXPECT_EQ(TStructure("3,4,5", 7, -1.0f).GetNbLinks1(std::span<int32_t>(none, 1)), 3)
        << "every segment counts, even those the array has no room for";

    TStructure links("1-2", 5, -1.0f);
    links.AddLink(",4-5");
    EXPECT_EQ(links.GetText(), "1-2,4-5");
    EXPECT_EQ(segmentTexts(links), (std::vector<std::string>{"1-2", "4-5"}));
    EXPECT_TRUE(links.IsIn(4));
    EXPECT_FALSE(links.IsIn(3));
    EXPECT_TRUE(links.GetSegment(1)->Contain(5));
    EXPECT_EQ(links.GetSegment(2), nullptr);
}

TEST(MarkerLinks, DeletingAMarkerTakesItOutOfEveryChain)
{
    struct Case {
        const char* text;
        int32_t marker;
        const char* expected;
    };
    const Case cases[] = {
        {"1-2-3", 2, "1-2"},  // not 1-1-2: marker 1 must not be linked to itself
        {"3-4", 2, "2-3"},
        {"1-2,2-3,4", 2, "3"},  // chains left with one marker go
        {"1-2-1,3-4", 2, "2-3"},  // 1-1 is no link
        {"1-3,1-2-3", 2, "1-2"},  // the two chains become one
        {"2,5", 2, "4"},  // a one-marker segment of the deleted marker goes, the others move down
        {"1-2-3", 4, "1-2-3"},
    };
    for (const Case& c : cases) {
        TStructure links(c.text, 5, -1.0f);
        links.DeleteMarker(c.marker);
        EXPECT_EQ(links.GetText(), c.expected) << c.text << " without " << c.marker;
        EXPECT_EQ(links.GetError(), 0);
    }
}

TEST(MarkerLinks, PositionsAreSetReadAndReset)
{
    TStructure links("1-2,2-3", 3, -1.0f);
    int32_t x = 0;
    int32_t y = 0;
    EXPECT_TRUE(links.GetData(x, y, 2));
    EXPECT_EQ(x, -1) << "positions start missing";
    links.SetData(10, 20, 2);
    TPoint point;
    ASSERT_TRUE(links.GetSegment(1)->GetDataPoint(point, 2));
    EXPECT_EQ(point.x, 10) << "a marker held by two segments gets both positions";
    EXPECT_TRUE(links.GetData(x, y, 2));
    EXPECT_EQ(y, 20);
    EXPECT_FALSE(links.GetData(x, y, 4));
    links.SetData(5, 6, 3);
    links.ResetData(2);
    links.GetData(x, y, 2);
    EXPECT_EQ(x, -1);
    links.GetData(x, y, 3);
    EXPECT_EQ(x, 5);
    links.ResetData();
    links.GetData(x, y, 3);
    EXPECT_EQ(x, -1);
}

TEST(MarkerLinks, DrawingBreaksRunsAtMissingPositions)
{
    TStructure links("1-2-3,4", 4, -1.0f);
    links.SetData(10, 10, 1);
    links.SetData(30, 30, 3);
    RecordingPainter painter;
    links.DrawSegment(painter, 0);
    EXPECT_EQ(painter.calls, (std::vector<std::string>{"move 10,10", "ellipse 9,9,11,11", "ellipse 8,8,12,12",
                                                      "move 30,30", "ellipse 29,29,31,31"}));

    painter.calls.clear();
    links.SetData(20, 15, 2);
    links.DrawLinks(painter, true, 2);
    EXPECT_EQ(painter.calls, (std::vector<std::string>{"pen 128,128,128 w2", "move 10,10", "ellipse 9,9,11,11",
                                                      "line 20,15", "line 30,30", "pen 0,0,255 w2"}))
        << "the one-marker segment without position draws nothing";
    painter.calls.clear();
    links.SetData(40, 40, 4);
    links.DrawSegment(painter, 1);
    EXPECT_EQ(painter.calls, (std::vector<std::string>{"ellipse 38,38,42,42"}));
}
