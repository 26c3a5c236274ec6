/*
 * Drives a document window inside its MDI area with synthetic mouse and key events and checks what
 * reaches the document, the command states and the signals. Tests place controls by choosing a
 * tool and clicking or dragging on the canvas, then select, move, arrange, save or close through
 * further input or the window's own calls. File choices and message boxes go to a scripted UI:
 * answers are queued before the action that asks, and the boxes shown are read back afterwards.
 * Points are canvas coordinates, so a step depends on where earlier steps left the controls.
 */
#include "designer/core/pnk_file.h"
#include "designer/window/design_edits.h"
#include "designer/window/my_mdi_child.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/bmp_menu_mdi_client.h"
#include "toolkit/testing/qt_application.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace movalt::designer {
namespace {

using platform::testing::readFile;
using platform::testing::ScriptedUi;
using platform::testing::TempDir;

// A document window in its MDI area, shown offscreen, driven by real mouse and key events.
class DialogCanvasTest : public ::testing::Test {
protected:
    // The area is a widget and a member of the fixture, so it is built before SetUp() runs; Qt
    // needs its application object earlier still, hence the suite-wide setup.
    static void SetUpTestSuite() { toolkit::testing::qtApplication(); }

    void SetUp() override
    {
        // The captions and messages are compared in English; TearDown() sets French, since the
        // setting outlasts the fixture.
        platform::setInterfaceLanguage(Language::English);
        area.resize(800, 600);
        window = new TMyMDIChild(area, "Dialog #1", {10, 10, 400, 300});
        area.show();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        canvas = window->canvas();
        // Moving the window marks the document modified, so the flag is cleared once the window is
        // in place.
        document().modified = false;
    }
    void TearDown() override { platform::setInterfaceLanguage(Language::French); }

    DialogDocument& document() { return window->document(); }
    TMyControl& control(size_t i) { return *document().controls()[i]; }

    // Two moves are sent, to the halfway point and to the end, so the results also show that a
    // drag counts from where it began and does not add up its steps.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(canvas, Qt::LeftButton, modifiers, from);
        const QPoint middle = (from + to) / 2;
        QTest::mouseMove(canvas, middle);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, modifiers, to);
    }
    // The tool is chosen anew for each control because it falls back to the pointer after one
    // placement. Equal points send a plain click, which gives the default size.
    void place(CommandId tool, QPoint from, QPoint to)
    {
        window->run(tool);
        if (from == to)
            QTest::mouseClick(canvas, Qt::LeftButton, {}, from);
        else
            drag(from, to);
    }

    ScriptedUi ui;
    toolkit::TBmpMenuMDIClient area;
    TMyMDIChild* window = nullptr;
    DialogCanvas* canvas = nullptr;
};

