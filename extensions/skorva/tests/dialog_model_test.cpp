// The rules of dialogs and containers, without any window: controls, transfer arrays, events and
// the tables' lifetimes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/values/cbool.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cstring.h"
#include "extensions/skorva/dialog_tables.h"
#include "extensions/skorva/module_texts.h"
#include "extensions/skorva/user_container.h"
#include "platform/testing/temp_dir.h"

using namespace movalt::skorva;
using movalt::values::makeValue;
using movalt::values::ValueRef;

namespace {

// Puts the same string in text and caption, so a test need not know which of the two a kind reads;
// the other fields keep ControlRecord's defaults.
ControlRecord control(ControlKind kind, std::string text = {})
{
    ControlRecord c;
    c.kind = kind;
    c.text = c.caption = std::move(text);
    return c;
}

// Keeps the texts in the order given; sorting is left to a dialog whose record asks for it.
ValueRef<CArray> items(std::initializer_list<const char*> texts)
{
    auto array = makeValue<CArray>();
    for (const char* text : texts) array->add(makeValue<CString>(std::string_view(text)));
    return array;
}

// The transfer array as "type:value" words.
std::string described(const CArray& array)
{
    // Joins in index order with one space between entries, so a whole array compares as one
    // string, such as "String:Ann Bool:TRUE". An empty array gives "".
    std::string text;
    for (int32_t i = 0; i < array.count(); ++i) {
        if (i) text += ' ';
        text += std::string(array.at(i)->TypeName()) + ":" + array.at(i)->s();
    }
    return text;
}

// Stands in for the script engine: procedures that a dialog runs land in calls, and a test can
// look at or change things in the middle of an event through onCall.
class Procedures : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProcedureRunner([this](const std::string& name) {
            calls.push_back(name);
            // Tests that only count calls leave onCall empty, and calling an empty std::function
            // would throw.
            if (onCall) onCall(name);
        });
    }
    void TearDown() override
    {
        // The runner holds a pointer to this fixture, and onCall may hold references to locals of
        // the finished test body. Removing the runner first means that nothing run during the
        // release can reach either.
        setProcedureRunner(nullptr);
        releaseAll();
    }
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;
};

}  // namespace

TEST(UserDialog, Refuses64thControlAndNumbersGroupBoxes)
{
    UserDialog dialog(3, 0, 0, 300, 200, "Limits", true);
    // addControl returns the new control's index. A group box takes an index like the other kinds
    // and is counted a second time in groupBoxCount.
    EXPECT_EQ(dialog.addControl(control(ControlKind::GroupBox)), 0);
    EXPECT_EQ(dialog.groupBoxCount(), 1);
    // Starts at 1 because the group box took index 0, so the dialog is exactly full when the loop
    // ends. ASSERT stops at the first wrong index instead of reporting each one after it.
    for (int32_t i = 1; i < maxControls; ++i) ASSERT_EQ(dialog.addControl(control(ControlKind::Static)), i);
    EXPECT_EQ(dialog.addControl(control(ControlKind::Edit)), -1);
    EXPECT_EQ(dialog.controlCount(), 63);
    // A dialog's ids lie 64 apart while it holds at most 63 controls, so neighbours cannot
    // overlap: dialog 3 uses 292 to 354 and dialog 4 starts at 356.
    EXPECT_EQ(dialog.commandId(0), 292) << "dialog 3's controls count from 100 + 3 x 64";
}

