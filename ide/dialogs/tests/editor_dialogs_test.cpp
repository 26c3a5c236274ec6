#include "ide/dialogs/editor_font.h"
#include "ide/dialogs/function_dialog.h"
#include "ide/dialogs/goto_line_dialog.h"

#include <gtest/gtest.h>

#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QTest>

#include "engine/messages.h"
#include "ide/script_editor.h"
#include "toolkit/testing/modal_dialog.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

using toolkit::testing::whenShown;

class EditorDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _set_lang(1);
        QString text;
        // Every line ends in a line break, so the editor has an empty line with 0-based number 50
        // after the fifty filled ones.
        for (int i = 1; i <= 50; ++i)
            text += QStringLiteral("x%1 = %1\n").arg(i);
        editor_.setText(text);
        editor_.setCursorPosition(4, 2);
    }

    int caretLine() const
    {
        int line, index;
        editor_.getCursorPosition(&line, &index);
        return line;
    }

    // Built before the widgets below.
    QApplication& application_ = toolkit::testing::qtApplication();
    // Members are built in the order of declaration, so the editor has to stay below the
    // application.
    ScriptEditor editor_;
};

TEST_F(EditorDialogsTest, GotoLineTakesTheTypedNumber)
{
    struct Case {
        const char* typed;
        bool ok;
        int expectedLine;  // 0-based
    };
    // Letters cannot be typed; 0 and Cancel leave the caret; a number past the end goes to the end.
    for (const Case& c : {Case{"30", true, 29}, Case{"0", true, 4}, Case{"x", true, 4}, Case{"30", false, 4},
                          Case{"9999", true, 50}}) {
        SCOPED_TRACE(c.typed);
        // The caret is put back for each case, so an expected 4 means that it did not move.
        editor_.setCursorPosition(4, 2);
        whenShown<GotoLineDialog>([&](GotoLineDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Goto Line");
            auto* edit = dialog->findChild<QLineEdit*>("line-number");
            // Typed key by key, so the validator sees each character. The "x" is refused and the
            // field stays empty, which counts as 0.
            QTest::keyClicks(edit, c.typed);
            const auto button = c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
        });
        goToLineFromUser(editor_, nullptr);
        // The typed numbers are 1-based and the caret line is 0-based: 30 gives 29. For 9999 the
        // caret lands on the empty last line, 50.
        EXPECT_EQ(caretLine(), c.expectedLine);
    }
}

TEST_F(EditorDialogsTest, FontDialogChangesTheOptionsAndTheEditorsFont)
{
    ScriptDocument document;
    document.setText("Procedure Main()\nEnd;\n");
    editor_.showDocument(document);
    IdeOptions options;
    const long keywordWeight = editor_.SendScintilla(QsciScintilla::SCI_STYLEGETWEIGHT, 2);
    // Style 2, the keywords, must differ in weight from the default style 0, or the weight check
    // after the font change would prove nothing.
    ASSERT_NE(keywordWeight, editor_.SendScintilla(QsciScintilla::SCI_STYLEGETWEIGHT, 0));
    // Fresh options give 11 points, which is 220 twips.
    EXPECT_EQ(editorFont(options).pointSizeF(), 11.0);

    whenShown<QFontDialog>([](QFontDialog* dialog) {
        dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Sans Mono"), 14));
        dialog->accept();
    });
    ASSERT_TRUE(chooseEditorFont(options, editor_, nullptr));
    EXPECT_EQ(options.editorFontFace, "DejaVu Sans Mono");
    // 14 points times 20 twips.
    EXPECT_EQ(options.editorFontSize, 280);
    // Every style shows the new face and size, and keywords stay bold.
    for (int style : {0, 2, 3}) {
        EXPECT_EQ(editor_.SendScintilla(QsciScintilla::SCI_STYLEGETSIZE, style), 14) << style;
        char face[64] = {};
        editor_.SendScintilla(QsciScintilla::SCI_STYLEGETFONT, style, face);
        EXPECT_STREQ(face, "DejaVu Sans Mono") << style;
    }
    // Setting the new font must not flatten the weights of the styles.
    EXPECT_EQ(editor_.SendScintilla(QsciScintilla::SCI_STYLEGETWEIGHT, 2), keywordWeight);

    whenShown<QFontDialog>([](QFontDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(chooseEditorFont(options, editor_, nullptr));
    // Still the size of the first choice: a rejected dialog leaves the options alone.
    EXPECT_EQ(options.editorFontSize, 280);
}

TEST_F(EditorDialogsTest, FunctionDialogPastesTheChosenNameAtTheCaret)
{
    const QStringList names{"Abs", "GetNbFrames", "Sqrt"};
    editor_.setText("x = \n");
    editor_.setCursorPosition(0, 4);
    whenShown<FunctionDialog>([](FunctionDialog* dialog) {
        EXPECT_EQ(dialog->pos(), QPoint(200, 150));
        auto* list = dialog->findChild<QListWidget*>("functions");
        // The list opens on row 0, "Abs", so one step down selects "GetNbFrames".
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    ASSERT_TRUE(pasteFunction(editor_, names, QPoint(200, 150), nullptr));
    EXPECT_EQ(editor_.text(), "x = GetNbFrames(...)\n");
    int line, index;
    editor_.getCursorPosition(&line, &index);
    // Column 4, plus 11 letters of the name, plus 5 for "(...)".
    EXPECT_EQ(index, 20);

    whenShown<FunctionDialog>([](FunctionDialog* dialog) {
        // Escape rejects the dialog, so no name is taken and the text must stay the same.
        QTest::keyClick(dialog->findChild<QListWidget*>("functions"), Qt::Key_Escape);
    });
    EXPECT_FALSE(pasteFunction(editor_, names, QPoint(0, 0), nullptr));
    EXPECT_EQ(editor_.text(), "x = GetNbFrames(...)\n");
}

}  // namespace
}  // namespace movalt::ide
