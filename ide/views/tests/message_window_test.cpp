// The message window's colours and the panes that scripts and the debugger write into.
#include "ide/views/output_panes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBlock>

#include "engine/messages.h"
#include "engine/output_window.h"
#include "ide/views/function_documentation.h"
#include "ide/views/message_colouring.h"
#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::ide {
namespace {

// A line counts by its whole first word, in English or French and in either case, or, when it
// starts with a file position as g++ writes it, by the word after the position. "Errors" and a
// leading blank do not match, a linker's undefined reference counts as an error, and a note stays
// plain.
TEST(MessageColouring, TheFirstWordDecides)
{
    const struct {
        const char* line;
        MessageLineKind kind;
    } cases[] = {
        {"Error E2451 walk.cpp 12: Undefined symbol", MessageLineKind::Error},
        {"error: missing ;", MessageLineKind::Error},
        {"ERREUR: fichier", MessageLineKind::Error},
        {"Fatal F1003 stop", MessageLineKind::Error},
        {"Warning W8004 x.cpp 3", MessageLineKind::Warning},
        {"attention ici", MessageLineKind::Warning},
        {"/src/walk.cpp:12:3: error: 'x' was not declared", MessageLineKind::Error},
        {"walk.cpp:1:10: fatal error: walk.h: No such file", MessageLineKind::Error},
        {"walk.cpp:4:7: warning: unused variable 'y'", MessageLineKind::Warning},
        {"walk.cpp:(.text+0x1a): undefined reference to `f()'", MessageLineKind::Error},
        {"walk.cpp:3:1: note: declared here", MessageLineKind::Plain},
        {"/usr/bin/g++ -c -o walk.o walk.cpp", MessageLineKind::Plain},
        {"Errors found", MessageLineKind::Plain},
        {" Error after a blank", MessageLineKind::Plain},
        {"", MessageLineKind::Plain},
    };
    for (const auto& c : cases) EXPECT_EQ(messageLineKind(c.line), c.kind) << c.line;
}

TEST(MessageWindow, ErrorLinesRedAndWarningLinesBlueBothBoldAndItalic)
{
    toolkit::testing::qtApplication();
    OutEditFile pane(OutEditFile::Kind::Message, 0);
    for (const char* line : {"Error E1 x", "Warning W2 y", "error: z", "plain"}) pane.appendLine(line);
    pane.colourMessages();
    // charFormat() describes the character before the cursor, so one step right from the line's
    // start reads its first character.
    const auto formatOf = [&](int line) {
        QTextCursor cursor(pane.document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::Right);
        return cursor.charFormat();
    };
    EXPECT_EQ(formatOf(0).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(1).foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(formatOf(2).foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(formatOf(1).fontItalic());
    EXPECT_EQ(formatOf(1).fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatOf(3).fontItalic());
    EXPECT_EQ(pane.palette().color(QPalette::Base), QColor(255, 255, 228));
    EXPECT_TRUE(pane.isReadOnly());
}

TEST(OutputPanes, OutputWindowsAreNumberedAndTheEngineForgetsAClosedPane)
{
    toolkit::testing::qtApplication();
    _set_lang(1);
    OutputPanes panes;
    std::vector<OutEditFile*> created;
    // No slot gives the panes a parent or shows them, so the test owns them and deletes each one
    // below.
    QObject::connect(&panes, &OutputPanes::paneCreated, [&](OutEditFile* pane) { created.push_back(pane); });
    OutEditFile& messages = panes.ensureMessageWindow();
    EXPECT_EQ(&panes.ensureMessageWindow(), &messages) << "one message window";
    // With the message pane at number 0, these two get 1 and 2; the second becomes the engine's
    // current output at once.
    OutEditFile& first = panes.createOutputWindow({});
    OutEditFile& second = panes.createOutputWindow("Gait cycles");
    EXPECT_EQ(first.windowTitle(), "Output Window 1");
    EXPECT_EQ(second.windowTitle(), "Gait cycles");
    EXPECT_GT(second.number(), first.number());
    EXPECT_EQ(GetCurrentIndex(), second.number());
    // Text for the engine's output goes in as it comes, whereas the trace text below gains a line
    // break.
    InsertBuffer("step 1");
    EXPECT_EQ(second.toPlainText(), "step 1");

    OutEditFile& trace = panes.ensureTraceWindow();
    EXPECT_EQ(trace.number(), OutEditFile::traceNumber);
    EXPECT_EQ(trace.windowTitle(), "Trace Window");
    InsertDebugBuffer("VAR x = 1");
    EXPECT_EQ(trace.toPlainText(), "VAR x = 1\n");
    ASSERT_EQ(created.size(), 4u);
    // Output and trace windows show on the colour of an active window's frame.
    const QColor frameColour = QApplication::palette().color(QPalette::Active, QPalette::Window);
    for (const OutEditFile* pane : {&first, &second, &trace})
        EXPECT_EQ(pane->palette().color(QPalette::Base), frameColour) << pane->windowTitle().toStdString();

    // Number 1 is not the engine's current index 2, so the destroyed handler leaves the output
    // registered.
    delete &first;
    EXPECT_TRUE(GetOutput()) << "closing an older window leaves the registered one";
    // Here the numbers match, and the handler passes null and -1 to the engine.
    delete &second;
    EXPECT_FALSE(GetOutput());
    delete &trace;
    InsertDebugBuffer("nowhere");  // must not reach the closed pane
    // The QPointer went null with the pane, so a later ensureTraceWindow() would make a new one.
    EXPECT_EQ(panes.traceWindow(), nullptr);
    delete &messages;
    EXPECT_EQ(panes.messageWindow(), nullptr);
}

TEST(FunctionDocumentation, TheHeadingAndTheCommentsThatFollowIt)
{
    toolkit::testing::qtApplication();
    platform::testing::TempDir dir;
    const auto file = dir.write("gait.kzs",
                                "VAR g;\r\n"
                                "// Cadence from heel strikes\r\n"
                                "Function Cadence(strikes)\r\n"
                                "  // strikes: frames of the heel strikes\r\n"
                                "  /// returns steps per minute\r\n"
                                "  RETURN 0;\r\n"
                                "END;\r\n");
    const std::string expected = "Cadence  : gait.kzs\n\nFunction Cadence(strikes)\n\n"
                                 " strikes: frames of the heel strikes\n/ returns steps per minute\n";
    EXPECT_EQ(functionDocumentation("Cadence", file, 3), expected);
    EXPECT_EQ(functionDocumentation("Cadence", file, 2), expected) << "a line that is no heading: the next one";
    // The file has 7 lines, so a search from 40 finds no heading; a missing file likewise gives an
    // empty text rather than a failure.
    EXPECT_EQ(functionDocumentation("Cadence", file, 40), "");
    EXPECT_EQ(functionDocumentation("Cadence", dir.path() / "missing.kzs", 3), "");

    OutEditFile pane(OutEditFile::Kind::Message, 0);
    // The expected text has its title on the first line, a blank second line and the heading on
    // the third, so colourHeader() has both of its lines to format.
    pane.setPlainText(QString::fromStdString(expected));
    pane.colourHeader();
    QTextCursor first(pane.document()->findBlockByNumber(0));
    first.movePosition(QTextCursor::Right);
    EXPECT_EQ(first.charFormat().foreground().color(), QColor(64, 64, 64));
    EXPECT_TRUE(first.charFormat().fontItalic());
    QTextCursor third(pane.document()->findBlockByNumber(2));
    third.movePosition(QTextCursor::Right);
    EXPECT_EQ(third.charFormat().foreground().color(), QColor(64, 64, 255));
    EXPECT_EQ(third.charFormat().fontWeight(), QFont::Bold);
}

}  // namespace
}  // namespace movalt::ide
