/*
 * Drives ScriptEditor with loaded documents, key strokes and raw Scintilla messages, then checks
 * the text, styles and marks that come out. Text mostly goes in through a file in the fixture's
 * temporary folder and a ScriptDocument loaded from it. Only the margin click test shows its
 * window; elsewhere nothing paints, so a test sends SCI_COLOURISE before it reads a style. Lines
 * and columns count from 0, except in goToLine, which counts from 1.
 */
#include "ide/script_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <Qsci/qscilexercpp.h>

#include "engine/debugger/mark_list.h"
#include "engine/functions/native_function.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using platform::testing::readFile;
using platform::testing::TempDir;

class ScriptEditorTest : public ::testing::Test {
protected:
    // Qt aborts when a widget is made before the application object exists, so this must come
    // before a test builds its editor.
    void SetUp() override { toolkit::testing::qtApplication(); }

    // Shows a script holding text, coloured as a document read from disk is.
    void showScript(ScriptEditor& editor, const std::string& text)
    {
        const auto file = dir_.write("shown.kzs", text);
        ScriptDocument document;
        ASSERT_TRUE(document.load(file));
        editor.showDocument(document);
    }

    static int styleAt(ScriptEditor& editor, int line, int index)
    {
        // Scintilla finds a style by byte position, while index counts characters; the two differ
        // once an accent takes two bytes in UTF-8.
        return static_cast<int>(editor.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, editor.positionFromLineIndex(line, index)));
    }

    // Colours up to the end of the given line only, as typing does before the rest is shown.
    static void colourThrough(ScriptEditor& editor, int line)
    {
        // The end position lies before the line break, so the request stops short of the next
        // line; whatever changes below it is the lexer's own doing.
        const long end = editor.SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
        editor.SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, end);
    }

    TempDir dir_;
};

constexpr int Keyword = static_cast<int>(ScriptStyle::Keyword);
constexpr int Comment = static_cast<int>(ScriptStyle::Comment);
constexpr int String = static_cast<int>(ScriptStyle::String);
constexpr int Number = static_cast<int>(ScriptStyle::Number);

TEST_F(ScriptEditorTest, OpenEditSaveAndReopen)
{
    // A Latin-1 accent, as older scripts hold, must come back byte for byte.
    const auto file = dir_.write("trial.kzs", "// \xe9tude\nvar x\n");
    ScriptDocument document;
    ASSERT_TRUE(document.load(file));
    ScriptEditor editor;
    editor.showDocument(document);
    EXPECT_FALSE(editor.isModified());
    // The spy starts after showDocument, so signals from filling the editor are not counted. The
    // four keys typed below give one signal: the state flips at the first and stays modified.
    QSignalSpy modification(&editor, &QsciScintilla::modificationChanged);

    editor.setCursorPosition(1, 5);
    QTest::keyClicks(&editor, " = 3");
    EXPECT_TRUE(editor.isModified());
    EXPECT_EQ(modification.count(), 1);
    editor.storeInto(document);
    EXPECT_TRUE(document.isModified());
    ASSERT_TRUE(document.save()) << document.error();
    EXPECT_EQ(readFile(file), "// \xe9tude\nvar x = 3\n");

    ScriptDocument reopened;
    ASSERT_TRUE(reopened.load(file));
    ScriptEditor second;
    second.showDocument(reopened);
    // The file holds the accent as the one byte E9, yet the editor gives the letter that C3 A9
    // spells in UTF-8.
    EXPECT_EQ(second.text(), QString::fromUtf8("// \xc3\xa9tude\nvar x = 3\n"));
}

TEST_F(ScriptEditorTest, SeveralMegabytesPassThroughTheEditorWhole)
{
    std::string text;
    for (int i = 0; text.size() < 4'000'000; ++i)
        text += "n = " + std::to_string(i) + " // \xc3\xa9tape of a long generated script\n";
    ScriptEditor editor;
    showScript(editor, text);
    // Both sides count bytes: the accent in a generated line adds two to size() and two to
    // length(), so a single lost byte shows.
    EXPECT_EQ(editor.length(), static_cast<int>(text.size()));
    editor.append("end\n");
    ScriptDocument document;
    editor.storeInto(document);
    EXPECT_EQ(document.text(), text + "end\n");
}

