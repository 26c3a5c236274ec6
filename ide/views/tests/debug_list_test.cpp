// The spy table, the debugger list in each of its modes, and the workspace rows.
#include "ide/views/debug_list.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTest>

#include "engine/debugger/mark_list.h"
#include "engine/messages.h"
#include "engine/values/cdouble.h"
#include "engine/values/cfvector.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "ide/views/view_icons.h"
#include "ide/views/workspace_rows.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using values::makeValue;

// Gives each test fresh engine lists for spies, breakpoints and bookmarks, since these are shared
// by the whole program and would carry entries from one test to the next. The member spies is
// destroyed only after the destructor body has deleted the lists; that works because SpyTable has
// no destructor that touches the engine.
class DebugListTest : public ::testing::Test {
protected:
    DebugListTest()
    {
        toolkit::testing::qtApplication();
        // The tests compare literal headings, so the language is fixed before any list is built.
        _set_lang(1);
        _InitSpyList();
        _InitBreakList();
        _InitBookMarks();
    }
    ~DebugListTest() override
    {
        _DeleteSpyList();
        _DeleteBreakList();
        _DeleteBookMarks();
    }
    SpyTable spies;
};

TEST_F(DebugListTest, SpyTableRefusesDuplicatesAndOverflowAndKeepsTheEngineListInStep)
{
    EXPECT_TRUE(spies.add("speed \t"));
    EXPECT_EQ(spies.entries()[0].name, "speed") << "trailing blanks and controls are cut";
    EXPECT_EQ(spies.entries()[0].value, "???");
    EXPECT_FALSE(spies.add("SPEED")) << "names compare without regard to case";
    EXPECT_FALSE(spies.add(" \t"));
    // With "speed" already in, 25 more names fill the table to its capacity of 26.
    for (int i = 1; i < SpyTable::capacity; ++i) EXPECT_TRUE(spies.add("v" + std::to_string(i)));
    EXPECT_FALSE(spies.add("oneTooMany"));
    // The refused names never reached the engine's list: add() returns before AddVariable.
    EXPECT_EQ(_GetSpyList()->GetCount(), SpyTable::capacity);

    EXPECT_FALSE(spies.setValue("unknown", "1"));
    EXPECT_TRUE(spies.setValue("Speed", nullptr));
    spies.removeAt(0);
    EXPECT_EQ(spies.find("speed"), -1);
    EXPECT_EQ(_GetSpyList()->isVariable("speed"), -1) << "the engine stops reporting a deleted spy";
    EXPECT_EQ(spies.entries()[0].name, "v1") << "the others keep their order";
    EXPECT_TRUE(spies.add("speed")) << "and it can be spied again, once";
    EXPECT_EQ(_GetSpyList()->GetCount(), SpyTable::capacity);
}

