// The windows of dialogs, tabbed dialogs and wizards: controls where the script put them, what a
// run returns when the test actions answer it, and how windows go when their run or dialog ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "engine/values/cstring.h"
#include "extensions/skorva/dialog_icon.h"
#include "extensions/skorva/dialog_runner.h"
#include "extensions/skorva/dialog_tables.h"
#include "extensions/skorva/dialog_view.h"
#include "extensions/skorva/test_actions.h"
#include "extensions/skorva/waits.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

using namespace movalt::skorva;
using movalt::values::makeValue;
using movalt::values::ValueRef;

namespace {

// Modal runs play the actions that each test queues (an empty variable queues none).
const bool actionsRequested = (setenv("MOVALT_SKORVA_ACTIONS", "", 1), true);

// Places are in the dialog's own coordinates, as a script gives them; text and caption get the
// same string.
ControlRecord at(ControlKind kind, int x, int y, int width, int height, std::string text = {})
{
    ControlRecord c;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.text = c.caption = std::move(text);
    return c;
}

ValueRef<CArray> items(std::initializer_list<const char*> texts)
{
    auto array = makeValue<CArray>();
    for (const char* text : texts) array->add(makeValue<CString>(std::string_view(text)));
    return array;
}

// A dialog with one control of every kind that carries a value, and a button.
std::shared_ptr<UserDialog> subjectDialog(int32_t slot)
{
    auto dialog = std::make_shared<UserDialog>(slot, 100, 100, 380, 260, "Subject", true);
    // The order fixes the ids that the tests use: counting from 100 + slot x 64, slot 0 gives
    // ctl-100 for the label, 101 edit, 102 check box, 103 list, 104 slider, 105 number field and
    // 106 button.
    dialog->addControl(at(ControlKind::Static, 10, 12, 60, 20, "Name"));
    dialog->addControl(at(ControlKind::Edit, 80, 10, 180, 24, "Ann"));
    dialog->addControl(at(ControlKind::CheckBox, 10, 44, 140, 22, "Left side"));
    ControlRecord list = at(ControlKind::ListBox, 10, 74, 120, 70);
    list.itemSource = items({"walk", "run", "stairs"});
    dialog->addControl(list);
    ControlRecord slider = at(ControlKind::Slider, 140, 74, 140, 24);
    slider.maximum = 10;
    dialog->addControl(slider);
    dialog->addControl(at(ControlKind::Number, 140, 110, 100, 24, "70"));
    ControlRecord button = at(ControlKind::Button, 10, 160, 100, 28, "Check");
    button.click = "OnCheck";
    dialog->addControl(button);
    return dialog;
}

// Finds a widget at any depth by its object name, "ctl-" and the command id, and gives null when
// there is none. OK and Cancel have the ids 1 and 2.
QWidget* control(QWidget* window, int id)
{
    return window->findChild<QWidget*>(QStringLiteral("ctl-%1").arg(id));
}

// More than one colour inside rect: something is drawn there.
bool drawnIn(const QImage& image, QRect rect)
{
    // QImage::pixel takes only coordinates inside the picture, hence the clipping; rect must
    // overlap the picture for a first pixel to exist.
    rect = rect.intersected(image.rect());
    const QRgb first = image.pixel(rect.topLeft());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != first) return true;
    return false;
}

// Saves the window's picture where MOVALT_SKORVA_SHOTS names a folder (to look at it), and gives it.
QImage rendered(QWidget* window, const char* name)
{
    const QImage image = window->grab().toImage();
    if (const char* folder = std::getenv("MOVALT_SKORVA_SHOTS")) image.save(QString("%1/%2.png").arg(folder, name));
    return image;
}