TEST_F(ScriptEditorTest, KeywordsStringsCommentsAndNumbersAreColoured)
{
    ScriptEditor editor;
    showScript(editor, "while x do\n  s = \"text\" // note\n  n = 12.5\n/* a\nb */ end\n");
    editor.SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
    EXPECT_EQ(styleAt(editor, 0, 0), Keyword);
    EXPECT_EQ(styleAt(editor, 0, 8), Keyword);  // "do"
    EXPECT_EQ(styleAt(editor, 1, 7), String);
    EXPECT_EQ(styleAt(editor, 1, 16), Comment);
    EXPECT_EQ(styleAt(editor, 2, 6), Number);
    EXPECT_EQ(styleAt(editor, 3, 3), Comment);
    EXPECT_EQ(styleAt(editor, 4, 0), Comment);
    EXPECT_EQ(styleAt(editor, 4, 5), Keyword);  // "end" after the comment closes
    EXPECT_TRUE(editor.lexer()->font(Keyword).bold());
    EXPECT_TRUE(editor.lexer()->font(Comment).italic());
    EXPECT_EQ(editor.lexer()->font(Keyword).family(), editor.font().family());
}

TEST_F(ScriptEditorTest, EngineNamesAreColouredAsFunctions)
{
    // A null function will do, as the test never calls it. The name is registered in mixed case
    // and shown in lower case, so the match must ignore case.
    _RegFunc("ZelbrinTestBuiltin", nullptr, 0, 0);
    _InitFuncList();
    _GetFuncList()->AddItem("kneeAngle", "shown.kzs", 3);
    ScriptEditor editor;
    showScript(editor, "zelbrintestbuiltin kneeangle other\n");
    editor.SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
    EXPECT_EQ(styleAt(editor, 0, 0), static_cast<int>(ScriptStyle::Builtin));
    EXPECT_EQ(styleAt(editor, 0, 19), static_cast<int>(ScriptStyle::Function));
    EXPECT_EQ(styleAt(editor, 0, 29), static_cast<int>(ScriptStyle::Default));
    _DeleteFuncList();
}

TEST_F(ScriptEditorTest, CommentBeingTypedRecoloursTheLinesAfterIt)
{
    ScriptEditor editor;
    showScript(editor, "x\nwhile\nwhile\nwhile\n");
    editor.SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
    ASSERT_EQ(styleAt(editor, 3, 0), Keyword);

    editor.setCursorPosition(0, 1);
    QTest::keyClicks(&editor, " /*");
    colourThrough(editor, 0);
    for (int line = 1; line <= 3; ++line)
        EXPECT_EQ(styleAt(editor, line, 0), Comment) << line;

    // Typing inside the open comment keeps its lines comments.
    editor.setCursorPosition(2, 0);
    QTest::keyClicks(&editor, "if ");
    colourThrough(editor, 2);
    EXPECT_EQ(styleAt(editor, 2, 0), Comment);

    editor.setCursorPosition(1, 5);
    QTest::keyClicks(&editor, " */");
    colourThrough(editor, 1);
    EXPECT_EQ(styleAt(editor, 1, 0), Comment);
    EXPECT_EQ(styleAt(editor, 2, 3), Keyword);
    EXPECT_EQ(styleAt(editor, 3, 0), Keyword);
}

TEST_F(ScriptEditorTest, CppFilesUseTheCppColouring)
{
    const auto file = dir_.write("ext.cpp", "int main() { return 0; } // done\n");
    ScriptDocument document;
    ASSERT_TRUE(document.load(file));
    ScriptEditor editor;
    editor.showDocument(document);
    ASSERT_NE(dynamic_cast<QsciLexerCPP*>(editor.lexer()), nullptr);
    editor.SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
    EXPECT_EQ(styleAt(editor, 0, 0), QsciLexerCPP::Keyword);
    EXPECT_EQ(styleAt(editor, 0, 28), QsciLexerCPP::CommentLine);
}

// The text that does not have the keys is greyed, whatever its kind; a popup menu over it leaves
// it as it is.
TEST_F(ScriptEditorTest, TheBackgroundIsGreyWhileTheEditorHasNoFocus)
{
    ScriptEditor editor;
    showScript(editor, "VAR a := 1; // one\n");
    colourThrough(editor, 0);
    const auto background = [&editor](int style) {
        // Scintilla keeps red in the lowest byte and blue in the highest: 0x0000ff is pure red and
        // becomes QColor(255, 0, 0).
        const long bgr = editor.SendScintilla(QsciScintilla::SCI_STYLEGETBACK, static_cast<unsigned long>(style));
        return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
    };
    const QColor base = editor.palette().color(QPalette::Base);
    const int comment = styleAt(editor, 0, 13);
    // The two styles must differ, or the checks below would not show that the grey reaches more
    // than one style.
    ASSERT_NE(comment, styleAt(editor, 0, 0));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&editor, &out);
    EXPECT_EQ(background(0), QColor(240, 240, 240));
    EXPECT_EQ(background(comment), QColor(240, 240, 240));
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&editor, &in);
    EXPECT_EQ(background(comment), base);
    QFocusEvent menu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&editor, &menu);
    EXPECT_EQ(background(comment), base);

    // The grey is put on again before the other kind of document comes in, so the new lexer has to
    // take over the unfocused background.
    QApplication::sendEvent(&editor, &out);
    const auto file = dir_.write("walk.cpp", "int a; // one\n");
    ScriptDocument cpp;
    ASSERT_TRUE(cpp.load(file));
    editor.showDocument(cpp);
    colourThrough(editor, 0);
    EXPECT_EQ(background(styleAt(editor, 0, 9)), QColor(240, 240, 240)) << "another kind keeps the grey";
}

