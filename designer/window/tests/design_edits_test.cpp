/*
 * Runs the document edits behind the design commands on bare documents, with no window or events.
 * The tests build a document through placeControl, set the selection by hand, run an edit and
 * compare rectangles, selection flags and return values. Controls are addressed by index, in the
 * order they were placed, so moving a placement shifts the checks after it. Placing marks the
 * document modified, so tests that check an edit's effect on that flag clear it first.
 */
#include "designer/window/design_edits.h"

#include <gtest/gtest.h>

namespace movalt::designer {
namespace {

// A document with one static per rectangle, all selected.
DialogDocument selectedStatics(std::initializer_list<DesignRect> rects)
{
    DialogDocument document;
    // The odd width of 301 makes the centring cases show how halves are rounded.
    document.dialog.rect = {0, 0, 301, 200};
    for (const DesignRect& r : rects) {
        placeControl(document, kStatic, r, 7);
        document.controls().back()->selected = true;
    }
    document.modified = false;
    return document;
}

// The rectangles come in document order, so a comparison also fails if an arrangement reorders the
// controls.
std::vector<DesignRect> rectsOf(const DialogDocument& document)
{
    std::vector<DesignRect> rects;
    for (const auto& control : document.controls()) rects.push_back(control->rect);
    return rects;
}

TEST(DesignEdits, ArrangementCommands)
{
    struct Case {
        CommandId command;
        std::vector<DesignRect> before;
        std::vector<DesignRect> after;
    };
    // In the first spread case the gaps from top to bottom are 15 - 10 = 5 and 50 - 25 = 25, so 25
    // is used throughout and the tops become 0, 10 + 25 = 35 and 45 + 25 = 70, listed in document
    // order. The align commands compare x or y alone: AlignRight takes 10 and 40 to 40 whatever
    // the widths.
    const std::vector<Case> cases = {
        {CommandId::AlignLeft, {{10, 0, 5, 5}, {40, 9, 7, 5}}, {{10, 0, 5, 5}, {10, 9, 7, 5}}},
        {CommandId::AlignRight, {{10, 0, 5, 5}, {40, 9, 7, 5}}, {{40, 0, 5, 5}, {40, 9, 7, 5}}},
        {CommandId::AlignTop, {{10, 20, 5, 5}, {40, 9, 7, 5}}, {{10, 9, 5, 5}, {40, 9, 7, 5}}},
        {CommandId::AlignBottom, {{10, 20, 5, 5}, {40, 9, 7, 5}}, {{10, 20, 5, 5}, {40, 20, 7, 5}}},
        {CommandId::GrowWidth, {{0, 0, 5, 8}, {0, 0, 7, 3}}, {{0, 0, 7, 8}, {0, 0, 7, 3}}},
        {CommandId::GrowHeight, {{0, 0, 5, 8}, {0, 0, 7, 3}}, {{0, 0, 5, 8}, {0, 0, 7, 8}}},
        {CommandId::ShrinkWidth, {{0, 0, 5, 8}, {0, 0, 7, 3}}, {{0, 0, 5, 8}, {0, 0, 5, 3}}},
        {CommandId::ShrinkHeight, {{0, 0, 5, 8}, {0, 0, 7, 3}}, {{0, 0, 5, 3}, {0, 0, 7, 3}}},
        // The widest gap between neighbours spaces them all; the first stays.
        {CommandId::SpreadVertical,
         {{0, 50, 5, 10}, {0, 0, 5, 10}, {0, 15, 5, 10}},
         {{0, 70, 5, 10}, {0, 0, 5, 10}, {0, 35, 5, 10}}},
        {CommandId::SpreadHorizontal,
         {{0, 0, 10, 5}, {30, 0, 10, 5}, {45, 0, 20, 5}},
         {{0, 0, 10, 5}, {30, 0, 10, 5}, {60, 0, 20, 5}}},
        // Overlapping controls have a negative gap, which they keep.
        {CommandId::SpreadVertical,
         {{0, 0, 5, 10}, {0, 5, 5, 10}, {0, 8, 5, 10}},
         {{0, 0, 5, 10}, {0, 5, 5, 10}, {0, 10, 5, 10}}},
        // Halves are taken toward zero: 301 / 2 - 7 / 2 = 150 - 3.
        {CommandId::CentreHorizontal, {{0, 0, 7, 5}}, {{147, 0, 7, 5}}},
        {CommandId::CentreVertical, {{0, 0, 7, 5}}, {{0, 98, 7, 5}}},
        // Bounds far outside the usual range stay exact.
        {CommandId::AlignLeft, {{20000, 0, 5, 5}, {30000, 0, 5, 5}}, {{20000, 0, 5, 5}, {20000, 0, 5, 5}}},
        {CommandId::AlignRight, {{-40, 0, 5, 5}, {-30, 0, 5, 5}}, {{-30, 0, 5, 5}, {-30, 0, 5, 5}}},
    };
    for (const Case& c : cases) {
        // An empty list still gives the 301 x 200 dialog that centring needs; the controls are
        // placed here because the helper takes an initializer list, not a vector.
        DialogDocument document = selectedStatics({});
        for (const DesignRect& r : c.before) {
            placeControl(document, kStatic, r, 7);
            document.controls().back()->selected = true;
        }
        document.modified = false;
        EXPECT_TRUE(arrangeSelected(document, c.command)) << static_cast<int>(c.command);
        EXPECT_EQ(rectsOf(document), c.after) << static_cast<int>(c.command);
        EXPECT_TRUE(document.modified);
    }
}

TEST(DesignEdits, ArrangementLeavesUnselectedControlsAndSmallSelections)
{
    DialogDocument document = selectedStatics({{0, 0, 5, 10}, {0, 15, 5, 10}, {0, 50, 5, 10}});
    document.controls()[2]->selected = false;
    // Two selected controls have one gap and nothing to even out, so spreading reports false,
    // while aligning below works with two.
    EXPECT_FALSE(arrangeSelected(document, CommandId::SpreadVertical));
    EXPECT_TRUE(arrangeSelected(document, CommandId::AlignBottom));
    // The bottom is taken from the selected pair, 0 and 15, so both go to 15; the unselected
    // control at 50 neither moves nor counts.
    EXPECT_EQ(rectsOf(document), (std::vector<DesignRect>{{0, 15, 5, 10}, {0, 15, 5, 10}, {0, 50, 5, 10}}));
    deselectAll(document);
    document.modified = false;
    EXPECT_FALSE(arrangeSelected(document, CommandId::AlignLeft));
    EXPECT_FALSE(moveSelected(document, 1, 0));
    EXPECT_FALSE(document.modified);
}

TEST(DesignEdits, PlacedRectangles)
{
    // A click makes a 50 x 22 button, any other kind 50 x 14; a drag in any direction spans it.
    EXPECT_EQ(placedRect(kButton, 40, 30, 41, 32), (DesignRect{40, 30, 50, 22}));
    EXPECT_EQ(placedRect(kEdit, 40, 30, 40, 30), (DesignRect{40, 30, 50, 14}));
    EXPECT_EQ(placedRect(kEdit, 140, 90, 40, 30), (DesignRect{40, 30, 100, 60}));
    // Each side falls back to its default on its own: 100 across is kept, 2 down is too little and
    // becomes 14.
    EXPECT_EQ(placedRect(kEdit, 40, 30, 140, 32), (DesignRect{40, 30, 100, 14}));
}

TEST(DesignEdits, PlacingGivesTheDefaultsOfAPlacedControl)
{
    DialogDocument document;
    document.dialog.prefix = "Di";
    ASSERT_EQ(placeControl(document, kGroupBox, {10, 10, 100, 60}, 7), PlaceResult::Added);
    // A radio joins the group box it is placed in, on its border or inside; the smaller of two
    // nested group boxes; none outside them all.
    ASSERT_EQ(placeControl(document, kRadio, {30, 12, 50, 14}, 7), PlaceResult::Added);
    ASSERT_EQ(placeControl(document, kRadio, {30, 40, 50, 14}, 7), PlaceResult::Added);
    ASSERT_EQ(placeControl(document, kDeco, {0, 100, 100, 4}, 5), PlaceResult::Added);
    ASSERT_EQ(placeControl(document, kSlider, {0, 120, 20, 100}, 7), PlaceResult::Added);
    const TMyControl* box = document.controls()[0].get();
    EXPECT_EQ(static_cast<TMyRadio&>(*document.controls()[1]).group, box);
    EXPECT_EQ(static_cast<TMyRadio&>(*document.controls()[2]).group, box);
    EXPECT_EQ(static_cast<TMyDeco&>(*document.controls()[3]).decoKind, 5);
    EXPECT_FALSE(static_cast<TMySlider&>(*document.controls()[4]).horizontal);
    // The number is the control's place in the whole document, 2 + 1, not a count of radios.
    EXPECT_EQ(document.controls()[2]->caption, "Radio 3");
    EXPECT_TRUE(document.modified);
    ASSERT_EQ(placeControl(document, kGroupBox, {20, 30, 60, 35}, 7), PlaceResult::Added);
    ASSERT_EQ(placeControl(document, kRadio, {30, 40, 50, 14}, 7), PlaceResult::Added);
    ASSERT_EQ(placeControl(document, kRadio, {150, 40, 50, 14}, 7), PlaceResult::Added);
    // The inner box covers x 20 to 80 and y 30 to 65, within the outer one, so both contain the
    // radio's corner at (30, 40).
    EXPECT_EQ(static_cast<TMyRadio&>(*document.controls()[6]).group, document.controls()[5].get());
    EXPECT_EQ(static_cast<TMyRadio&>(*document.controls()[7]).group, nullptr);

    EXPECT_EQ(placeControl(document, kDialog, {}, 7), PlaceResult::NoSuchKind);
    while (document.count() < kMaxControls) placeControl(document, kButton, {}, 7);
    EXPECT_EQ(placeControl(document, kButton, {}, 7), PlaceResult::ListFull);
    EXPECT_EQ(document.count(), kMaxControls);
}

TEST(DesignEdits, BandSelectsWhatItTouchesInEitherDirection)
{
    // Both bands cover x 5 to 45 and y 5 to 35. They only overlap a corner of the first two
    // controls, which shows that touching is enough, and the third lies outside.
    for (const DesignRect band : {DesignRect{5, 5, 40, 30}, DesignRect{45, 35, -40, -30}}) {
        DialogDocument document = selectedStatics({{0, 0, 10, 10}, {40, 30, 10, 10}, {100, 100, 10, 10}});
        deselectAll(document);
        document.controls()[2]->selected = true;  // kept: the band adds to the selection
        selectInBand(document, band);
        EXPECT_TRUE(document.controls()[0]->selected);
        EXPECT_TRUE(document.controls()[1]->selected);
        EXPECT_TRUE(document.controls()[2]->selected);
    }
}

TEST(DesignEdits, DuplicateAndDelete)
{
    DialogDocument document = selectedStatics({{10, 10, 30, 12}, {50, 10, 30, 12}, {90, 10, 30, 12}});
    document.controls()[1]->selected = false;
    placeControl(document, kDeco, {0, 60, 100, 2}, 5);
    document.controls()[3]->selected = true;
    ASSERT_TRUE(duplicateSelected(document, 7));
    ASSERT_EQ(document.count(), 7u);
    // Copies are appended in document order and moved by 33 both ways: 10 + 33 = 43, and for the
    // third control 90 + 33 = 123.
    EXPECT_EQ(document.controls()[4]->rect, (DesignRect{43, 43, 30, 12}));
    EXPECT_EQ(document.controls()[5]->rect, (DesignRect{123, 43, 30, 12}));
    // The originals stay selected and the copies are not, which the deletion below depends on.
    EXPECT_FALSE(document.controls()[4]->selected);
    EXPECT_EQ(document.controls()[4]->caption, "Static 5");
    // A copy takes the defaults of a placed control, the decoration the current tool's kind.
    EXPECT_EQ(static_cast<TMyDeco&>(*document.controls()[6]).decoKind, 7);

    // The selected first, third and fourth go; the rest close up with ids 0 to 3.
    ASSERT_TRUE(deleteSelected(document));
    ASSERT_EQ(document.count(), 4u);
    EXPECT_EQ(document.controls()[0]->rect.x, 50);
    for (size_t i = 0; i < document.count(); ++i) EXPECT_EQ(document.controls()[i]->id, static_cast<int32_t>(i));
    // What is left is the unselected second control and the three copies, so there is nothing more
    // to delete.
    EXPECT_FALSE(deleteSelected(document));
}

}  // namespace
}  // namespace movalt::designer
