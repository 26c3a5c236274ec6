/*
 * Checks the dialog model held in memory, and the geometry used to draw it, against numbers worked
 * out by hand. Controls are asked for their names and hits, then put in a DialogDocument, which
 * gives out the ids and finds the control under a point. The geometry test measures text with
 * fixed sizes instead of a font. Within a test the order counts, as later lines measure a
 * selection or a fitted rectangle made earlier.
 */
#include "designer/core/design_geometry.h"
#include "designer/core/dialog_document.h"
#include "designer/core/messages.h"

#include <gtest/gtest.h>

namespace movalt::designer {
namespace {

// Ids count from 0 and default captions from 1, so id 3 gives the name DiEdit3 but the caption
// "Edit 4". Url, Slider and Gauge have no blank before the number, and the creator of a Deco is
// udAddDecoration, so one rule cannot build these texts from the type name.
TEST(DialogDocument, KindsNamesAndDefaultCaptions)
{
    struct Case {
        int32_t type;
        const char* typeName;
        const char* creator;
        const char* caption;
    };
    const Case cases[] = {
        {kEdit, "Edit", "udAddEdit", "Edit 4"},           {kStatic, "Static", "udAddStatic", "Static 4"},
        {kNumber, "Number", "udAddNumber", "Number 4"},   {kRadio, "Radio", "udAddRadio", "Radio 4"},
        {kCheckBox, "CheckBox", "udAddCheckBox", "CheckBox 4"},
        {kGroupBox, "GroupBox", "udAddGroupBox", "GroupBox 4"},
        {kButton, "Button", "udAddButton", "Button 4"},   {kComboBox, "ComboBox", "udAddComboBox", "ComboBox 4"},
        {kListBox, "ListBox", "udAddListBox", "ListBox 4"}, {kUrl, "Url", "udAddUrl", "Url4"},
        {kSlider, "Slider", "udAddSlider", "Slider4"},   {kGauge, "Gauge", "udAddGauge", "Gauge4"},
        {kDeco, "Deco", "udAddDecoration", "Deco 4"},     {kImage, "Image", "udAddImage", "Image 4"},
        {kMovie, "Movie", "udAddMovie", "Movie 4"},
    };
    for (const Case& c : cases) {
        auto control = makeControl(c.type, 3, {0, 0, 10, 10});
        ASSERT_TRUE(control) << c.typeName;
        EXPECT_EQ(control->GetTypeName(), c.typeName);
        EXPECT_EQ(control->GetCreatorName(), c.creator);
        EXPECT_EQ(control->caption, c.caption);
        control->MakeName("Di");
        EXPECT_EQ(control->name, std::string("Di") + c.typeName + "3");
    }
    EXPECT_FALSE(makeControl(kGeneric, 0, {}));
    EXPECT_FALSE(makeControl(kDialog, 0, {}));
    EXPECT_TRUE(makeControl(kGauge, 0, {})->global);

    // The multiLine flag alone turns Edit into Text in both the name and the creator, so it is set
    // before MakeName runs.
    TMyEdit edit(2, {});
    edit.multiLine = true;
    edit.MakeName("Di");
    EXPECT_EQ(edit.name, "DiText2");
    EXPECT_EQ(edit.GetCreatorName(), "udAddText");
    EXPECT_EQ(message(Text::Cancel, Language::French), "Annuler");
    EXPECT_EQ(message(static_cast<Text>(kMessageCount), Language::English), "");
}

TEST(DialogDocument, HitTests)
{
    TMyButton button(0, {10, 10, 20, 10});
    TMyGroupBox group(0, {100, 100, 100, 50});
    TMyDeco line(0, {0, 200, 100, 50});
    line.decoKind = 5;
    TMyDeco frame(0, {0, 300, 100, 50});
    frame.decoKind = 7;
    struct Case {
        const TMyControl& control;
        int32_t x, y;
        bool hit;
    };
    // Right and bottom edges lie outside: the button covers x 10 to 29 and y 10 to 19, so 30
    // misses. A group box answers near its border and not in its middle; at the top the band takes
    // in y 97, above the rectangle, but not 104.
    const Case cases[] = {
        {button, 10, 10, true},    {button, 29, 19, true},   {button, 30, 15, false}, {button, 15, 20, false},
        {group, 150, 125, false},  {group, 150, 97, true},   {group, 150, 104, false}, {group, 196, 125, true},
        {line, 50, 201, true},     {line, 50, 230, false},   {frame, 50, 320, false}, {frame, 2, 320, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.control.HitTest(c.x, c.y), c.hit) << c.control.GetTypeName() << " " << c.x << "," << c.y;

    EXPECT_TRUE(group.HitTestRect({110, 96, 20, 8}));
    EXPECT_FALSE(group.HitTestRect({110, 110, 20, 8}));
    EXPECT_TRUE(button.HitTestRect({10, 10, 20, 10}));
    EXPECT_TRUE(button.Intersects({25, 15, 100, 100}));
    EXPECT_FALSE(button.Intersects({30, 15, 100, 100}));

    // The handle answers once the button is selected. It spans x 25 to 34 around the corner (30,
    // 20), so 35 misses. A miss keeps the selection when the last argument is true and clears it
    // when false.
    EXPECT_FALSE(button.HitHandle(30, 20));
    EXPECT_TRUE(button.SelectAt(12, 12, true, false));
    EXPECT_TRUE(button.HitHandle(30, 20));
    EXPECT_FALSE(button.HitHandle(35, 20));
    EXPECT_FALSE(button.SelectAt(50, 50, true, true));
    EXPECT_TRUE(button.selected);
    button.SelectAt(50, 50, true, false);
    EXPECT_FALSE(button.selected);
}

TEST(DialogDocument, ListIsFullAt256AndIdsFollowPlaces)
{
    DialogDocument document;
    for (int i = 0; i < 256; ++i) ASSERT_TRUE(document.addControl(makeControl(kButton, 0, {})));
    EXPECT_FALSE(document.addControl(makeControl(kButton, 0, {})));
    EXPECT_EQ(document.count(), 256u);
    // Every control was made with id 0, and this removal shifts the places, yet each id must equal
    // its place.
    document.removeControl(0);
    for (size_t i = 0; i < document.count(); ++i) EXPECT_EQ(document.controls()[i]->id, static_cast<int32_t>(i));

    DialogDocument small;
    small.addControl(makeControl(kGroupBox, 0, {0, 0, 100, 100}));
    small.addControl(makeControl(kButton, 0, {10, 10, 20, 20}));
    EXPECT_EQ(small.controlAt(15, 15), small.controls()[1].get());
    EXPECT_EQ(small.controlAt(1, 50), small.controls()[0].get());
    EXPECT_EQ(small.controlAt(50, 50), nullptr);
}

}  // namespace
}  // namespace movalt::designer

namespace movalt::designer {
namespace {

// Every character 6 pixels wide, lines 14 high.
class FixedMetrics : public TextMetrics {
public:
    int32_t textWidth(std::string_view text) const override { return static_cast<int32_t>(text.size()) * 6; }
    int32_t textHeight() const override { return 14; }
};

TEST(DesignGeometry, ControlsFitTheirTextAndMarksSitOnTheirBoxes)
{
    FixedMetrics metrics;
    TMyCheckBox check(0, {100, 50, 20, 5});
    check.caption = "Left heel";
    // Nine characters of 6 pixels make 54, and 12 more beside the text give 66. The height grows
    // from 5 to 14.
    fitToText(check, metrics);
    EXPECT_EQ(check.rect, (DesignRect{100, 50, 66, 14}));
    TMyCheckBox wide(0, {100, 50, 200, 20});
    fitToText(wide, metrics);
    EXPECT_EQ(wide.rect, (DesignRect{100, 50, 200, 20}));

    TMyRadio radio(0, {0, 0, 10, 40});
    radio.caption = "Run";
    fitToText(radio, metrics);
    EXPECT_EQ(radio.rect, (DesignRect{0, 0, 42, 14}));

    TMyStatic label(0, {0, 0, 50, 20});
    fitToText(label, metrics);
    EXPECT_EQ(label.textOffset, 7);

    // Works on the rectangle fitted above: the frame starts 8 pixels left of and above (100, 50)
    // and is 10 larger each way than 66 by 14.
    SelectionMark mark = selectionMark(check);
    EXPECT_EQ(mark.frame, (DesignRect{92, 42, 76, 24}));
    EXPECT_EQ(mark.handle, (DesignRect{155, 53, 16, 16}));
    TMyButton button(0, {10, 10, 20, 10});
    EXPECT_EQ(selectionMark(button).handle, (DesignRect{25, 15, 10, 10}));

    TMyGauge gauge(0, {0, 0, 100, 10});
    gauge.position = 0;
    EXPECT_EQ(gaugeFilledLength(gauge, 96), 0);
    gauge.position = 100;
    EXPECT_EQ(gaugeFilledLength(gauge, 96), 96);
    gauge.position = 25;
    EXPECT_EQ(gaugeFilledLength(gauge, 96), 24);
    // An empty range fills nothing, where the proportion used above, 96 * 25 / 100 = 24, would
    // divide by zero.
    gauge.maximum = gauge.minimum;
    EXPECT_EQ(gaugeFilledLength(gauge, 96), 0);
}

}  // namespace
}  // namespace movalt::designer
