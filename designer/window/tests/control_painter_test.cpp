#include "designer/core/design_geometry.h"
#include "designer/core/document_edit.h"
#include "designer/tests/sample_documents.h"
#include "designer/window/dialog_canvas.h"
#include "designer/window/qt_text_metrics.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <QStyle>
#include <QStyleFactory>

namespace movalt::designer {
namespace {

// The surface of a document with every kind, drawn in a fixed style and font.
class ControlPainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolkit::testing::qtApplication();
        document = testing::documentWithEveryKind();
        canvas = std::make_unique<DialogCanvas>(document);
        canvas->setStyle(QStyleFactory::create("Fusion"));
        canvas->setPalette(canvas->style()->standardPalette());
        canvas->setFont(QFont("DejaVu Sans", 8));
        canvas->resize(420, 360);
    }

    QImage render() { return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    TMyControl& control(size_t i) { return *document.controls()[i]; }
    QColor face() const { return canvas->palette().color(QPalette::Button); }

    // Whether any pixel of the area has the colour.
    static bool holds(const QImage& image, QRect area, QColor colour)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }
    static bool dark(QColor c) { return c.lightness() < 100; }
    // White, or nearly where the edge of a round shape is smoothed.
    static bool holdsWhitish(const QImage& image, QRect area)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y).lightness() > 245) return true;
        return false;
    }
    static bool holdsDark(const QImage& image, QRect area)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (dark(image.pixelColor(x, y))) return true;
        return false;
    }

    platform::testing::ScriptedUi ui;
    DialogDocument document;
    std::unique_ptr<DialogCanvas> canvas;
};

TEST_F(ControlPainterTest, EveryKindIsDrawnInItsPlace)
{
    control(0).SetRect({10, 10, 100, 25});
    const QImage image = render();
    const QColor white(Qt::white);
    const QColor highlight = canvas->palette().color(QPalette::Highlight);
    const auto pixel = [&](int x, int y) { return image.pixelColor(x, y); };

    // Multi-line edit (10, 10, 100, 25): white box, scroll bars inside its right and bottom edges.
    EXPECT_EQ(pixel(20, 14), white);
    EXPECT_NE(pixel(100, 14), white);
    EXPECT_NE(pixel(50, 25), white);
    // Static (10, 40, 100, 20): face colour with its text half a line down.
    EXPECT_EQ(pixel(12, 42), face());
    EXPECT_EQ(static_cast<TMyStatic&>(control(1)).textOffset, QtTextMetrics(canvas->font()).textHeight() / 2);
    // Number (10, 70, 60, 20): the value in a white box, its arrows outside the width.
    EXPECT_EQ(pixel(15, 80), white);
    EXPECT_TRUE(holdsDark(image, QRect(30, 72, 20, 16)));
    EXPECT_NE(pixel(77, 74), pixel(120, 74));
    // Group box (150, 10, 200, 100): its border, and nothing drawn inside.
    EXPECT_NE(pixel(250, 10), face());
    EXPECT_EQ(pixel(250, 80), canvas->palette().color(QPalette::Window));
    // Checked radio centred at (170, 40): the dot; the white ring around it.
    EXPECT_TRUE(dark(pixel(170, 40)));
    EXPECT_TRUE(holdsWhitish(image, QRect(164, 34, 12, 12)));
    // Checked check box centred at (20, 110): white box, the cross through its centre.
    EXPECT_EQ(pixel(16, 108), white);
    EXPECT_TRUE(dark(pixel(20, 110)));
    EXPECT_TRUE(dark(pixel(17, 107)));
    // Button (20, 140, 80, 24): raised face with the caption centred.
    EXPECT_EQ(pixel(24, 143), face());
    EXPECT_TRUE(holdsDark(image, QRect(30, 146, 60, 12)));
    // Drop-down list (150, 130, 100, 60): a white box with its button at the right end; nothing below.
    EXPECT_EQ(pixel(160, 138), white);
    EXPECT_NE(pixel(240, 138), white);
    EXPECT_EQ(pixel(200, 180), canvas->palette().color(QPalette::Window));
    // List box (260, 130, 100, 60): white with a vertical scroll bar.
    EXPECT_EQ(pixel(270, 160), white);
    EXPECT_NE(pixel(350, 160), white);
    // Link (20, 200, 120, 16): blue caption, underlined.
    EXPECT_TRUE(holds(image, QRect(25, 200, 100, 16), QColor(0, 0, 255)));
    const int half = QtTextMetrics(canvas->font()).textHeight() / 2;
    EXPECT_EQ(pixel(26, 200 + 3 * half + 1), QColor(0, 0, 255));
    // Vertical gauge (200, 230, 30, 100) at 50 of 0..500: a tenth filled from the bottom.
    EXPECT_EQ(pixel(215, 325), highlight);
    EXPECT_EQ(pixel(215, 240), face());
    // Horizontal slider (20, 230, 150, 30) at 20 of 0..100: the thumb a fifth along the track
    // hides it there.
    EXPECT_EQ(pixel(53, 238), face());
    EXPECT_NE(pixel(125, 238), face());
    EXPECT_TRUE(holdsDark(image, QRect(120, 250, 10, 5)));
    // Horizontal line (10, 300, 380, 2): a groove along the top edge only.
    EXPECT_NE(pixel(100, 300), pixel(100, 302));
    // Image without its file: white; movie: the dark place of its clip.
    EXPECT_EQ(pixel(270, 280), white);
    EXPECT_EQ(pixel(320, 280), QColor(64, 64, 64));
}

