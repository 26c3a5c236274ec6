/*
 * Checks a colour swatch and the blink generator behind it. The generator lowers each component by
 * half its amplitude to get a base, then each step changes the offsets that are added to that
 * base. The swatch takes these steps at a fixed period while it is enabled and shows the result.
 * Colours are packed with red in the low byte and blue in the high one. The widget tests share a
 * parent dialog, and need the Qt event loop to run before a step can happen.
 */
#include "toolkit/color_rec.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QTimer>

#include "toolkit/color_blink.h"
#include "toolkit/testing/modal_dialog.h"
#include "toolkit/testing/qt_application.h"

using namespace movalt::toolkit;
using movalt::toolkit::testing::whenShown;

TEST(ColorBlink, CountsLikeAnOdometerUpAndDown)
{
    ColorBlink blink;
    EXPECT_TRUE(blink.start(0x808080, {10, 10, 10}));
    EXPECT_EQ(blink.base(), (ColorBlink::Rgb{123, 123, 123}));
    // The last wheel turns fastest, and a wheel at its amplitude carries on the next step: {0, 5,
    // 10} becomes {0, 10, 0}, which goes straight to {5, 0, 0} because the middle wheel is already
    // at 10.
    const ColorBlink::Rgb rising[] = {{0, 0, 5}, {0, 0, 10}, {0, 5, 0}, {0, 5, 5}, {0, 5, 10}, {0, 10, 0}, {5, 0, 0}};
    for (const auto& expected : rising) {
        blink.step();
        EXPECT_EQ(blink.offsets(), expected);
    }
    for (int i = 0; i < 7; ++i) blink.step();
    EXPECT_EQ(blink.offsets(), (ColorBlink::Rgb{10, 0, 0}));
    blink.step();
    EXPECT_EQ(blink.offsets(), (ColorBlink::Rgb{10, 10, 10})) << "at the top every wheel shows its amplitude";
    blink.step();
    EXPECT_EQ(blink.offsets(), (ColorBlink::Rgb{10, 10, 5})) << "then falls";
    EXPECT_EQ(blink.shownColor(), 0x808585u) << "red in the low byte: 123+10, 123+10, 123+5";
}

TEST(ColorBlink, WithoutRedItJumpsBetweenBaseAndTop)
{
    ColorBlink blink;
    EXPECT_FALSE(blink.start(0x808080, {0, 0, 0})) << "nothing to blink";
    EXPECT_EQ(blink.shownColor(), 0x808080u);
    EXPECT_TRUE(blink.start(0x808080, {0, 20, 10}));
    // Half of each amplitude comes off first: green 128 - 10 = 118 (0x76), blue 128 - 5 = 123
    // (0x7B). The top adds the full amplitude: 138 (0x8A) and 133 (0x85). Red stays 0x80.
    const ColorRef base = 0x7B7680, top = 0x858A80;
    for (ColorRef expected : {top, base, top, base}) {
        blink.step();
        EXPECT_EQ(blink.shownColor(), expected);
    }
}

TEST(ColorBlink, StaysInsideTheColourRange)
{
    ColorBlink blink;
    blink.start(0x000010, {40, 0, 0});
    EXPECT_EQ(blink.base()[0], 0) << "half the amplitude is more than the component";
    // The base is 255 - 50 = 205 and the full amplitude would reach 305, so the sum must be held
    // at 255. A blue overflow would show as a value above 0xFFFFFF.
    blink.start(0xFFFFFF, {100, 100, 100});
    for (int i = 0; i < 200; ++i) {
        blink.step();
        const ColorRef shown = blink.shownColor();
        EXPECT_LE(shown, 0xFFFFFFu);
    }
}

class ColorRecTest : public ::testing::Test {
protected:
    // Declared before the dialog because members are built in this order and a QWidget needs the
    // application to exist.
    QApplication& app_ = movalt::toolkit::testing::qtApplication();
    QWidget dialog_;
};