TEST(UserDialog, StoresValueCarryingControlsInOrderIntoTheHeldArray)
{
    UserDialog dialog(0, 0, 0, 300, 200, "Values", true);
    dialog.addControl(control(ControlKind::Edit, "Ann"));
    ControlRecord check = control(ControlKind::CheckBox, "Left");
    check.state = 1;
    dialog.addControl(check);
    // A label carries no value and adds no entry, so from here on array positions lag behind
    // control indexes: the list is control 3 but entry 2.
    dialog.addControl(control(ControlKind::Static, "label"));
    ControlRecord list = control(ControlKind::ListBox);
    list.itemSource = items({"b", "A", "c"});
    list.sorted = true;
    list.initialSelection = 2;
    dialog.addControl(list);
    dialog.addControl(control(ControlKind::Number, "72.5"));
    ControlRecord slider = control(ControlKind::Slider);
    slider.position = 40;
    dialog.addControl(slider);

    // Kept only to compare addresses later; it owns nothing and is not dereferenced.
    CArray* seen = nullptr;
    {
        // The script's variable goes away; the dialog's reference keeps the array.
        ValueRef<CArray> variable = makeValue<CArray>();
        seen = variable.get();
        dialog.setBuffer(variable);
    }
    dialog.setUp();
    // The kind decides the entry's type: an edit gives its text, a check box a Bool, a list the
    // zero-based index of its selection, a number field a Real, and a slider its position.
    EXPECT_EQ(described(*dialog.buffer()), "String:Ann Bool:TRUE Number:2 Real:72.5 Number:40");
    // The values must go into the very array the script handed over. A new array with equal
    // contents would leave the script looking at the old one.
    EXPECT_EQ(dialog.buffer().get(), seen);
    EXPECT_EQ(dialog.text(3), "c") << "sorted without regard to case: A b c";
}

TEST(UserDialog, NumericValuesByKind)
{
    UserDialog dialog(0, 0, 0, 300, 200, "Kinds", true);
    dialog.addControl(control(ControlKind::Edit, "12.5 kg"));
    dialog.addControl(control(ControlKind::CheckBox));
    dialog.addControl(control(ControlKind::Button, "Go"));
    ControlRecord combo = control(ControlKind::ComboBox);
    combo.itemSource = items({"one", "two"});
    dialog.addControl(combo);
    ControlRecord gauge = control(ControlKind::Gauge);
    gauge.minimum = 0;
    gauge.maximum = 10;
    dialog.addControl(gauge);
    dialog.setUp();

    // Only the leading number of an edit's text counts; " kg" is ignored.
    EXPECT_DOUBLE_EQ(dialog.itemValue(0), 12.5);
    dialog.setItemValue(0, 1234567.0);
    // The stored text is already rounded, so reading it back gives 1234600 and not 1234567.
    EXPECT_EQ(dialog.text(0), "1.2346e+06") << "five significant digits";
    dialog.setItemValue(1, 3);
    // A check box holds only on or off here, so 3 becomes 1.
    EXPECT_EQ(dialog.itemValue(1), 1);
    dialog.setItemValue(2, 5);
    EXPECT_EQ(dialog.itemValue(2), -1) << "a button has no value";
    dialog.setItemValue(3, 1);
    EXPECT_EQ(dialog.text(3), "two");
    // Setting a combo box's text replaces what it shows without moving its selection: the index
    // stays 1 although "deux" is not among the items.
    dialog.setText(3, "deux");
    EXPECT_EQ(dialog.text(3), "deux");
    EXPECT_EQ(dialog.itemValue(3), 1);
    dialog.setItemValue(4, 25);
    EXPECT_EQ(dialog.itemValue(4), 10) << "a gauge keeps to its range";
    // Indexes outside the dialog are answered, not asserted on: -1 for a value and an empty string
    // for a text.
    EXPECT_EQ(dialog.itemValue(99), -1);
    EXPECT_EQ(dialog.text(-1), "");
}

TEST(UserDialog, ANegativeSelectionIsKeptForTheNextSetUpAndChangesNothingNow)
{
    for (const ControlKind kind : {ControlKind::ComboBox, ControlKind::ListBox}) {
        UserDialog dialog(0, 0, 0, 300, 200, "Selections", true);
        ControlRecord chooser = control(kind);
        chooser.itemSource = items({"one", "two", "three"});
        dialog.addControl(chooser);
        dialog.setUp();
        dialog.setItemValue(0, 1);
        EXPECT_EQ(dialog.text(0), "two");
        // The -1 is only remembered. The selection stays at 1 until the next setUp, which then
        // applies it.
        dialog.setItemValue(0, -1);
        EXPECT_EQ(dialog.itemValue(0), 1) << "nothing changes now";
        EXPECT_EQ(dialog.text(0), "two");
        // A window made for the dialog again starts with no item selected.
        dialog.setUp();
        EXPECT_EQ(dialog.itemValue(0), -1);
        EXPECT_EQ(dialog.text(0), "");
        // A selection from 0 up takes the place of the remembered -1, so the following setUp
        // brings back "three" and not an empty choice.
        dialog.setItemValue(0, 2);
        dialog.setUp();
        EXPECT_EQ(dialog.text(0), "three");
    }
}