TEST_F(ControlPainterTest, SelectionMarksAndGrownCaptions)
{
    for (size_t i : {6u, 5u}) control(i).selected = true;  // the button and the check box
    auto wide = control(5).clone();
    wide->caption = "A caption far wider than the box";
    FieldsEdit edit(control(5), std::move(wide));
    document.apply(edit);
    const QImage image = render();
    const QColor red(255, 0, 0);
    // The handle at the lower right of the button (20, 140, 80, 24) and its frame.
    EXPECT_EQ(image.pixelColor(101, 165), red);
    EXPECT_EQ(image.pixelColor(60, 138), red);
    // The selected caption turns red; the check box grew to hold it.
    const QtTextMetrics metrics(canvas->font());
    EXPECT_EQ(control(5).rect.w, metrics.textWidth(*control(5).caption) + 12);
    EXPECT_TRUE(holds(image, QRect(30, 103, 100, 14), red));
    // The check box's mark starts 6 pixels before its centre point, and its handle too.
    const SelectionMark mark = selectionMark(control(5));
    EXPECT_EQ(image.pixelColor(mark.handle.x + 1, mark.handle.y + 1), red);
    EXPECT_EQ(image.pixelColor(12, 102), red);
}

TEST_F(ControlPainterTest, GridAndDesignTimeButtons)
{
    document.dialog.grid = true;
    document.dialog.okCancel = true;
    document.dialog.gridStep = 10;
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(400, 350), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(405, 350), QColor(Qt::black));
    // Ok at (width - 90, 25), 70 x 25.
    EXPECT_EQ(canvas->okButton().rect, (DesignRect{330, 25, 70, 25}));
    EXPECT_TRUE(holdsDark(image, QRect(340, 30, 50, 15)));
}

TEST_F(ControlPainterTest, ImagePicturesAreLoadedOnceAndFailuresReportedOnce)
{
    platform::testing::TempDir folder;
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString((folder.path() / "marker.bmp").string())));
    std::ofstream(folder.path() / "broken.bmp") << "not a picture";
    // The document moved with its picture: it is found in the document's folder, and drawn
    // without changing the document.
    document.path = (folder.path() / "every.pnk").string();
    canvas->documentChanged(DocumentChange::Fields);
    TMyControl& image = control(13);
    EXPECT_EQ(image.caption, "marker.bmp");
    EXPECT_EQ(image.rect, (DesignRect{250, 260, 40, 40}));
    EXPECT_EQ(render().pixelColor(252, 262), QColor(0, 128, 0));

    image.caption = (folder.path() / "broken.bmp").string();
    canvas->documentChanged(DocumentChange::Fields);
    render();
    canvas->documentChanged(DocumentChange::Fields);
    render();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Unable to load image file");
    EXPECT_EQ(ui.boxes[0].caption, "Error");
    EXPECT_EQ(render().pixelColor(252, 262), QColor(Qt::white));
}

}  // namespace
}  // namespace movalt::designer