// Gives each test a recording procedure runner and clears the state that outlives a test: the
// action queue, the tables and the windows waiting for deletion.
class DialogWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A QApplication has to exist before any widget is made; one serves the whole suite.
        movalt::toolkit::testing::qtApplication();
        // Fixes the style, so that pixel and size checks do not depend on the desktop's own.
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    }
    void SetUp() override
    {
        // The constant's initialiser sets the variable before the tests start, which matters
        // because the queue reads the environment on its first use.
        ASSERT_TRUE(actionsRequested);
        setProcedureRunner([this](const std::string& name) {
            calls.push_back(name);
            if (onCall) onCall(name);
        });
    }
    void TearDown() override
    {
        // An action left over would play on the next test's window; the test that deletes its
        // dialog during a click does leave an "ok" behind.
        queuedActions().clear();
        setProcedureRunner(nullptr);
        releaseAll();
        // Objects given to deleteLater wait for an event loop, and none runs between tests, so
        // their deletion is forced here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;
};

}  // namespace

TEST_F(DialogWindows, PlainDialogShowsItsControlsWhereTheScriptPutThem)
{
    // Slot 2 makes the ids start at 100 + 2 x 64 = 228, which gives the numbers 228, 230 and 233
    // below.
    auto dialog = subjectDialog(2);
    DialogView view(dialog, false);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage image = rendered(&view, "plain");
    for (int32_t i = 0; i < dialog->controlCount(); ++i) {
        const ControlRecord& c = dialog->control(i);
        QWidget* widget = control(&view, dialog->commandId(i));
        ASSERT_NE(widget, nullptr) << i;
        EXPECT_EQ(widget->geometry(), QRect(c.x, c.y, c.width, c.height)) << i;
        EXPECT_TRUE(drawnIn(image, widget->geometry())) << "control " << i << " shows nothing";
    }
    // 233 is the number field, index 5. Its arrows are a widget of their own, named by the field's
    // id plus 6000, and start 2 pixels inside the field's right edge at 240.
    EXPECT_EQ(control(&view, 233 + 6000)->geometry().left(), 140 + 100 - 2) << "the arrows sit at the field's end";
    EXPECT_EQ(static_cast<QLabel*>(control(&view, 228))->text(), "Name");
    EXPECT_EQ(static_cast<QAbstractButton*>(control(&view, 230))->text(), "Left side");
    EXPECT_EQ(static_cast<QAbstractButton*>(control(&view, 1))->text(), "OK");
    // The script did not add OK and Cancel; their place follows from the dialog's width, 380 - 90
    // = 290, with Cancel 40 pixels below OK.
    EXPECT_EQ(control(&view, 1)->geometry(), QRect(380 - 90, 25, 70, 25));
    EXPECT_EQ(control(&view, 2)->geometry(), QRect(380 - 90, 65, 70, 25));
    EXPECT_EQ(static_cast<QAbstractButton*>(control(&view, 2))->text(), "&Cancel");
}

TEST_F(DialogWindows, DialogsShowTheModulesSmallIcon)
{
    DialogView plain(subjectDialog(2), false);
    // QIcon has no comparison of its own, so the icons are compared as pictures of one size.
    const QImage icon = dialogIcon().pixmap(16).toImage();
    // Two null images compare equal, so without this check the comparisons below would pass with
    // no icon at all.
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(plain.windowIcon().pixmap(16).toImage(), icon);
    auto wizard = std::make_shared<UserContainer>(UserContainer::Kind::Wizard, 4, 0, 0, 300, 200, "Steps");
    DialogView steps(wizard, false);
    EXPECT_EQ(steps.windowIcon().pixmap(16).toImage(), icon);
}