TEST_F(Procedures, UserChangesRunProceduresWithTheArrayFilled)
{
    auto dialog = std::make_shared<UserDialog>(0, 0, 0, 300, 200, "Events", true);
    ControlRecord edit = control(ControlKind::Edit, "a");
    edit.change = "OnName";
    dialog->addControl(edit);
    ControlRecord radio = control(ControlKind::RadioButton, "r1");
    radio.group = 0;
    radio.state = 1;
    radio.click = "OnRadio";
    dialog->addControl(radio);
    // Copies group 0 and the OnRadio procedure from the first radio button; only the state
    // differs, so the group starts with one button on.
    ControlRecord other = radio;
    other.state = 0;
    dialog->addControl(other);
    ControlRecord thirdGroup = radio;
    thirdGroup.group = 1;
    dialog->addControl(thirdGroup);
    auto buffer = makeValue<CArray>();
    dialog->setBuffer(buffer);
    std::string seenByProcedure;
    // Reads the array while the procedure runs, which shows that it was filled before the call and
    // not merely after the event.
    onCall = [&](const std::string&) { seenByProcedure = described(*buffer); };

    dialog->userEditedText(0, "Bea");
    EXPECT_EQ(seenByProcedure, "String:Bea Bool:TRUE Bool:FALSE Bool:TRUE");
    // Turning control 2 on turns control 1 off, as both are in group 0; control 3 is in group 1
    // and stays on.
    dialog->userSetState(2, 1);
    EXPECT_EQ(seenByProcedure, "String:Bea Bool:FALSE Bool:TRUE Bool:TRUE") << "only the same group number is unchecked";
    // OnRadio appears once: control 1 names the same procedure, but being unchecked by its
    // neighbour does not run it.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnName", "OnRadio"}));
}

TEST_F(Procedures, AClickThatDeletesItsOwnDialogFreesItAfterTheEvent)
{
    store(Table::Dialogs, 0, std::make_shared<UserDialog>(0, 0, 0, 300, 200, "Self", true));
    // The test holds just a weak reference, so that it does not itself keep the dialog alive and
    // hide whether the release freed it.
    std::weak_ptr<UserDialog> watched = findDialog(0);
    ControlRecord button = control(ControlKind::Button, "Delete me");
    button.click = "Gone";
    watched.lock()->addControl(button);
    bool aliveDuringEvent = false;
    onCall = [&](const std::string&) {
        EXPECT_TRUE(release(Table::Dialogs, 0));
        // The table has let go by now, yet the dialog must last until userClicked returns, since
        // that method is still running on it.
        aliveDuringEvent = !watched.expired();
    };
    findDialog(0)->userClicked(0);
    EXPECT_TRUE(aliveDuringEvent);
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(release(Table::Dialogs, 0)) << "deleting twice gives false";
}

TEST(UserContainer, RefusesAPageTwiceAndA257thPage)
{
    UserContainer tabs(UserContainer::Kind::Tabbed, 0, 0, 0, 300, 230, "Tabs");
    UserContainer other(UserContainer::Kind::Wizard, 0, 0, 0, 300, 235, "Wizard");
    std::vector<std::shared_ptr<UserDialog>> pages;
    // One page more than a container takes: indexes 0 to 256.
    for (int32_t i = 0; i < 257; ++i) pages.push_back(std::make_shared<UserDialog>(i, 0, 0, 300, 200, "P", false));
    EXPECT_TRUE(tabs.addPage(pages[0]));
    EXPECT_FALSE(tabs.addPage(pages[0]));
    EXPECT_FALSE(other.addPage(pages[0])) << "a page belongs to one container";
    EXPECT_FALSE(tabs.addPage(nullptr));
    // With page 0 already in, indexes 1 to 255 bring the container to exactly 256 pages. The
    // refused attempts above must not have used up places.
    for (int32_t i = 1; i < 256; ++i) ASSERT_TRUE(tabs.addPage(pages[static_cast<size_t>(i)]));
    EXPECT_FALSE(tabs.addPage(pages[256]));
    EXPECT_EQ(tabs.pageCount(), 256);
}

