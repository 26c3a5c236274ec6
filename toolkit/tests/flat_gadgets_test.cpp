/*
 * Checks the flat tool bar parts by their painted pixels and their state: hints, separators,
 * buttons and the combo box. Widgets are grabbed into images and compared with their own palette
 * colours, so the checks do not depend on a given colour scheme. Mouse presence is simulated by an
 * attribute or by events sent directly, which keeps the real pointer out of it. The combo box
 * tests share a main window whose action supplies the hint text.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>

#include "toolkit/flat_combo_box.h"
#include "toolkit/my_button_gadget.h"
#include "toolkit/my_separator_gadget.h"
#include "toolkit/testing/qt_application.h"
#include "toolkit/tool_direction.h"

using namespace movalt::toolkit;

namespace {

QRgb paletteRgb(const QWidget* widget, QPalette::ColorRole role)
{
    return widget->palette().color(role).rgb();
}

QIcon redGlyph()
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::red);
    return QIcon(glyph);
}

// Pixels of the button's outer ring that differ from its own background.
int borderPixels(TMyButtonGadget& button)
{
    // grab() paints the widget off screen, so the button need not be shown.
    const QImage image = button.grab().toImage();
    const QRgb background = paletteRgb(&button, QPalette::Window);
    int count = 0;
    // Corners are counted in both loops, so a 26 by 24 button can give at most 2 * 26 + 2 * 24 =
    // 100. The tests ask for 0 or for more than 20, not for an exact number.
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, 0) != background) + (image.pixel(x, image.height() - 1) != background);
    for (int y = 0; y < image.height(); ++y) count += (image.pixel(0, y) != background) + (image.pixel(image.width() - 1, y) != background);
    return count;
}

}  // namespace

TEST(FlatGadgets, TheTooltipOfAHintIsItsSecondLine)
{
    EXPECT_EQ(tooltipOfHint("Compile the script\nCompile"), "Compile");
    EXPECT_EQ(tooltipOfHint("Run"), "Run");
    // A line break with nothing after it gives an empty tooltip; only a hint without any break is
    // used whole.
    EXPECT_EQ(tooltipOfHint("Status only\n"), "");
}

TEST(FlatGadgets, SeparatorsAreEtchedAcrossTheBarsDirection)
{
    movalt::toolkit::testing::qtApplication();
    TMySeparatorGadget standard;
    EXPECT_EQ(standard.sizeHint(), QSize(16, 23));
    TMySeparatorGadget separator(10, 20, 0);
    ASSERT_EQ(separator.size(), QSize(10, 20));
    const QRgb light = paletteRgb(&separator, QPalette::Light);
    const QRgb dark = paletteRgb(&separator, QPalette::Dark);

    // The direction is shared by all tool parts and read when painting, so the same separator can
    // be grabbed both ways.
    SetToolDirection(true);
    QImage image = separator.grab().toImage();
    for (int y : {0, 10, 19}) {
        // The pair of lines stands on either side of the middle: 10 / 2 = 5 gives columns 4 and 6.
        // In the other direction 20 / 2 = 10 gives rows 9 and 11.
        EXPECT_EQ(image.pixel(4, y), light) << y;
        EXPECT_EQ(image.pixel(6, y), dark) << y;
        EXPECT_NE(image.pixel(5, y), light);
    }
    SetToolDirection(false);
    image = separator.grab().toImage();
    for (int x : {0, 5, 9}) {
        EXPECT_EQ(image.pixel(x, 9), light) << x;
        EXPECT_EQ(image.pixel(x, 11), dark) << x;
        EXPECT_NE(image.pixel(x, 4), light);
    }
}

TEST(FlatGadgets, AButtonShowsItsBorderOnlyUnderTheMouseOrDown)
{
    movalt::toolkit::testing::qtApplication();
    TMyButtonGadget button(redGlyph(), 202, TMyButtonGadget::NonExclusive);
    button.resize(26, 24);
    EXPECT_EQ(button.objectName(), "cmd-202");
    EXPECT_EQ(borderPixels(button), 0) << "flat at rest";

    // Setting the attribute stands in for a pointer over the button.
    button.setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_TRUE(button.isHot());
    EXPECT_GT(borderPixels(button), 20) << "raised under the mouse";
    button.setAttribute(Qt::WA_UnderMouse, false);

    // Created already down, so its border comes from the state alone.
    TMyButtonGadget down(redGlyph(), 203, TMyButtonGadget::Command, true, TMyButtonGadget::Down);
    down.resize(26, 24);
    EXPECT_EQ(down.state(), TMyButtonGadget::Down);
    EXPECT_GT(borderPixels(down), 20) << "sunken without the mouse";
}

// A main window with a work area, an action that holds the hint and a combo box in a tool bar.
// Qt's parent links make the window the owner of all of them, so the plain pointers need no
// deletion.
class FlatComboTest : public ::testing::Test {
protected:
    FlatComboTest()
    {
        auto* work = new QPlainTextEdit;
        main_.setCentralWidget(work);
        auto* hint = new QAction("Trial", &main_);
        // The name is "cmd-" and the combo box's number, 501; this is how the hint is matched to
        // it. The action is in place before the combo box is made.
        hint->setObjectName("cmd-501");
        hint->setStatusTip("Choose the trial to show\nTrial");
        combo_ = new VaroFlatComboBox(&main_, 501, 0, 0, 120, 24, VaroFlatComboBox::dropDown);
        bar_ = main_.addToolBar("Tools");
        bar_->addWidget(combo_);
        combo_->addItems({"walk.c3d", "run.c3d", "a much longer trial name.c3d"});
        main_.resize(500, 300);
    }

    // Declared first and so initialised first: the main window after it needs the application
    // object.
    QApplication& app_ = movalt::toolkit::testing::qtApplication();
    QMainWindow main_;
    QToolBar* bar_;
    VaroFlatComboBox* combo_;
};

TEST_F(FlatComboTest, TheEditFieldHasTheShortNameOfItsHintAsTooltip)
{
    EXPECT_EQ(combo_->lineEdit()->toolTip(), "Trial");
    EXPECT_EQ(combo_->LoadInternalString(999), "") << "no hint, no tooltip";
    QWidget alone;
    // The number is the same, but the parent is a separate widget without that action, so no hint
    // is found.
    VaroFlatComboBox outside(&alone, 501, 0, 0, 80, 24, VaroFlatComboBox::dropDown);
    EXPECT_EQ(outside.lineEdit()->toolTip(), "") << "outside the window that holds the hint";
}

TEST_F(FlatComboTest, IsFlatUntilTheMouseOrTheFocusComes)
{
    main_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_));
    // Halfway down the left edge, where a frame would show and rounded corners or text would not
    // interfere.
    auto leftEdge = [this] { return combo_->grab().toImage().pixel(0, combo_->height() / 2); };
    const QRgb face = paletteRgb(combo_, QPalette::Button);
    EXPECT_FALSE(combo_->isRaised());
    EXPECT_EQ(leftEdge(), face) << "no 3-D edge";

    // Sent straight to the widget, so the result does not depend on where the pointer really is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), combo_->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(combo_, &enter);
    EXPECT_TRUE(combo_->isRaised());
    EXPECT_NE(leftEdge(), face) << "the style's raised frame";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(combo_, &leave);
    EXPECT_FALSE(combo_->isRaised());

    combo_->SetFlatMode(false);
    EXPECT_NE(leftEdge(), face) << "an ordinary combo box";
}

TEST_F(FlatComboTest, TheListOpensAtItsOwnWidthAndClosingGivesTheFocusBack)
{
    main_.show();
    main_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main_));
    EXPECT_EQ(combo_->GetListBoxWidth(), 120u);
    // One width above the combo box's own 120 and one below it, so the list can be neither
    // stretched nor held to the width of the field.
    for (unsigned width : {300u, 60u}) {
        combo_->SetListBoxWidth(width);
        combo_->showPopup();
        EXPECT_TRUE(combo_->isDropped());
        EXPECT_EQ(combo_->view()->window()->width(), static_cast<int>(width));
        combo_->hidePopup();
        EXPECT_FALSE(combo_->isDropped());
    }
    // The focus may return only after further events, hence the wait rather than a direct check.
    EXPECT_TRUE(QTest::qWaitFor([this] { return main_.centralWidget()->hasFocus(); }))
        << "the work area has the keyboard again";
}