TEST_F(DialogWindows, AnImageShowsItsPictureAndNothingElse)
{
    movalt::platform::testing::TempDir folder;
    QImage picture(10, 6, QImage::Format_RGB32);
    // One flat colour in a format without loss lets the pixels be compared exactly.
    picture.fill(QColor(200, 0, 0));
    const std::string file = (folder.path() / "red.bmp").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(file)));
    auto dialog = std::make_shared<UserDialog>(1, 0, 0, 200, 120, "Picture", false);
    ControlRecord image = at(ControlKind::Image, 20, 20, 40, 30, file);
    image.image = std::make_shared<ImageFile>(std::string());
    ASSERT_TRUE(image.image->load(file));
    dialog->addControl(image);
    DialogView view(dialog, false);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage shown = rendered(&view, "image");
    // The picture from the control's corner, unscaled; beyond it the dialog's own face, no frame.
    EXPECT_EQ(QColor(shown.pixel(20, 20)), QColor(200, 0, 0));
    // The picture's last pixel: 10 by 6 from (20, 20) ends at (29, 25). A scaled or shifted
    // picture would miss this check or the next.
    EXPECT_EQ(QColor(shown.pixel(29, 25)), QColor(200, 0, 0));
    // (30, 20) is the first column past the picture but still inside the control; (19, 19) lies
    // outside the control and shows the dialog's bare face.
    EXPECT_EQ(shown.pixel(30, 20), shown.pixel(19, 19));
    // The control's last corner, 20 + 40 - 1 and 20 + 30 - 1, where a frame would show.
    EXPECT_EQ(shown.pixel(59, 49), shown.pixel(19, 19));
}

TEST_F(DialogWindows, ButtonsNarrowerThanTheirCaptionGrowToShowAllOfIt)
{
    struct Case {
        ControlKind kind;
        const char* caption;
        int width;
    } const cases[] = {
        {ControlKind::CheckBox, "CheckBox 5", 68},
        {ControlKind::RadioButton, "Radio 7", 52},
        {ControlKind::Button, "Button 12", 50},
    };
    // The columns where the caption's ink (dark) lies.
    auto captionColumns = [](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        int columns = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 100) {
                    // One dark pixel is enough for a column, so the rest of it is skipped and the
                    // column counts once.
                    ++columns;
                    break;
                }
        return columns;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        std::vector<int> columns;
        // Measures the caption in the narrow control first, then in one 300 wide that serves as
        // the reference; columns keeps that order.
        for (int width : {c.width, 300}) {
            auto dialog = std::make_shared<UserDialog>(3, 100, 100, 400, 120, "Captions", false);
            dialog->addControl(at(c.kind, 20, 30, width, c.kind == ControlKind::Button ? 22 : 14, c.caption));
            DialogView view(dialog, false);
            view.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
            QWidget* widget = control(&view, dialog->commandId(0));
            // Growth may change the width only; a control that moved left would no longer stand
            // where the script put it.
            EXPECT_EQ(widget->pos(), QPoint(20, 30)) << "it grows to the right";
            EXPECT_GE(widget->width(), width);
            columns.push_back(captionColumns(widget));
        }
        // Guards the next check, which would pass with no ink anywhere, since 0 is not less than
        // -2.
        EXPECT_GT(columns[1], 0);
        // A cut caption loses letters; a caption placed on another half pixel, a column or two.
        EXPECT_GE(columns[0], columns[1] - 2) << "the whole caption, as in a roomy control";
    }
}

TEST_F(DialogWindows, TabbedDialogShowsOnePageUnderItsTabs)
{
    auto first = subjectDialog(0);
    auto second = std::make_shared<UserDialog>(1, 0, 0, 380, 260, "Trial", true);
    second->addControl(at(ControlKind::GroupBox, 10, 10, 200, 90, "Side"));
    ControlRecord radio = at(ControlKind::RadioButton, 20, 30, 120, 22, "Left");
    radio.group = 0;
    radio.state = 1;
    second->addControl(radio);
    // Reuses the record for the second button. The first must keep its own values, which the check
    // on ctl-165 confirms with its y of 30.
    radio.text = radio.caption = "Right";
    radio.y = 60;
    radio.state = 0;
    second->addControl(radio);
    // The window is 30 higher than its pages, leaving room for the tabs.
    auto tabs = std::make_shared<UserContainer>(UserContainer::Kind::Tabbed, 0, 100, 100, 380, 260 + 30, "Protocol");
    ASSERT_TRUE(tabs->addPage(first));
    ASSERT_TRUE(tabs->addPage(second));
    DialogView view(tabs, false);
    // Puts the container on its first page, so that the window shows a page when it opens.
    tabs->startRun();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto* strip = view.findChild<QTabBar*>("tabs");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->tabText(0), "Subject");
    EXPECT_EQ(strip->tabText(1), "Trial");
    EXPECT_GT(strip->geometry().top(), 200) << "the tabs sit at the foot";
    rendered(&view, "tabbed");
    // The controls of both pages exist from the start and only their visibility changes: 101 is
    // the first page's edit, 164 the second page's group box (100 + 1 x 64).
    EXPECT_TRUE(control(&view, 101)->isVisible());
    EXPECT_FALSE(control(&view, 164)->isVisible());
    // A real click on the tab, so that the strip, the container's current page and the visible
    // controls are checked together.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
    EXPECT_EQ(tabs->currentPage(), 1);
    EXPECT_FALSE(control(&view, 101)->isVisible());
    EXPECT_TRUE(control(&view, 164)->isVisible());
    EXPECT_EQ(control(&view, 165)->geometry(), QRect(20, 30, 120, 22));
    const QImage image = rendered(&view, "tabbed-page-2");
    EXPECT_TRUE(drawnIn(image, control(&view, 165)->geometry()));
}