TEST(UserContainer, StoresPagesInOrderAndAPageOutlivesItsSlot)
{
    auto a = std::make_shared<UserDialog>(1, 0, 0, 300, 200, "A", false);
    a->addControl(control(ControlKind::Edit, "x"));
    a->addControl(control(ControlKind::CheckBox));
    auto b = std::make_shared<UserDialog>(2, 0, 0, 300, 200, "B", false);
    ControlRecord list = control(ControlKind::ListBox);
    list.itemSource = items({"p", "q"});
    b->addControl(list);
    UserContainer tabs(UserContainer::Kind::Tabbed, 0, 0, 0, 300, 230, "Tabs");
    ASSERT_TRUE(tabs.addPage(a));
    ASSERT_TRUE(tabs.addPage(b));
    std::weak_ptr<UserDialog> page = b;
    // Drops the test's own reference, leaving the container's as the one that keeps the page
    // alive.
    b.reset();
    EXPECT_FALSE(page.expired()) << "the container still holds the page";
    tabs.setBuffer(makeValue<CArray>());
    tabs.setUp();
    // The pages' values follow one another in page order with nothing between them: two from the
    // first page, then the list's selection from the second.
    EXPECT_EQ(described(*tabs.buffer()), "String:x Bool:FALSE Number:0");
}

TEST(UserContainer, WizardPagesFinishAfterTheLast)
{
    struct Case {
        int32_t pages;
        bool finishFromStart;
    };
    // No pages, a single page that is first and last at once, and several pages.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(c.pages);
        UserContainer wizard(UserContainer::Kind::Wizard, 0, 0, 0, 300, 235, "Wizard");
        for (int32_t i = 0; i < c.pages; ++i) wizard.addPage(std::make_shared<UserDialog>(i, 0, 0, 1, 1, "", false));
        wizard.startRun();
        EXPECT_EQ(wizard.onLastPage(), c.finishFromStart);
        EXPECT_FALSE(wizard.previousEnabled());
        EXPECT_EQ(wizard.nextEnabled(), c.pages > 0);
        wizard.previous();
        EXPECT_EQ(wizard.currentPage(), c.pages ? 0 : -1) << "Previous on page 0 stays";
        EXPECT_FALSE(wizard.okPressed()) << "OK finishes only after the last page";
        // An empty wizard has no page to move on from, so the steps below do not apply to it.
        if (c.pages == 0) continue;
        // Takes pages - 1 steps: with three pages, 0 to 1 to 2, the last.
        for (int32_t i = 1; i < c.pages; ++i) wizard.next();
        EXPECT_TRUE(wizard.onLastPage());
        wizard.next();
        // Finishing leaves the current page one past the last index, 3 for three pages, and that
        // step also sets the OK result.
        EXPECT_EQ(wizard.currentPage(), c.pages);
        EXPECT_EQ(wizard.result(), resultOk);
    }
}

TEST(DialogNumbers, WriteFiveDigitsAndReadTheLeadingNumber)
{
    EXPECT_EQ(numberText(70), "70");
    EXPECT_EQ(numberText(1.0 / 3), "0.33333");
    EXPECT_EQ(numberText(-0.5), "-0.5");
    // Leading blanks, a plus sign and an exponent are all read: 3.5e1 is 35, and reading stops
    // before " m".
    EXPECT_DOUBLE_EQ(textNumber("  +3.5e1 m"), 35);
    EXPECT_EQ(textNumber("kg"), 0);
    EXPECT_EQ(textNumber(""), 0);
}

TEST(ModuleTexts, FollowTheUserLanguageAtEachLookup)
{
    struct Case {
        const char* locale;
        const char* previous;
        const char* cancel;
    };
    // The language part of the locale decides, so both French regions give French, while German
    // falls back to English. All cases run in one process, so a text kept from the first lookup
    // would fail a later case.
    for (const Case c : {Case{"fr_CA.UTF-8", "< &Précédent", "Annuler"}, Case{"fr_LU.UTF-8", "< &Précédent", "Annuler"},
                         Case{"de_DE.UTF-8", "< &Previous", "&Cancel"}, Case{"en_GB.UTF-8", "< &Previous", "&Cancel"}}) {
        SCOPED_TRACE(c.locale);
        const movalt::platform::testing::ScopedEnv locale("LC_ALL", std::string(c.locale));
        EXPECT_STREQ(moduleText(ModuleText::Previous), c.previous);
        EXPECT_STREQ(moduleText(ModuleText::Cancel), c.cancel);
    }
}
