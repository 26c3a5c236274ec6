#include "ide/editing/help_lookup.h"
#include "ide/editing/spies.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/debugger/mark_list.h"
#include "engine/messages.h"
#include "ide/script_editor.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"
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

TEST_F(EditorCommandsTest, HelpDocumentsScriptFunctionsAndOpensTheHelpFileAtOtherWords)
{
    _GetFuncList()->AddItem("Walk", "/s/gait.kzs", 3);
    _GetFuncList()->AddItem("Run", "/s/gait.kzs", 9);
    const auto help = dir_ / "help.html";
    std::ofstream(help) << "<html></html>";
    IdeOptions options;
    options.helpPath = help.string();
    ui_.openUrlAnswer = true;

    HelpLookup lookup;
    EXPECT_EQ(lookup.lookUp("run", DocumentKind::Script, options).scriptFunction, 1);
    // Without a word, the function found last is shown again.
    EXPECT_EQ(lookup.lookUp("", DocumentKind::Script, options).scriptFunction, 1);
    EXPECT_TRUE(ui_.openedUrls.empty());

    const auto other = lookup.lookUp("Sqrt", DocumentKind::Script, options);
    EXPECT_EQ(other.scriptFunction, -1);
    EXPECT_TRUE(other.opened);
    ASSERT_EQ(ui_.openedUrls.size(), 1u);
    EXPECT_EQ(ui_.openedUrls[0], "file://" + help.string() + "#Sqrt");
    EXPECT_TRUE(HelpLookup::openContents(options));
    EXPECT_EQ(ui_.openedUrls.back(), "file://" + help.string());

    // A help file that is missing, or of a format nothing here shows, is reported once asked.
    const auto oldFormat = dir_ / "HELPMOVALT.HLP";
    std::ofstream(oldFormat) << "?_";
    for (const auto& missing : {dir_ / "none.html", oldFormat}) {
        options.helpPath = missing.string();
        ui_.boxes.clear();
        EXPECT_FALSE(lookup.lookUp("Sqrt", DocumentKind::Script, options).opened);
        ASSERT_EQ(ui_.boxes.size(), 1u);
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