TEST_F(ScriptEditorTest, MarksFollowEditsAndFirstLineIsShown)
{
    ScriptEditor editor;
    showScript(editor, "a\nb\nc\nd\ne\nf\n");
    editor.addBreakpoint(0);
    editor.addBreakpoint(4);
    editor.addBookmark(2);
    editor.setCurrentLine(4);
    EXPECT_TRUE(editor.markersAtLine(0) & (1u << ScriptEditor::BreakpointMarker));

    editor.insertAt("new\nlines\n", 0, 0);
    EXPECT_EQ(editor.breakpointLines(), (std::vector<int>{2, 6}));
    EXPECT_EQ(editor.bookmarkLines(), (std::vector<int>{4}));
    EXPECT_EQ(editor.currentLine(), 6);
    EXPECT_TRUE(editor.isModified());

    // Deleting a marked line leaves one mark on the line that takes its place.
    editor.setSelection(1, 0, 2, 0);
    editor.removeSelectedText();
    EXPECT_EQ(editor.breakpointLines(), (std::vector<int>{1, 5}));

    editor.toggleBreakpoint(1);
    editor.toggleBreakpoint(3);
    EXPECT_EQ(editor.breakpointLines(), (std::vector<int>{3, 5}));
    editor.addBreakpoint(3);
    EXPECT_EQ(editor.breakpointLines(), (std::vector<int>{3, 5}));
    editor.removeBookmark(3);
    EXPECT_TRUE(editor.bookmarkLines().empty());
    editor.setCurrentLine(-1);
    EXPECT_EQ(editor.currentLine(), -1);
    EXPECT_FALSE(editor.markersAtLine(5) & (1u << ScriptEditor::CurrentLineMarker));
}

TEST_F(ScriptEditorTest, MarginClickOnlyRequestsABreakpoint)
{
    ScriptEditor editor;
    showScript(editor, "a\nb\nc\n");
    editor.resize(400, 300);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy requests(&editor, &ScriptEditor::breakpointToggleRequested);
    const int x = editor.marginWidth(0) + editor.marginWidth(ScriptEditor::MarkerMargin) / 2;
    const int y = editor.textHeight(0) + editor.textHeight(1) / 2;
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, QPoint(x, y));
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(editor.breakpointLines().empty());
}

TEST_F(ScriptEditorTest, GoToLinePutsTheLineAtTheTop)
{
    ScriptEditor editor;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "x\n";
    showScript(editor, text);
    editor.resize(400, 200);
    editor.goToLine(0);
    int line, index;
    editor.getCursorPosition(&line, &index);
    EXPECT_EQ(line, 0);

    // The argument counts from 1, so 40 means index 39; the 0 passed above is below the range and
    // lands on the first line.
    editor.goToLine(40);
    editor.getCursorPosition(&line, &index);
    EXPECT_EQ(line, 39);
    EXPECT_EQ(editor.firstVisibleLine(), 39);
    EXPECT_EQ(editor.currentLine(), -1);

    editor.goToLine(50, true);
    EXPECT_EQ(editor.currentLine(), 49);
    EXPECT_FALSE(editor.isModified());
}

TEST_F(ScriptEditorTest, FindAndReplace)
{
    ScriptEditor editor;
    showScript(editor, "Frame frame\nframes FRAME\n");
    // The first flag off lets "frame" match "Frame", the second asks for whole words, and a last
    // false, as used below, searches backwards.
    EXPECT_TRUE(editor.find("frame", false, true));
    EXPECT_EQ(editor.selectedText(), "Frame");
    EXPECT_TRUE(editor.find("frame", false, true));
    EXPECT_EQ(editor.selectedText(), "frame");
    EXPECT_TRUE(editor.find("frame", false, true, false));
    EXPECT_EQ(editor.selectedText(), "Frame");
    EXPECT_FALSE(editor.find("absent", false, false));

    EXPECT_TRUE(editor.replaceAndFind("frame", "trial", false, true));
    EXPECT_EQ(editor.text(), "trial frame\nframes FRAME\n");

    EXPECT_EQ(editor.replaceAll("frame", "trial", false, true), 2);
    EXPECT_EQ(editor.text(), "trial trial\nframes trial\n");
    // One undo takes back both replacements, so replaceAll must make them a single undo step.
    editor.undo();
    EXPECT_EQ(editor.text(), "trial frame\nframes FRAME\n");
}

}  // namespace
}  // namespace movalt::ide
