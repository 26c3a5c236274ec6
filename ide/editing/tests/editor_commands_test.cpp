#include "ide/editing/help_lookup.h"
#include "ide/editing/spies.h"

#include <gtest/gtest.h>

#include <QTextBrowser>

#include "engine/debugger/mark_list.h"
#include "engine/messages.h"
#include "ide/script_editor.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/help_window.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using platform::testing::ScriptedUi;
using platform::testing::TempDir;

class EditorCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _set_lang(1);
        _InitSpyList();
        _InitFuncList();
    }
    void TearDown() override
    {
        _DeleteSpyList();
        _DeleteFuncList();
    }

    QApplication& application_ = toolkit::testing::qtApplication();
    ScriptedUi ui_;
    TempDir dir_;
};

TEST_F(EditorCommandsTest, SpyProposesTheWordAtTheCaret)
{
    ScriptEditor editor;
    editor.setText("speed = distance / time\n");
    editor.setCursorPosition(0, 12);
    ASSERT_TRUE(addSpyFromEditor(editor));
    EXPECT_EQ(ui_.questions, std::vector<std::string>{"Add a spy"});
    EXPECT_EQ(_GetSpyList()->isVariable("distance"), 0);

    // The selection wins over the word; what the user types wins over both; Cancel adds nothing.
    editor.setSelection(0, 0, 0, 5);
    EXPECT_EQ(wordAtCaret(editor), "speed");
    ui_.stringAnswers.push_back({true, "time"});
    ui_.stringAnswers.push_back({false, "ignored"});
    ASSERT_TRUE(addSpyFromEditor(editor));
    EXPECT_FALSE(addSpyFromEditor(editor));
    EXPECT_EQ(_GetSpyList()->GetCount(), 2);
    EXPECT_EQ(_GetSpyList()->isVariable("time"), 1);
}

TEST_F(EditorCommandsTest, HelpDocumentsScriptFunctionsAndOpensTheBookAtOtherWords)
{
    _GetFuncList()->AddItem("Walk", "/s/gait.kzs", 3);
    _GetFuncList()->AddItem("Run", "/s/gait.kzs", 9);
    dir_.write("help/contents.html", "<html><head><title>Contents</title></head><body>Contents</body></html>");
    dir_.write("help/math.html", "<html><body><a name=\"Sqrt\"></a>Sqrt</body></html>");
    dir_.write("help/keywords.tsv", "Sqrt\tmath.html#Sqrt\tsquare root\n");
    IdeOptions options;
    options.helpPath = (dir_ / "help" / "contents.html").string();

    HelpLookup lookup;
    EXPECT_EQ(lookup.lookUp("run", DocumentKind::Script, options).scriptFunction, 1);
    // Without a word, the function found last is shown again.
    EXPECT_EQ(lookup.lookUp("", DocumentKind::Script, options).scriptFunction, 1);
    EXPECT_EQ(lookup.window(), nullptr) << "a script function is documented by the environment";

    const auto other = lookup.lookUp("Sqrt", DocumentKind::Script, options);
    EXPECT_EQ(other.scriptFunction, -1);
    EXPECT_TRUE(other.opened);
    ASSERT_NE(lookup.window(), nullptr);
    EXPECT_EQ(lookup.window()->browser()->source().fileName(), "math.html");
    EXPECT_EQ(lookup.window()->browser()->source().fragment(), "Sqrt");
    // Once no function was found, help without a word opens the contents.
    EXPECT_TRUE(lookup.lookUp("", DocumentKind::Script, options).opened);
    EXPECT_EQ(lookup.window()->browser()->source().fileName(), "contents.html");
    EXPECT_TRUE(ui_.openedUrls.empty()) << "the help shows in the program's own window";
    EXPECT_EQ(lookup.window()->windowTitle(), "Contents - Movalt Help");
    // After the program changed its language, the help speaks it too.
    _set_lang(0);
    EXPECT_TRUE(lookup.openContents(options));
    EXPECT_EQ(lookup.window()->windowTitle(), "Contents - Aide de Movalt");
    _set_lang(1);

    // A help book that is missing, or a help file of a format nothing here shows, is reported.
    const auto oldFormat = dir_.write("HELPMOVALT.HLP", "?_");
    for (const auto& missing : {dir_ / "none" / "contents.html", oldFormat}) {
        options.helpPath = missing.string();
        ui_.boxes.clear();
        EXPECT_FALSE(lookup.lookUp("Sqrt", DocumentKind::Script, options).opened);
        EXPECT_FALSE(lookup.openContents(options));
        ASSERT_EQ(ui_.boxes.size(), 2u);
        EXPECT_NE(ui_.boxes[0].text.find(missing.string()), std::string::npos);
    }
    // Plain text has no help; C++ help is only the tools' own, silently absent here.
    ui_.boxes.clear();
    EXPECT_FALSE(lookup.lookUp("x", DocumentKind::PlainText, options).opened);
    options.cpp.toolRoot = dir_.path().string();
    EXPECT_FALSE(lookup.lookUp("printf", DocumentKind::Cpp, options).opened);
    EXPECT_TRUE(ui_.boxes.empty());
}

}  // namespace
}  // namespace movalt::ide
