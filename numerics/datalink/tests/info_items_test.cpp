#include "numerics/datalink/info_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numerics/datalink/info_entry.h"
#include "numerics/datalink/packet_codec.h"

using namespace movalt::datalink;

TEST(InfoEntry, NameBeforeTheFirstOpeningAndKindByTagPrefix)
{
    struct Case {
        const char* text;
        EDataType type;
        const char* name;
    };
    const Case cases[] = {
        {"LASI<P-X>", DT_MARKER, "LASI"},
        {"LASI <P-X>", DT_MARKER, "LASI "},
        {"Pelvis<A-X>", DT_BODY_AXIS_ANGLE, "Pelvis"},
        {"Thigh<R-X>", DT_BODY_EULER, "Thigh"},
        {"F<F>", DT_FRAME, "F"},
        {"Frame<FOO>", DT_FRAME, "Frame"},
        {"EMG1<Cz>", DT_ANALOG, "EMG1"},
        {"a<b<P-X>", DT_NONE, ""},   // the tag is "b<P-X"
        {"a<P-X>>", DT_MARKER, "a"},
        {"x<P-X>trailing", DT_MARKER, "x"},
        {"<F>", DT_NONE, ""},         // no name
        {"abc", DT_NONE, ""},         // no tag
        {"a<P-X", DT_NONE, ""},       // no end of tag
        {"a>F<", DT_NONE, ""},        // '>' only before the '<'
        {"M1<P-Y>", DT_NONE, ""},
        {"M1<p-x>", DT_NONE, ""},     // tags are compared exactly
        {"M1<>", DT_NONE, ""},
        {"M1< F>", DT_NONE, ""},
        {"", DT_NONE, ""},
    };
    for (const Case& c : cases) {
        const InfoEntry entry = parseInfoEntry(c.text);
        EXPECT_EQ(entry.type, c.type) << c.text;
        EXPECT_EQ(entry.name, c.name) << c.text;
    }
}

namespace {

struct ItemView {
    EDataType type;
    std::string name;
    int offset, dim;
    bool operator==(const ItemView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ItemView& item)
{
    return out << item.name << '/' << item.type << '@' << item.offset << '+' << item.dim;
}

// The items and checks that their next links follow the list.
std::vector<ItemView> viewOf(const std::vector<std::unique_ptr<T3DData>>& items)
{
    std::vector<ItemView> views;
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->next, i + 1 < items.size() ? items[i + 1].get() : nullptr) << i;
        views.push_back({items[i]->get_type(), items[i]->get_name(), items[i]->get_offset(), items[i]->get_dim()});
    }
    return views;
}

}  // namespace

TEST(InfoItems, ComponentEntriesBelongToTheItemBeforeThem)
{
    const std::vector<std::string> entries = {"F<F>", "M1<P-X>", "M1<P-Y>", "M1<P-Z>", "EMG1<C>"};
    EXPECT_EQ(viewOf(makeInfoItems(entries)),
              (std::vector<ItemView>{{DT_FRAME, "F", 0, 1}, {DT_MARKER, "M1", 1, 3}, {DT_ANALOG, "EMG1", 4, 1}}));

    // Components are taken whatever their tags say; a body takes six entries.
    const std::vector<std::string> body = {"B<A-X>", "B<F>", "B<C>", "B<P-X>", "x", "y", "F<F>"};
    EXPECT_EQ(viewOf(makeInfoItems(body)),
              (std::vector<ItemView>{{DT_BODY_AXIS_ANGLE, "B", 0, 6}, {DT_FRAME, "F", 6, 1}}));
}

TEST(InfoItems, AnEntryOfNoKnownKindKeepsItsValueSoLaterItemsStayInPlace)
{
    const std::vector<std::string> entries = {"<F>", "Force", "M1<P-X>", "M1<P-Y>", "M1<P-Z>", "EMG1<C>"};
    EXPECT_EQ(viewOf(makeInfoItems(entries)),
              (std::vector<ItemView>{{DT_MARKER, "M1", 2, 3}, {DT_ANALOG, "EMG1", 5, 1}}));
}

TEST(InfoItems, AnItemWithoutAllItsComponentsIsLeftOut)
{
    EXPECT_TRUE(makeInfoItems({"M1<P-X>"}).empty());
    EXPECT_EQ(viewOf(makeInfoItems({"F<F>", "T<R-X>", "a", "b", "c", "d"})),
              (std::vector<ItemView>{{DT_FRAME, "F", 0, 1}}));
    EXPECT_TRUE(makeInfoItems({}).empty());
}

TEST(InfoItems, RepliesOnTheWireFillTheItems)
{
    const std::vector<std::string> entries = {"Frame<F>",   "Force",      "LASI <P-X>", "LASI <P-Y>", "LASI <P-Z>",
                                              "Pelvis<A-X>", "r2",        "r3",         "p1",
                                              "p2",          "p3",        "EMG1<C>"};
    const ReplyDecoding info = decodeReply(encodeInfoReply(entries));
    ASSERT_EQ(info.status, DecodeStatus::complete);
    const std::vector<std::unique_ptr<T3DData>> items = makeInfoItems(info.reply.entries);
    ASSERT_EQ(items.size(), 4u);

    const double sent[] = {42, -1, 1, 2, 3, 0, 0, 0, 10, 20, 30, 0.5};
    const ReplyDecoding data = decodeReply(encodeDataReply(sent));
    ASSERT_EQ(data.status, DecodeStatus::complete);
    ASSERT_EQ(data.reply.values.size(), entries.size());
    decodeItems(items.front().get(), data.reply.values.data(), static_cast<int>(data.reply.values.size()));

    EXPECT_EQ(static_cast<TFrameData&>(*items[0]).value, 42.0);
    EXPECT_EQ(static_cast<TMarkerData&>(*items[1]).y, 2.0);
    EXPECT_EQ(static_cast<TBodyData&>(*items[2]).z, 30.0);
    EXPECT_EQ(static_cast<TBodyData&>(*items[2]).quaternion[0], 1.0);
    EXPECT_EQ(static_cast<TChannelData&>(*items[3]).value, 0.5);
}

TEST(InfoItems, DecodingSkipsItemsBeyondTheValues)
{
    const std::vector<std::unique_ptr<T3DData>> items = makeInfoItems({"F<F>", "M<P-X>", "y", "z", "C<C>"});
    const double values[] = {1, 2, 3, 4, 5};
    decodeItems(items.front().get(), values, 4);
    EXPECT_EQ(static_cast<TFrameData&>(*items[0]).value, 1.0);
    EXPECT_EQ(static_cast<TMarkerData&>(*items[1]).z, 4.0);
    EXPECT_EQ(static_cast<TChannelData&>(*items[2]).value, 0.0);
    decodeItems(items.front().get(), nullptr, 5);
    decodeItems(nullptr, values, 5);
}
