#include "sheet_fixture.h"

#include "../../tests/sample_documents.h"
#include "platform/testing/temp_dir.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace movalt::designer {
namespace {

using testing::SheetTest;
using Page = PropertySheet::Page;

// Gives the first control of the type in document order. Throwing when there is none ends the test
// there, instead of going on with a reference to nothing. The document keeps ownership, so the
// reference is good only while the control stays in it.
TMyControl& control(DialogDocument& document, int32_t type)
{
    for (const auto& control : document.controls())
        if (control->type == type) return *control;
    throw std::logic_error("no control of that kind");
}

TEST_F(SheetTest, FirstPageStoresPlaceCaptionAndGlobalFlag)
{
    DialogDocument document = testing::smallDocument();
    TMyControl& check = control(document, kCheckBox);
    open(document);
    sheet->showObject(&check);
    // An object just loaded has no edits, so there is nothing to apply yet.
    EXPECT_FALSE(sheetButton("sheet-apply")->isEnabled());
    EXPECT_EQ(edit(Page::MainPage, 117)->text(), QString::fromStdString(check.name));
    EXPECT_EQ(field<QLabel>(Page::MainPage, 116)->text(), "udAddCheckBox");

    // Position and size take digits only.
    retype(edit(Page::MainPage, 102), "-4x5");
    retype(edit(Page::MainPage, 108), "30");
    // Beyond what a document file holds.
    retype(edit(Page::MainPage, 106), "99999");
    retype(edit(Page::MainPage, 110), "Left foot");
    click(button(Page::MainPage, 118));
    ASSERT_TRUE(sheetButton("sheet-apply")->isEnabled());
    EXPECT_EQ(sheetButton("sheet-cancel")->text(), "Cancel");
    apply();

    // "-4x5" loses its minus and its letter and becomes 45, the 50 was never typed and stays,
    // 99999 is held to kCoordinateMax, and 30 is stored as typed.
    EXPECT_EQ(check.rect, (DesignRect{45, 50, kCoordinateMax, 30}));
    EXPECT_EQ(check.caption, "Left foot");
    EXPECT_EQ(check.global, true);
    // Five edited fields applied together are reported as one change, not one for each field.
    EXPECT_EQ(changes, std::vector<DocumentChange>{DocumentChange::Fields});
    EXPECT_TRUE(document.modified);
    // Once the edits are stored there is nothing left to cancel: Apply goes grey and the other
    // button turns from Cancel to Close.
    EXPECT_FALSE(sheetButton("sheet-apply")->isEnabled());
    EXPECT_EQ(sheetButton("sheet-cancel")->text(), "Close");
    // It still reads Close after a switch of language.
    platform::setInterfaceLanguage(Language::French);
    EXPECT_EQ(sheetButton("sheet-cancel")->text(), "Fermer");
}

TEST_F(SheetTest, FirstPageKeepsTheDialogsLongTitleAndAControlsShortCaption)
{
    DialogDocument document = testing::smallDocument();
    // 75 characters fit the dialog's limit of 79 but not a control's 39, so a limit meant for
    // controls would show as a cut title.
    const std::string title(75, 'T');
    document.dialog.caption = title;
    open(document);
    sheet->showObject(&document.dialog);
    EXPECT_TRUE(edit(Page::MainPage, 117)->isHidden());
    // Only the width is edited, yet the apply covers the whole page; the title must come through
    // it unchanged.
    retype(edit(Page::MainPage, 106), "350");
    apply();
    EXPECT_EQ(document.dialog.caption, title);
    EXPECT_EQ(document.dialog.rect.w, 350);

    // Typed past its length, the title stops at 79 characters, a control's caption at 39.
    retype(edit(Page::MainPage, 110), QString(90, 'x'));
    apply();
    EXPECT_EQ(document.dialog.caption, std::string(79, 'x'));
    TMyControl& check = control(document, kCheckBox);
    // The same field 110 serves the title and the captions, so its limit has to change with the
    // shown object: 90 typed characters now end at 39.
    sheet->showObject(&check);
    retype(edit(Page::MainPage, 110), QString(90, 'y'));
    apply();
    EXPECT_EQ(check.caption, std::string(39, 'y'));
}

TEST_F(SheetTest, CancelAndOtherPagesLeaveTheModelAsItWas)
{
    DialogDocument document = testing::smallDocument();
    TMyControl& check = control(document, kCheckBox);
    const DesignRect before = check.rect;
    open(document);
    sheet->showObject(&check);
    retype(edit(Page::MainPage, 102), "5");
    // Only the active page applies: page 1's edit is dropped when page 3 is applied.
    sheet->setActivePage(Page::EventsPage);
    retype(edit(Page::EventsPage, 103), "Tap");
    // OK applies the active page, here the events, and then closes the sheet. The 5 typed on the
    // first page is lost, which the unchanged rectangle shows.
    click(sheetButton("sheet-ok"));
    EXPECT_EQ(check.rect, before);
    EXPECT_EQ(check.onClick, "Tap");
    // The sheet may go away only after events have run, so the test waits for the guarded pointer
    // to turn null.
    EXPECT_TRUE(QTest::qWaitFor([this] { return sheet.isNull(); })) << "OK closes the sheet";

    // The OK above changed the document. Without this reset the check of the flag in the loop
    // would fail whatever the sheet did.
    document.modified = false;
    // Cancel, Escape and closing the window must all drop the edit. Each lambda has its own type,
    // so the list names std::function as the common one. Every pass opens a new sheet, because the
    // one before is gone.
    for (auto leave : std::initializer_list<std::function<void(SheetTest&)>>{
             [](SheetTest& t) { click(t.sheetButton("sheet-cancel")); },
             [](SheetTest& t) { QTest::keyClick(t.sheet, Qt::Key_Escape); },
             [](SheetTest& t) { t.sheet->close(); }}) {
        open(document);
        sheet->showObject(&check);
        retype(edit(Page::MainPage, 102), "5");
        leave(*this);
        EXPECT_TRUE(QTest::qWaitFor([this] { return sheet.isNull(); })) << "the sheet goes away";
        EXPECT_EQ(check.rect, before);
        EXPECT_FALSE(document.modified);
    }
}

TEST_F(SheetTest, MovingTheShownControlKeepsWhatTheUserTypes)
{
    DialogDocument document = testing::smallDocument();
    TMyControl& check = control(document, kCheckBox);
    open(document);
    sheet->showObject(&check);
    retype(edit(Page::MainPage, 110), "Typed");
    sheet->setActivePage(Page::AttributesPage);
    click(button(Page::AttributesPage, 101));
    // The control moves in the model while the sheet still holds unsaved edits, as when the user
    // drags it.
    check.MoveBy(10, 0);
    // With true as second argument the sheet takes over the new position but keeps the typed
    // caption, the ticked box and the enabled Apply button.
    sheet->showObject(&check, true);
    EXPECT_EQ(edit(Page::MainPage, 102)->text(), QString::number(check.rect.x));
    EXPECT_EQ(edit(Page::MainPage, 110)->text(), "Typed");
    EXPECT_TRUE(button(Page::AttributesPage, 101)->isChecked());
    EXPECT_TRUE(sheetButton("sheet-apply")->isEnabled());
    // The attributes page is active, so this stores the ticked box.
    apply();
    EXPECT_TRUE(static_cast<TMyCheckBox&>(check).checked);
}

TEST_F(SheetTest, SecondPageLoadsAndStoresEachKindsAttributes)
{
    DialogDocument document = testing::documentWithEveryKind();
    open(document, Language::French);
    sheet->setActivePage(Page::AttributesPage);
    // One row per kind: edit works the widgets of the second page, and check reads the control
    // after the apply.
    struct Case {
        int32_t type;
        std::function<void(SheetTest&)> edit;
        std::function<void(const TMyControl&)> check;
    };
    // Kinds share field numbers: 101 sets checked, multiLine or sorted, and 102 a value, a count
    // of sample items or a position. The rows that click a flag and expect false rely on the
    // sample document having it switched on.
    const Case cases[] = {
        {kCheckBox, [](SheetTest& t) { click(t.button(Page::AttributesPage, 101)); },
         [](const TMyControl& c) { EXPECT_FALSE(static_cast<const TMyCheckBox&>(c).checked); }},
        {kRadio, [](SheetTest& t) { click(t.button(Page::AttributesPage, 101)); },
         [](const TMyControl& c) { EXPECT_FALSE(static_cast<const TMyRadio&>(c).checked); }},
        {kEdit, [](SheetTest& t) { click(t.button(Page::AttributesPage, 101)); },
         [](const TMyControl& c) { EXPECT_FALSE(static_cast<const TMyEdit&>(c).multiLine); }},
        {kNumber,
         [](SheetTest& t) {
             retype(t.edit(Page::AttributesPage, 102), "-12");
             retype(t.edit(Page::AttributesPage, 103), "-20");
             retype(t.edit(Page::AttributesPage, 104), "x");
         },
         [](const TMyControl& c) {
             // The "x" typed as maximum leaves no number and is stored as 0, so the range is -20
             // to 0 and holds the value -12. The caption follows the value.
             auto& number = static_cast<const TMyNumber&>(c);
             EXPECT_EQ(number.value, -12);
             EXPECT_EQ(number.minimum, -20);
             EXPECT_EQ(number.maximum, 0);
             EXPECT_EQ(number.caption, "-12");
         }},
        {kComboBox,
         [](SheetTest& t) {
             click(t.button(Page::AttributesPage, 111));
             retype(t.edit(Page::AttributesPage, 102), "-3");
         },
         [](const TMyControl& c) {
             // "-3" ends as 0 and not as 3: a negative count is raised to zero, whereas the
             // position fields of the first page just drop the minus.
             auto& combo = static_cast<const TMyComboBox&>(c);
             EXPECT_EQ(combo.comboStyle, 1);
             EXPECT_EQ(combo.sampleItems, 0);
         }},
        {kListBox,
         [](SheetTest& t) {
             retype(t.edit(Page::AttributesPage, 102), "12");
             click(t.button(Page::AttributesPage, 101));
         },
         [](const TMyControl& c) {
             auto& list = static_cast<const TMyListBox&>(c);
             EXPECT_EQ(list.sampleItems, 12);
             EXPECT_FALSE(list.sorted);
         }},
        {kDeco, [](SheetTest& t) { click(t.button(Page::AttributesPage, 120)); },
         [](const TMyControl& c) { EXPECT_EQ(static_cast<const TMyDeco&>(c).decoKind, 7); }},
        {kSlider,
         [](SheetTest& t) {
             retype(t.edit(Page::AttributesPage, 102), "5");
             retype(t.edit(Page::AttributesPage, 103), "-10");
             retype(t.edit(Page::AttributesPage, 104), "99999999999999999999");
             click(t.button(Page::AttributesPage, 121));
         },
         [](const TMyControl& c) {
             // Twenty nines do not fit in 32 bits; the maximum stops at INT32_MAX instead of
             // wrapping round.
             auto& slider = static_cast<const TMySlider&>(c);
             EXPECT_EQ(slider.position, 5);
             EXPECT_EQ(slider.minimum, -10);
             EXPECT_EQ(slider.maximum, INT32_MAX);
             EXPECT_FALSE(slider.horizontal);
         }},
        {kGauge, [](SheetTest& t) { retype(t.edit(Page::AttributesPage, 103), "10"); },
         [](const TMyControl& c) { EXPECT_EQ(static_cast<const TMyGauge&>(c).minimum, 10); }},
        {kUrl, [](SheetTest& t) { retype(t.edit(Page::AttributesPage, 122), "https://example.org/run"); },
         [](const TMyControl& c) { EXPECT_EQ(static_cast<const TMyUrl&>(c).link, "https://example.org/run"); }},
        {kImage, [](SheetTest& t) { click(t.button(Page::AttributesPage, 127)); },
         [](const TMyControl& c) { EXPECT_FALSE(static_cast<const TMyImage&>(c).keepAspect); }},
        {kMovie, [](SheetTest& t) { click(t.button(Page::AttributesPage, 126)); },
         [](const TMyControl& c) { EXPECT_FALSE(static_cast<const TMyMovie&>(c).fitSize); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(control(document, test.type).GetTypeName());
        TMyControl& object = control(document, test.type);
        // The attributes page stays active from one object to the next, so it is chosen only once,
        // before the loop.
        sheet->showObject(&object);
        test.edit(*this);
        apply();
        test.check(object);
    }
    // One change for each row: every apply was reported, and none twice.
    EXPECT_EQ(changes.size(), std::size(cases));
}

TEST_F(SheetTest, SecondPageStoresTheDialogsFieldsAndRefusesALibraryOutsideItsFolder)
{
    DialogDocument document = testing::smallDocument();
    open(document);
    sheet->showObject(&document.dialog);
    sheet->setActivePage(Page::AttributesPage);
    // The dialog has no use for check box 101, so the page hides it.
    EXPECT_TRUE(button(Page::AttributesPage, 101)->isHidden());
    auto* comment = field<QPlainTextEdit>(Page::AttributesPage, 123);
    comment->setFocus();
    QTest::keyClicks(comment, "Two");
    QTest::keyClick(comment, Qt::Key_Return);
    QTest::keyClicks(comment, "lines");
    // A name cannot start with a digit, so the 9 is dropped as it is typed and "x_a" remains.
    retype(edit(Page::AttributesPage, 125), "9x_a");
    EXPECT_EQ(edit(Page::AttributesPage, 125)->text(), "x_a") << "a prefix is a script name";
    click(button(Page::AttributesPage, 127));
    retype(edit(Page::AttributesPage, 124), "../outside.kzh");
    apply();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The library \"../outside.kzh\" must lie in the dialog's folder.");
    EXPECT_EQ(ui.boxes[0].caption, "Error");
    // The refusal covers the whole page: the prefix was valid, but it still reads "Di" because
    // nothing is stored when the library name fails.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(document.dialog.prefix, "Di");

    // The refused edits are still in their fields. Correcting the library name alone is enough for
    // the second apply to store the prefix, the comment and the modal flag as well.
    retype(edit(Page::AttributesPage, 124), "steps.kzh");
    apply();
    EXPECT_EQ(document.dialog.libraryName, "steps.kzh");
    EXPECT_EQ(document.dialog.prefix, "x_a");
    EXPECT_EQ(document.dialog.comment, "Two\nlines");
    EXPECT_FALSE(document.dialog.modal);
}

TEST_F(SheetTest, SecondPageTextsFollowTheKindAndTheLanguage)
{
    DialogDocument document = testing::documentWithEveryKind();
    TMyComboBox& combo = static_cast<TMyComboBox&>(control(document, kComboBox));
    // The checks on buttons 110 and 111 below rest on this style, so another sample value stops
    // the test here.
    ASSERT_EQ(combo.comboStyle, 2);
    for (Language language : {Language::French, Language::English}) {
        open(document, language);
        sheet->setActivePage(Page::AttributesPage);
        sheet->showObject(&combo);
        // Each style's button is labelled by the style it sets, 110 being the drop-down list.
        EXPECT_TRUE(button(Page::AttributesPage, 110)->isChecked());
        EXPECT_FALSE(button(Page::AttributesPage, 111)->isChecked());
        EXPECT_EQ(button(Page::AttributesPage, 110)->text(),
                  language == Language::English ? "Drop List" : "Drop Down List");
        EXPECT_EQ(button(Page::AttributesPage, 111)->text(), "Drop Down");

        sheet->showObject(&control(document, kEdit));
        EXPECT_EQ(button(Page::AttributesPage, 101)->text(),
                  language == Language::English ? "Multiline" : "Plusieurs lignes");
        sheet->showObject(&control(document, kCheckBox));
        EXPECT_EQ(button(Page::AttributesPage, 101)->text(), "On/Off");
        sheet->showObject(&control(document, kImage));
        EXPECT_EQ(button(Page::AttributesPage, 127)->text(),
                  language == Language::English ? "Keep aspect Ratio" : "Grader les proportions");
        // Button 127 serves both the image's aspect setting and the dialog's modal flag, so its
        // text has to change with the shown object.
        sheet->showObject(&document.dialog);
        EXPECT_EQ(button(Page::AttributesPage, 127)->text(),
                  language == Language::English ? "Modal Dialog" : "Boite Modale");
        sheet->showObject(&control(document, kGauge));
        EXPECT_EQ(field<QLabel>(Page::AttributesPage, 105)->text(),
                  language == Language::English ? "Value" : "Valeur");
        delete sheet.data();
    }
    // The program switches languages while the sheet is open.
    open(document, Language::French);
    sheet->showObject(&control(document, kGauge));
    sheet->setActivePage(Page::AttributesPage);
    // The open sheet must change its tab titles, buttons and field texts in place, without being
    // opened again. Nothing has been applied, so the button reads Cancel and not Close.
    platform::setInterfaceLanguage(Language::English);
    EXPECT_EQ(sheet->findChild<QTabWidget*>()->tabText(Page::MainPage), "Main Properties");
    EXPECT_EQ(sheetButton("sheet-cancel")->text(), "Cancel");
    EXPECT_EQ(button(Page::AttributesPage, 121)->text(), "Horizontal");
}

TEST_F(SheetTest, ThirdPageSetsAndRemovesEventProcedures)
{
    DialogDocument document = testing::documentWithEveryKind();
    TMyControl& check = control(document, kCheckBox);
    ASSERT_EQ(check.onClick, "Click");
    open(document);
    sheet->setActivePage(Page::EventsPage);
    sheet->showObject(&check);
    // A suffix field is enabled only while its event is switched on: 103 goes with box 101, and
    // 104 with box 102. This control starts with a click procedure and no change procedure.
    EXPECT_TRUE(edit(Page::EventsPage, 103)->isEnabled());
    EXPECT_EQ(edit(Page::EventsPage, 103)->text(), "Click");
    EXPECT_FALSE(edit(Page::EventsPage, 104)->isEnabled());

    // Box 101 stays ticked here; the empty suffix alone is enough to remove the procedure, which
    // is stored as nullopt and not as an empty string.
    retype(edit(Page::EventsPage, 103), "");
    click(button(Page::EventsPage, 102));
    // The leading digit, the quote, the bracket, the semicolon and the space are all refused,
    // which leaves "st" and "x".
    retype(edit(Page::EventsPage, 104), "1st'); x");
    EXPECT_EQ(edit(Page::EventsPage, 104)->text(), "stx") << "a suffix is a script name";
    apply();
    EXPECT_EQ(check.onClick, std::nullopt);
    EXPECT_EQ(check.onChange, "stx");
    EXPECT_FALSE(edit(Page::EventsPage, 103)->isEnabled()) << "the page reloads";

    // Unticking the box empties its suffix at once, but the control loses the procedure only with
    // the apply.
    click(button(Page::EventsPage, 102));
    EXPECT_TRUE(edit(Page::EventsPage, 104)->text().isEmpty());
    apply();
    EXPECT_EQ(check.onChange, std::nullopt);

    // The dialog and a push button offer no choice of events, so both boxes are disabled. The cast
    // gives the two list elements one pointer type, which the braced list needs.
    for (TMyControl* fixed : {static_cast<TMyControl*>(&document.dialog), &control(document, kButton)}) {
        sheet->showObject(fixed);
        EXPECT_FALSE(button(Page::EventsPage, 101)->isEnabled());
        EXPECT_FALSE(button(Page::EventsPage, 102)->isEnabled());
    }
}

TEST_F(SheetTest, ImageFileFromTheChooserAndTheCaption)
{
    platform::testing::TempDir dir;
    // The part below the temporary folder has 36 characters already, so the full path exceeds the
    // 39 allowed for an ordinary caption.
    const std::string chosen = dir.write("a folder with a longer name/walk.bmp", "BM").string();
    DialogDocument document = testing::documentWithEveryKind();
    TMyControl& image = control(document, kImage);
    // A bare file name is looked up in this folder, so it has to be the one that holds the file.
    image.docFolder = (dir / "a folder with a longer name/").string();
    open(document);
    sheet->showObject(&image);
    EXPECT_TRUE(button(Page::MainPage, 119)->isVisible());

    // The answer is queued before the click, because the click itself asks for the file.
    ui.fileChoiceAnswers.push_back(std::vector<std::string>{chosen});
    click(button(Page::MainPage, 119));
    ASSERT_EQ(ui.fileChoices.size(), 1u);
    EXPECT_EQ(ui.fileChoices[0].filter, "Images|*.bmp");
    // The chosen file is stored at once, without an apply, and is reported as one change.
    EXPECT_EQ(image.caption, chosen);
    EXPECT_EQ(edit(Page::MainPage, 110)->text(), QString::fromStdString(chosen)) << "a path is not cut to 39";
    EXPECT_EQ(changes, std::vector<DocumentChange>{DocumentChange::Fields});

    // A file name alone is found in the document's folder; one that is nowhere keeps the caption.
    retype(edit(Page::MainPage, 110), "walk.bmp");
    apply();
    EXPECT_EQ(image.caption, chosen);
    retype(edit(Page::MainPage, 110), "missing.bmp");
    apply();
    EXPECT_EQ(image.caption, chosen);

    sheet->showObject(&control(document, kButton));
    EXPECT_FALSE(button(Page::MainPage, 119)->isVisible());
}

TEST_F(SheetTest, ADeletedControlIsNoLongerShown)
{
    DialogDocument document = testing::smallDocument();
    open(document);
    sheet->showObject(document.controls()[0].get());
    retype(edit(Page::MainPage, 102), "5");
    // The control is removed while an edit of it is pending. The sheet has to let go of it, or the
    // next apply would work on an object the document no longer has.
    document.removeControl(0);
    EXPECT_EQ(sheet->object(), nullptr);
    apply();
    EXPECT_TRUE(changes.empty());
    sheet->setActivePage(Page::AttributesPage);
    // With no object to show, the attributes page hides its fields.
    EXPECT_TRUE(button(Page::AttributesPage, 101)->isHidden());
}

TEST_F(SheetTest, OpensWhereTheLastFirstPageApplyLeftIt)
{
    DialogDocument document = testing::smallDocument();
    open(document);
    sheet->move(120, 80);
    sheet->showObject(&document.dialog);
    retype(edit(Page::MainPage, 102), "4");
    // Applying the first page is what records the sheet's position; the move alone is not relied
    // on here.
    apply();
    EXPECT_EQ(PropertySheet::keptPosition(), sheet->pos());
    // The kept position is read through the class and not through a sheet, so it outlasts this one
    // and places the next.
    delete sheet.data();
    open(document);
    EXPECT_EQ(sheet->pos(), PropertySheet::keptPosition());
}

}  // namespace
}  // namespace movalt::designer