TEST_F(DialogCanvasTest, WindowIsTheDialog)
{
    EXPECT_EQ(document().dialog.rect.w, 400);
    EXPECT_EQ(document().dialog.rect.h, 300);
    EXPECT_EQ(canvas->size(), QSize(400, 300));
    EXPECT_EQ(document().dialog.libraryName, "Dialog #1.kzh");
    // The design-time Ok and Cancel stand 90 pixels from the right edge.
    EXPECT_EQ(canvas->okButton().rect, (DesignRect{310, 25, 70, 25}));
    EXPECT_EQ(canvas->cancelButton().caption, "Cancel");

    // A move of the window is written back to the dialog's rectangle and counts as a change to the
    // document.
    window->move(30, 40);
    EXPECT_EQ(document().dialog.rect.x, 30);
    EXPECT_EQ(document().dialog.rect.y, 40);
    EXPECT_TRUE(document().modified);
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(DialogCanvasTest, PlacingWithClicksAndDrags)
{
    QSignalSpy sheet(window, &TMyMDIChild::sheetRequested);
    place(CommandId::ToolButton, {40, 30}, {40, 30});
    EXPECT_EQ(canvas->tool(), 0) << "the tool goes back to the pointer";
    EXPECT_FALSE(window->isChecked(CommandId::ToolButton));
    place(CommandId::ToolEdit, {200, 100}, {200, 100});
    place(CommandId::ToolListBox, {300, 250}, {220, 150});
    place(CommandId::ToolHorizontalLine, {20, 280}, {180, 282});
    ASSERT_EQ(document().count(), 4u);
    EXPECT_EQ(control(0).rect, (DesignRect{40, 30, 50, 22}));
    EXPECT_EQ(control(1).rect, (DesignRect{200, 100, 50, 14}));
    EXPECT_EQ(control(2).rect, (DesignRect{220, 150, 80, 100}));
    EXPECT_EQ(static_cast<TMyDeco&>(control(3)).decoKind, 5);
    // The drag is only 2 pixels high, 280 to 282, so the height falls back to the default 14.
    EXPECT_EQ(control(3).rect.h, 14);
    // The last one placed is the one selected, and the sheet is opened on it.
    EXPECT_FALSE(control(2).selected);
    EXPECT_TRUE(control(3).selected);
    ASSERT_EQ(sheet.size(), 4);
    EXPECT_EQ(sheet.back()[0].value<TMyControl*>(), &control(3));
    EXPECT_EQ(sheet.back()[1].value<SheetRequest>(), SheetRequest::Open);
    EXPECT_TRUE(document().modified);

    // Choosing a decoration tool checks it, and only it.
    window->run(CommandId::ToolFrame);
    EXPECT_TRUE(window->isChecked(CommandId::ToolFrame));
    EXPECT_FALSE(window->isChecked(CommandId::ToolHorizontalLine));
}

TEST_F(DialogCanvasTest, SelectingWithClicksShiftAndTheBand)
{
    place(CommandId::ToolButton, {20, 20}, {20, 20});
    place(CommandId::ToolButton, {20, 80}, {20, 80});
    place(CommandId::ToolGroupBox, {150, 100}, {350, 250});
    place(CommandId::ToolButton, {250, 20}, {250, 20});
    document().modified = false;

    QTest::mouseClick(canvas, Qt::LeftButton, {}, {30, 30});
    EXPECT_EQ(selectedControls(document()), std::vector<TMyControl*>{&control(0)});
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, {30, 90});
    // A second Shift click on a selected control leaves it selected: Shift adds and does not
    // toggle.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, {30, 90});
    EXPECT_EQ(selectedControls(document()), (std::vector<TMyControl*>{&control(0), &control(1)}));
    EXPECT_TRUE(window->isEnabled(CommandId::AlignLeft));

    // A click inside the empty group box is a click on the surface: nothing stays selected.
    QSignalSpy sheet(window, &TMyMDIChild::sheetRequested);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, {250, 170});
    EXPECT_TRUE(selectedControls(document()).empty());
    ASSERT_EQ(sheet.size(), 1);
    EXPECT_EQ(sheet[0][0].value<TMyControl*>(), nullptr);
    EXPECT_FALSE(window->isEnabled(CommandId::Delete));

    // A band from bottom right to top left takes what it touches, and adds to the selection.
    drag({100, 95}, {5, 25});
    // The band covers x 5 to 100 and y 25 to 95, and so clips the buttons at y 20 to 42 and 80 to
    // 102.
    EXPECT_EQ(selectedControls(document()), (std::vector<TMyControl*>{&control(0), &control(1)}));
    // Shift keeps the two already selected; the band adds the button at (250, 20), and begins
    // outside it so that the drag is not a move.
    drag({240, 5}, {300, 35}, Qt::ShiftModifier);
    EXPECT_EQ(selectedControls(document()).size(), 3u);
    EXPECT_FALSE(document().modified) << "selecting changes nothing";
}