TEST_F(DialogWindows, WizardPageHasItsButtonsBelowASeparator)
{
    auto page = std::make_shared<UserDialog>(4, 0, 0, 400, 220, "Step", false);
    page->addControl(at(ControlKind::Static, 20, 20, 300, 40, "Put the markers on, then press Next."));
    ControlRecord gauge = at(ControlKind::Gauge, 20, 80, 300, 20);
    gauge.position = 60;
    page->addControl(gauge);
    auto last = std::make_shared<UserDialog>(5, 0, 0, 400, 220, "End", false);
    auto wizard = std::make_shared<UserContainer>(UserContainer::Kind::Wizard, 0, 100, 100, 400, 220 + 35, "Protocol");
    wizard->addPage(page);
    wizard->addPage(last);
    DialogView view(wizard, false);
    wizard->startRun();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage image = rendered(&view, "wizard");
    auto* next = static_cast<QAbstractButton*>(control(&view, 202));
    auto* previous = static_cast<QAbstractButton*>(control(&view, 201));
    EXPECT_EQ(next->text(), "&Next >");
    EXPECT_FALSE(previous->isEnabled());
    // The buttons are placed from the middle of the width, 200, and the foot, 255: Previous spans
    // 90 to 160, Next 161 to 231, and Cancel starts at 239, all at y 196.
    EXPECT_EQ(next->geometry(), QRect(200 - 39, 255 - 59, 70, 25));
    EXPECT_EQ(previous->geometry(), QRect(200 - 110, 255 - 59, 70, 25));
    EXPECT_EQ(control(&view, 2)->geometry(), QRect(200 + 39, 255 - 59, 70, 25));
    // Looks at a strip two pixels high at y 191, 5 above the buttons.
    EXPECT_TRUE(drawnIn(image, QRect(4, 255 - 64, 390, 2))) << "the separator";
    EXPECT_TRUE(drawnIn(image, QRect(20, 80, 300, 20))) << "the gauge";
    next->click();
    // The wizard has two pages, so one step reaches the last, where the same button changes its
    // caption.
    EXPECT_EQ(next->text(), "&Finish");
    EXPECT_TRUE(previous->isEnabled());
}