TEST_F(ColorRecTest, ReadsAndWritesItsColourAsFractions)
{
    TColorRec swatch(&dialog_, 0x336699, 0, 0, 20, 20);
    float rgb[3];
    swatch.GetRVB(rgb);
    EXPECT_FLOAT_EQ(rgb[0], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(rgb[2], 0x33 / 255.0f);
    struct Case {
        float value;
        unsigned expected;
    };
    // Fractions are cut, not rounded: 0.999 * 255 = 254.7 gives 254, and 0.5 * 255 = 127.5 gives
    // 127.
    for (const Case& c : {Case{0.999f, 254}, Case{1.0f, 255}, Case{0.0f, 0}, Case{1.5f, 255}, Case{-0.1f, 0}}) {
        const float in[3] = {c.value, 0.5f, 0.0f};
        swatch.SetRVB(in);
        EXPECT_EQ(swatch.color() & 0xFF, c.expected) << c.value << " (outside 0..1 it stays at the limit)";
        EXPECT_EQ((swatch.color() >> 8) & 0xFF, 127u);
    }
}

TEST_F(ColorRecTest, PaintsTheColourInABlackFrameOrTheFaceWhenDisabled)
{
    TColorRec swatch(&dialog_, 0x0000FF, 0, 0, 20, 12);
    QImage image = swatch.grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(19, 11), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 6), qRgb(255, 0, 0));
    EXPECT_FALSE(swatch.EnableWindow(false));
    image = swatch.grab().toImage();
    const QRgb face = swatch.palette().color(QPalette::Button).rgb();
    EXPECT_EQ(image.pixel(0, 0), face);
    EXPECT_EQ(image.pixel(10, 6), face);
    EXPECT_TRUE(swatch.EnableWindow(true));
}

TEST_F(ColorRecTest, BlinksWhileEnabledUntilToldToStop)
{
    TColorRec swatch(&dialog_, 0x808080, 0, 0, 20, 20);
    swatch.SetDelta(0, 0, 0);
    EXPECT_FALSE(swatch.isBlinking());
    EXPECT_EQ(swatch.shownColor(), 0x808080u);

    swatch.SetDelta(0, 40, 0);
    EXPECT_TRUE(swatch.isBlinking());
    EXPECT_EQ(swatch.shownColor(), 0x806C80u) << "starts at the base";
    // Green goes from 128 - 20 = 108 (0x6C) to 148 (0x94). Waiting here runs the event loop,
    // without which no step would come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return swatch.shownColor() == 0x809480u; }, 1000));

    swatch.EnableWindow(false);
    const ColorRef paused = swatch.shownColor();
    QTest::qWait(5 * TColorRec::blinkPeriodMs);
    EXPECT_EQ(swatch.shownColor(), paused) << "no steps while disabled";
    swatch.EnableWindow(true);

    // The bool form keeps the amplitudes, so switching on again needs no new ones.
    swatch.SetDelta(false);
    EXPECT_FALSE(swatch.isBlinking());
    EXPECT_EQ(swatch.shownColor(), 0x808080u);
    swatch.SetDelta(true);
    EXPECT_TRUE(swatch.isBlinking()) << "resumes";
}

TEST_F(ColorRecTest, TheColourDialogStartsFromTheColourWithAGreyRamp)
{
    TColorRec swatch(&dialog_, 0x00FF00, 0, 0, 20, 20);
    QColor start, first, last;
    // Registered before CmChangeColor, which does not return until the dialog is closed.
    whenShown<QColorDialog>([&](QColorDialog* chooser) {
        start = chooser->currentColor();
        first = QColorDialog::customColor(0);
        last = QColorDialog::customColor(15);
        chooser->setCurrentColor(QColor(0, 0, 255));
        chooser->accept();
    });
    swatch.CmChangeColor();
    EXPECT_EQ(start, QColor(0, 255, 0));
    EXPECT_EQ(first.rgb(), qRgb(1, 1, 1));
    EXPECT_EQ(last.rgb(), qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(swatch.color(), 0xFF0000u) << "blue";

    // The zero timer fires inside the dialog's own event loop. Closing counts as cancelling, so
    // kept is left alone.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    TColor kept = 0x123456;
    EXPECT_FALSE(swatch.GetColor(kept));
    EXPECT_EQ(kept, 0x123456u);
}
