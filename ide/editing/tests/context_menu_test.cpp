/*
 * Checks which entries the editor's context menu offers and which commands are enabled for each
 * kind of document. The menu tests build real menus over one editor, changing its caret,
 * selection, marks and the clipboard between builds, since a menu shows the state at the time it
 * was built. The enabler tests need no editor: they feed plain state values through tables of
 * expected answers.
 */
#include "ide/editing/context_menu.h"
#include "ide/editing/document_enablers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "engine/messages.h"
#include "ide/script_editor.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

// Holds one editor with two lines of script, a word list that knows only Sqrt, and a record of the
// command ids that triggered entries pass to the callback.
class ContextMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Language 1 gives the English menu texts compared below.
        _set_lang(1);
        editor_.setText("x = Sqrt(2)\ny = x\n");
    }

    // Entries are found by object name, "cmd-" and the command id. Null means that the menu has no
    // such entry, which differs from an entry that is there but disabled.
    QAction* action(QMenu& menu, int id)
    {
        return menu.findChild<QAction*>(QStringLiteral("cmd-%1").arg(id));
    }

    // Lines count from 0, so the default is the second line, "y = x", which has no marks in these
    // tests.
    std::unique_ptr<QMenu> menuFor(DocumentKind kind, int line = 1)
    {
        return buildContextMenu(editor_, kind, words_, line, [this](int id) { run_.push_back(id); });
    }

    // Declared before the editor because members are built in this order and Qt widgets need an
    // application first.
    QApplication& application_ = toolkit::testing::qtApplication();
    ScriptEditor editor_;
    ScriptWords words_{[](std::string_view word) { return word == "Sqrt"; }, {}, {}};
    std::vector<int> run_;
};

TEST_F(ContextMenuTest, ScriptMenuFollowsTheClickedLineAndTheSelection)
{
    editor_.setCursorPosition(0, 0);
    // The clipboard outlives a single test, so it is emptied here for paste to be disabled
    // whatever ran before.
    QGuiApplication::clipboard()->clear();
    auto menu = menuFor(DocumentKind::Script);
    EXPECT_FALSE(action(*menu, editor_command::cut)->isEnabled());
    EXPECT_FALSE(action(*menu, editor_command::copy)->isEnabled());
    EXPECT_FALSE(action(*menu, editor_command::paste)->isEnabled());
    EXPECT_NE(action(*menu, editor_command::addBreakpoint), nullptr);
    EXPECT_EQ(action(*menu, editor_command::deleteBreakpoint), nullptr);
    EXPECT_NE(action(*menu, editor_command::addBookmark), nullptr);
    EXPECT_NE(action(*menu, editor_command::pasteFunction), nullptr);
    EXPECT_EQ(action(*menu, editor_command::helpOnSelection), nullptr);
    EXPECT_EQ(action(*menu, editor_command::openSource), nullptr);

    // A breakpoint and a bookmark on the first line, and a known name selected there.
    editor_.addBreakpoint(0);
    editor_.addBookmark(0);
    EXPECT_NE(action(*menuFor(DocumentKind::Script, 1), editor_command::addBreakpoint), nullptr) << "on another line";
    // Columns 4 to 8 of "x = Sqrt(2)" are exactly "Sqrt", the one name the word list accepts.
    editor_.setSelection(0, 4, 0, 8);
    QGuiApplication::clipboard()->setText(QStringLiteral("z"));
    menu = menuFor(DocumentKind::Script, 0);
    EXPECT_TRUE(action(*menu, editor_command::paste)->isEnabled());
    EXPECT_TRUE(action(*menu, editor_command::cut)->isEnabled());
    EXPECT_TRUE(action(*menu, editor_command::copy)->isEnabled());
    EXPECT_EQ(action(*menu, editor_command::addBreakpoint), nullptr);
    EXPECT_EQ(action(*menu, editor_command::deleteBreakpoint)->text(), "Delete this Break point");
    EXPECT_EQ(action(*menu, editor_command::deleteBookmark)->text(), "Delete this Bookmark");
    QAction* help = action(*menu, editor_command::helpOnSelection);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), "Help on : Sqrt");
    help->trigger();
    // One trigger must give one id; comparing the whole vector also catches a command run twice or
    // run while a menu was built.
    EXPECT_EQ(run_, std::vector<int>{editor_command::helpOnSelection});

    // A selection that names nothing the language knows has no help entry.
    editor_.setSelection(0, 0, 0, 1);
    EXPECT_EQ(action(*menuFor(DocumentKind::Script), editor_command::helpOnSelection), nullptr);
}