TEST_F(DialogCanvasTest, MovingResizingAndTheKeys)
{
    place(CommandId::ToolButton, {20, 20}, {20, 20});
    place(CommandId::ToolButton, {100, 80}, {100, 80});
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, {30, 30});
    document().modified = false;

    // Dragging one selected control with Shift held moves every selected one with the pointer.
    drag({110, 90}, {150, 100}, Qt::ShiftModifier);
    EXPECT_EQ(control(0).rect, (DesignRect{60, 30, 50, 22}));
    EXPECT_EQ(control(1).rect, (DesignRect{140, 90, 50, 22}));
    EXPECT_TRUE(document().modified);

    // The handle at the lower right sizes that control alone.
    drag({190, 112}, {210, 140});
    // The second button ends at (140 + 50, 90 + 22) = (190, 112), where the drag starts; 20 and 28
    // further gives 70 x 50.
    EXPECT_EQ(control(1).rect, (DesignRect{140, 90, 70, 50}));
    EXPECT_EQ(control(0).rect.w, 50);
    // A size is never taken below one pixel.
    drag({210, 140}, {100, 60});
    // 70 - 110 and 50 - 80 are both negative, so both sides stop at 1 and the upper left corner
    // stays in place.
    EXPECT_EQ(control(1).rect, (DesignRect{140, 90, 1, 1}));

    QTest::mouseClick(canvas, Qt::LeftButton, {}, {70, 40});
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Down);
    QTest::keyClick(canvas, Qt::Key_Down);
    EXPECT_EQ(control(0).rect, (DesignRect{61, 32, 50, 22}));
    QTest::keyClick(canvas, Qt::Key_Delete);
    ASSERT_EQ(document().count(), 1u);
    EXPECT_EQ(control(0).id, 0);
    EXPECT_EQ(control(0).rect.x, 140);
}

// What a document tells its views.
class ChangeSpy : public DocumentView {
public:
    void documentChanged(DocumentChange change) override { changes.push_back(change); }
    std::vector<DocumentChange> changes;
};

TEST_F(DialogCanvasTest, ADragShowsWhereTheControlsGoAndChangesTheDocumentOnce)
{
    place(CommandId::ToolButton, {20, 20}, {20, 20});
    ChangeSpy spy;
    document().addView(&spy);
    document().modified = false;
    const QColor red(255, 0, 0);
    QTest::mousePress(canvas, Qt::LeftButton, {}, {30, 30});
    for (int step = 1; step <= 5; ++step) QTest::mouseMove(canvas, {30 + 10 * step, 30 + 4 * step});
    EXPECT_EQ(control(0).rect, (DesignRect{20, 20, 50, 22})) << "the document waits for the release";
    EXPECT_FALSE(document().modified);
    EXPECT_TRUE(spy.changes.empty());
    // The selected button is drawn where it goes, its selection mark with it.
    const QImage during = canvas->grab().toImage();
    // The mark's frame lies 2 pixels outside the button: 70 - 2 = 68 at the new place, 20 - 2 = 18
    // at the old one.
    EXPECT_EQ(during.pixelColor(68, 50), red);
    EXPECT_NE(during.pixelColor(18, 30), red);

    QTest::mouseRelease(canvas, Qt::LeftButton, {}, {80, 50});
    EXPECT_EQ(control(0).rect, (DesignRect{70, 40, 50, 22}));
    EXPECT_EQ(spy.changes, std::vector<DocumentChange>{DocumentChange::Geometry});
    EXPECT_TRUE(document().modified);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(window->isEnabled(CommandId::Save));
    // The document outlives the spy, which must be taken off its views before going out of scope.
    document().removeView(&spy);
}

TEST_F(DialogCanvasTest, ArrangementAndDuplicateCommands)
{
    place(CommandId::ToolEdit, {10, 20}, {10, 20});
    place(CommandId::ToolEdit, {40, 60}, {40, 60});
    drag({5, 5}, {120, 100});
    window->run(CommandId::AlignRight);
    EXPECT_EQ(control(0).rect.x, 40);
    EXPECT_EQ(control(1).rect.x, 40);
    window->run(CommandId::Duplicate);
    ASSERT_EQ(document().count(), 4u);
    // Copies stand 33 right and 33 down: 40 + 33 = 73, 20 + 33 = 53.
    EXPECT_EQ(control(2).rect, (DesignRect{73, 53, 50, 14}));
    EXPECT_EQ(control(3).rect, (DesignRect{73, 93, 50, 14}));
    window->run(CommandId::Delete);
    ASSERT_EQ(document().count(), 2u);
    // The originals were still selected and are gone; the copies took indexes 0 and 1, unselected,
    // so Duplicate is disabled.
    EXPECT_EQ(control(0).rect.y, 53);
    EXPECT_FALSE(window->isEnabled(CommandId::Duplicate));
}