TEST_F(DebugListTest, SpyValuesShowTheSpiesAndDeleteRemovesTheSelectedOne)
{
    DebugList list(spies);
    // The tester checks the model's signals and indexes as it changes and aborts the run on a
    // breach.
    QAbstractItemModelTester tester(&list.listModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(list.model()->headerData(0, Qt::Horizontal).toString(), "Informations");
    ASSERT_TRUE(spies.add("a"));
    ASSERT_TRUE(spies.add("b"));
    list.setSpyValue("nobody", "1");
    EXPECT_EQ(list.mode(), DebugList::Mode::None) << "a name that is not spied changes nothing";
    // "A" finds the entry "a", and a value that lands switches the list to its spies; b still
    // waits for its first value.
    list.setSpyValue("A", "3");
    EXPECT_EQ(list.mode(), DebugList::Mode::Spies);
    EXPECT_EQ(list.model()->headerData(0, Qt::Horizontal).toString(), "Spies");
    ASSERT_EQ(list.listModel().rows().size(), 2u);
    EXPECT_EQ(list.listModel().rows()[0].text, "a = 3");
    EXPECT_EQ(list.listModel().rows()[1].text, "b = ???");

    list.setCurrentIndex(list.model()->index(0, 0));
    QTest::keyClick(&list, Qt::Key_Delete);
    ASSERT_EQ(list.listModel().rows().size(), 1u);
    EXPECT_EQ(list.listModel().rows()[0].text, "b = ???");
    EXPECT_EQ(_GetSpyList()->isVariable("a"), -1);

    // A spy that a project or the editor put straight into the engine's list shows too, and one
    // taken out of it goes.
    _GetSpyList()->AddVariable("cadence");
    _GetSpyList()->DeleteVariable("b");
    // cadence was never passed to spies.add(), so its row shows that the list takes in the
    // engine's changes before it applies the value.
    list.setSpyValue("cadence", "1.2");
    ASSERT_EQ(list.listModel().rows().size(), 1u);
    EXPECT_EQ(list.listModel().rows()[0].text, "cadence = 1.2");
}

TEST_F(DebugListTest, BreakpointAndBookmarkRowsCountLinesFromOneAndOpenTheirLine)
{
    _GetBreakPoints()->AddItem("", "/work/gait/walk.kzs", 9);
    _GetBreakPoints()->AddItem("", "/work/gait/walk.kzs", 0);
    _GetBookMarks()->AddItem("start", "/work/gait/run.kzs", 2);
    DebugList list(spies);
    list.showBreakpoints();
    EXPECT_EQ(list.model()->headerData(0, Qt::Horizontal).toString(), "Break Points");
    ASSERT_EQ(list.listModel().rows().size(), 2u);
    EXPECT_EQ(list.listModel().rows()[0].text, "walk.kzs - line 10");
    EXPECT_EQ(list.listModel().rows()[1].text, "walk.kzs - line 1");

    QString file;
    int line = 0;
    QObject::connect(&list, &DebugList::markActivated, [&](const QString& f, int l) {
        file = f;
        line = l;
    });
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QPoint first = list.visualRect(list.model()->index(0, 0)).center();
    // An item view takes a double click as the second click of a pair.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, first);
    // The row shows the bare file name, but the signal carries the full path and the line counted
    // from 1.
    EXPECT_EQ(file, "/work/gait/walk.kzs");
    EXPECT_EQ(line, 10);

    list.showBookmarks();
    EXPECT_EQ(list.model()->headerData(0, Qt::Horizontal).toString(), "Bookmarks");
    ASSERT_EQ(list.listModel().rows().size(), 1u);
    EXPECT_EQ(list.listModel().rows()[0].text, "start:run.kzs - line 3");
}

TEST(WorkspaceRows, EachSavedValueInItsFormatAndUnreadableFilesByName)
{
    platform::testing::TempDir dir;
    const auto save = [&](auto value, const char* name) {
        value->SetVarName(name);
        ASSERT_TRUE(value->ToWorkspace(dir.path().c_str()));
    };
    save(makeValue<CNil>(), "n");
    save(makeValue<CString>("hi"), "s");
    save(makeValue<CDouble>(0.1), "r");
    save(makeValue<CLong>(42), "k");
    save(makeValue<CFVector>(100), "v");
    // This content cannot be read as a value, so the file gets a row with its bare name; notes.txt
    // gets none.
    dir.write("broken.wsd", "\x02");
    dir.write("notes.txt", "not a workspace file");

    const std::vector<WorkspaceRow> rows = workspaceRows(dir.path());
    std::vector<std::string> texts;
    for (const WorkspaceRow& row : rows) texts.push_back(row.text);
    // The rows come in order of name, not in the order of saving, and the format follows the type:
    // a string is quoted, a vector shows its length alone.
    EXPECT_EQ(texts, (std::vector<std::string>{"broken", "k [Long] := 42", "n [Nil] := NIL", "r [Double] := 0.1",
                                               "s [String] := 'hi'", "v [FVector : 100]"}));
    EXPECT_EQ(rows[0].image, ImageWarning);
    // Row 1 is k: its text says Long but its icon is the one for NumberCode.
    EXPECT_EQ(rows[1].image, CType::NumberCode);
}

}  // namespace
}  // namespace movalt::ide