TEST_F(ContextMenuTest, SourceMenusOpenTheIncludedFileAndHaveNoDebuggerEntries)
{
    for (DocumentKind kind : {DocumentKind::Cpp, DocumentKind::Resource}) {
        auto menu = menuFor(kind);
        EXPECT_NE(action(*menu, editor_command::openSource), nullptr);
        EXPECT_EQ(action(*menu, editor_command::addBreakpoint), nullptr);
        EXPECT_EQ(action(*menu, editor_command::pasteFunction), nullptr);
    }
    auto plain = menuFor(DocumentKind::PlainText);
    // The count of actions includes separators, so an extra separator would fail here too.
    EXPECT_EQ(plain->actions().size(), 3);

    editor_.setText("#include \"a.h\"\r\nint x;\n");
    // The caret is inside the line, yet the whole line is expected, without its carriage return
    // and line feed.
    editor_.setCursorPosition(0, 3);
    EXPECT_EQ(caretLineText(editor_), "#include \"a.h\"");
}

TEST(DocumentEnablers, CommandsFollowTheKindTheToolsAndTheDebugger)
{
    struct Case {
        DocumentKind kind;
        bool toolsFound;
        bool noRun;
        bool holding;
        bool compile;
        bool run;
        bool scriptCommands;
        bool stop;
    };
    // Scripts compile without the C++ tools and lose only run to noRun. C++ needs the tools to
    // compile but can run without them, even with noRun set. Resources compile with the tools and
    // never run. Holding enables stop in the script row alone, not in the C++ or plain text rows.
    const Case cases[] = {
        {DocumentKind::Script, false, false, false, true, true, true, false},
        {DocumentKind::Script, false, true, true, true, false, true, true},
        {DocumentKind::Cpp, false, true, true, false, true, false, false},
        {DocumentKind::Cpp, true, false, false, true, true, false, false},
        {DocumentKind::Resource, false, false, false, false, false, false, false},
        {DocumentKind::Resource, true, false, false, true, false, false, false},
        {DocumentKind::PlainText, true, false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const DocumentState state{c.kind, c.toolsFound, c.noRun, c.holding};
        EXPECT_EQ(canCompile(state), c.compile);
        EXPECT_EQ(canRun(state), c.run);
        EXPECT_EQ(isScriptCommandEnabled(state), c.scriptCommands);
        EXPECT_EQ(canStopDebugging(state), c.stop);
    }
}

TEST(DocumentEnablers, ARunDisablesCompileAndRunUnlessHeldAndEnablesStop)
{
    struct Case {
        bool holding;
        bool compile;
        bool run;
        bool stop;
    };
    // A run that the debugger holds goes on with the run commands; one that runs freely only stops.
    const Case cases[] = {{false, false, false, true}, {true, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holding);
        // With the tools found and noRun off, only running and holding can disable a command here.
        // Compile stays disabled in both rows.
        DocumentState state{DocumentKind::Script, true, false, c.holding};
        state.running = true;
        EXPECT_EQ(canCompile(state), c.compile);
        EXPECT_EQ(canRun(state), c.run);
        EXPECT_EQ(canStopDebugging(state), c.stop);
    }
}

}  // namespace
}  // namespace movalt::ide