TEST_F(DialogCanvasTest, DoubleClickAsksForProperties)
{
    place(CommandId::ToolButton, {20, 20}, {20, 20});
    QSignalSpy sheet(window, &TMyMDIChild::sheetRequested);
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, {30, 30});
    // The clicks that make up a double click may send requests of their own, so only the last one
    // is checked.
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_EQ(sheet.back()[0].value<TMyControl*>(), &control(0));
    EXPECT_EQ(sheet.back()[1].value<SheetRequest>(), SheetRequest::Open);
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, {300, 200});
    EXPECT_EQ(sheet.back()[0].value<TMyControl*>(), nullptr);
    EXPECT_EQ(sheet.back()[1].value<SheetRequest>(), SheetRequest::Open);
}

TEST_F(DialogCanvasTest, SavedDesignReadsBackAndSavesByteIdentical)
{
    TempDir folder;
    place(CommandId::ToolGroupBox, {150, 100}, {350, 250});
    // Placed on the group box's top edge, so it joins that group; the link has to survive the
    // file.
    place(CommandId::ToolRadio, {160, 100}, {160, 100});
    place(CommandId::ToolCheckBox, {20, 20}, {20, 20});
    place(CommandId::ToolGauge, {20, 60}, {120, 80});
    const std::string first = (folder.path() / "design.pnk").string();
    // The document has no path yet, so Save asks for one; the answer has to be queued beforehand.
    ui.fileChoiceAnswers.push_back(std::vector<std::string>{first});
    window->run(CommandId::Save);
    ASSERT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
    EXPECT_FALSE(document().modified);
    EXPECT_FALSE(window->isEnabled(CommandId::Save));

    auto* opened = new TMyMDIChild(area, "Dialog #2", {0, 0, 300, 200});
    opened->show();
    std::string error;
    ASSERT_TRUE(opened->readFile(first, error)) << error;
    EXPECT_EQ(opened->document().dialog.rect, document().dialog.rect);
    EXPECT_EQ(opened->document().count(), 4u);
    EXPECT_FALSE(opened->document().modified);
    // The radio must point at the group box of its own document, not merely at an equal one.
    EXPECT_EQ(static_cast<TMyRadio&>(*opened->document().controls()[1]).group,
              opened->document().controls()[0].get());
    // Painted before saving, so that anything painting changed in the saved data would show in the
    // second file.
    opened->canvas()->repaint();
    const std::string second = (folder.path() / "again.pnk").string();
    ui.fileChoiceAnswers.push_back(std::vector<std::string>{second});
    opened->document().modified = true;
    opened->run(CommandId::SaveAs);
    EXPECT_EQ(readFile(second), readFile(first));
}

TEST_F(DialogCanvasTest, FailedSaveIsReportedAndKeepsTheWindowOpen)
{
    place(CommandId::ToolButton, {20, 20}, {20, 20});
    TempDir folder;
    ui.fileChoiceAnswers.push_back(std::vector<std::string>{(folder.path() / "missing" / "d.pnk").string()});
    ui.boxAnswers.push_back(platform::mb::IdYes);
    // Yes leads to the file choice, the write into a folder that was not created fails, the error
    // is shown and the close is refused: two boxes in all.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Dialog Box has chaged. Save changes?");
    EXPECT_EQ(ui.boxes[0].type, platform::mb::YesNoCancel | platform::mb::IconQuestion);
    EXPECT_EQ(ui.boxes[1].caption, "Error");
    // After the failure the document is still modified and has no path, so the next close asks
    // again.
    EXPECT_TRUE(document().modified);
    EXPECT_FALSE(document().path);

    ui.boxAnswers.push_back(platform::mb::IdCancel);
    EXPECT_FALSE(window->close());
    ui.boxAnswers.push_back(platform::mb::IdNo);
    QSignalSpy closing(window, &TMyMDIChild::closing);
    EXPECT_TRUE(window->close());
    ASSERT_EQ(closing.size(), 1);
    // No drops the changes and lets the window close, which passes on its rectangle.
    EXPECT_EQ(closing[0][0].value<DesignRect>(), (DesignRect{10, 10, 400, 300}));
}

TEST_F(DialogCanvasTest, UnmodifiedWindowClosesWithoutAsking)
{
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace movalt::designer