TEST_F(DialogWindows, ActionsAnswerAModalRunAndTheWindowGoesWithIt)
{
    auto dialog = subjectDialog(0);
    auto buffer = makeValue<CArray>();
    dialog->setBuffer(buffer);
    // Queued before the run because runModal does not return until an action closes the window.
    // Each action works on the real widget, so the results below also show that changes travel
    // from the window to the dialog.
    queuedActions() = {"text ctl-101 Zoe", "check ctl-102 1", "select ctl-103 2", "slide ctl-104 7",
                       "up ctl-105", "click ctl-106", "ok"};
    EXPECT_EQ(runModal(dialog), resultOk);
    EXPECT_EQ(dialog->window(), nullptr) << "a modal run frees its window";
    // Seven controls give five entries, as the label and the button carry no value; entry 0 is
    // therefore ctl-101.
    ASSERT_EQ(buffer->count(), 5);
    EXPECT_EQ(buffer->at(0)->s(), std::string("Zoe"));
    EXPECT_EQ(buffer->at(1)->AsDouble(), 1);
    EXPECT_EQ(buffer->at(2)->AsDouble(), 2);
    EXPECT_EQ(buffer->at(3)->AsDouble(), 7);
    // One press of the up arrow raises the field's 70 by 1.
    EXPECT_EQ(buffer->at(4)->AsDouble(), 71);
    EXPECT_EQ(calls, std::vector<std::string>{"OnCheck"});

    // The next run makes a new window, showing what the dialog holds now.
    queuedActions() = {"cancel"};
    EXPECT_EQ(runModal(dialog), resultCancel);
    // The text typed in the first run is still there: the dialog holds it, not the window that was
    // freed.
    EXPECT_EQ(buffer->at(0)->s(), std::string("Zoe"));
    // Closing the window has a result of its own, apart from Cancel.
    queuedActions() = {"close"};
    EXPECT_EQ(runModal(dialog), resultClosed);
    // This action does not close the window, so the queue runs dry while the run is still waiting
    // for an answer.
    queuedActions() = {"text ctl-101 nobody answers"};
    EXPECT_EQ(runModal(dialog), resultCancel) << "running out of actions cancels";
}

TEST_F(DialogWindows, AClickThatDeletesItsDialogEndsTheModalRun)
{
    store(Table::Dialogs, 0, subjectDialog(0));
    std::weak_ptr<UserDialog> watched = findDialog(0);
    onCall = [](const std::string&) { release(Table::Dialogs, 0); };
    // The "ok" is there to be left over: had the window outlived its dialog, the action would have
    // been played and the result would be OK.
    queuedActions() = {"click ctl-106", "ok"};
    EXPECT_EQ(runModal(findDialog(0)), resultClosed);
    // Once the run has returned, nothing may still hold the dialog that the procedure took out of
    // the table.
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(queuedActions(), std::vector<std::string>{"ok"}) << "the window closed with its dialog";
}

TEST_F(DialogWindows, ClosingAModelessDialogEndsAWaitAndItsNextShowMakesANewWindow)
{
    auto dialog = subjectDialog(0);
    showModeless(dialog);
    // The dialog knows its window through another type, so the cast must be checked; it gives null
    // if the window is no widget.
    auto* first = dynamic_cast<QWidget*>(dialog->window());
    ASSERT_NE(first, nullptr);
    // The window is also the timer's context, so the call is dropped if the window is destroyed
    // before the 30 ms are over.
    QTimer::singleShot(30, first, [first] { first->close(); });
    const KeyWait wait = waitKey(0);
    // No key was pressed; -1 tells that the wait ended for another reason, here the closing.
    EXPECT_EQ(wait.key, -1);
    EXPECT_EQ(dialog->window(), nullptr);
    showModeless(dialog);
    EXPECT_NE(dialog->window(), nullptr);
}

TEST_F(DialogWindows, AModalRunAfterAModelessShowTakesTheDialogOver)
{
    auto dialog = subjectDialog(0);
    showModeless(dialog);
    QString shown;
    onCall = [&](const std::string&) {
        // The modeless window went when the modal one came; the script's change reaches the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialog->setText(1, "from the script");
        // Looks only inside the modal window, so an edit of the same name in the earlier modeless
        // window cannot be taken for it.
        auto* edit = QApplication::activeModalWidget()->findChild<QLineEdit*>("ctl-101");
        // A missing edit gives an empty string, so the test fails at the final comparison and does
        // not crash inside the procedure.
        shown = edit ? edit->text() : QString();
    };
    queuedActions() = {"click ctl-106", "ok"};
    EXPECT_EQ(runModal(dialog), resultOk);
    EXPECT_EQ(shown, "from the script");
}
