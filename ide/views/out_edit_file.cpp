/*
 * Gives the message, output and trace panes their look, adds text at their end and colours it.
 * Appending uses a separate cursor on the document, so the pane's own selection is not replaced.
 * The two colouring methods work on text already in place and finish by clearing the modified
 * flag, which their format changes would otherwise leave set.
 */
#include "ide/views/out_edit_file.h"

#include <QMouseEvent>
#include <QTextBlock>

#include "ide/views/message_colouring.h"

namespace movalt::ide {

namespace {

// At most this many lines of each kind are coloured.
constexpr int colouredLinesOfAKind = 1024;

QColor messageBackground()
{
    return QColor(255, 255, 228);
}

}  // namespace

OutEditFile::OutEditFile(Kind kind, int number, QWidget* parent) : TextPane(parent), kind_(kind), number_(number)
{
    setTextFont(QFont(QStringLiteral("Monospace"), 10));
    QPalette colours = palette();
    // Output and trace windows take the colour of an active window's frame.
    colours.setColor(QPalette::Base, kind == Kind::Message ? messageBackground()
                                                           : colours.color(QPalette::Active, QPalette::Window));
    setPalette(colours);
}

void OutEditFile::setTextFont(const QFont& font)
{
    setFont(font);
    // 288 twips: a fifth of an inch.
    setTabStopDistance(logicalDpiX() / 5.0);
}

void OutEditFile::appendLine(const QString& line)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // Even an empty document has one block; inserting another there would leave a blank first
    // line.
    if (!document()->isEmpty()) cursor.insertBlock();
    cursor.insertText(line);
}

void OutEditFile::appendText(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // Unlike appendLine(), this goes on from the end of the last line, so a line may arrive in
    // pieces. Without the carriage returns, the line feeds alone break lines.
    cursor.insertText(QString(text).remove(QLatin1Char('\r')));
}

void OutEditFile::selectLine(int n, bool wholeLine)
{
    // Blocks count from 0 and n from 1. A number outside the text gives an invalid block, and the
    // cursor stays where it was.
    const QTextBlock block = document()->findBlockByNumber(n - 1);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    if (wholeLine) cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void OutEditFile::colourMessages()
{
    int errors = 0;
    int warnings = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const MessageLineKind kind = messageLineKind(block.text().toStdString());
        if (kind == MessageLineKind::Plain) continue;
        int& counted = kind == MessageLineKind::Error ? errors : warnings;
        // Each kind has its own limit, so the loop goes on instead of stopping: after 1024
        // coloured errors, a later warning can still be coloured.
        if (++counted > colouredLinesOfAKind) continue;
        QTextCharFormat format;
        format.setForeground(kind == MessageLineKind::Error ? QColor(255, 0, 0) : QColor(0, 0, 255));
        format.setFontWeight(QFont::Bold);
        format.setFontItalic(true);
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        // Merging changes just the properties set above; the font family and size stay.
        cursor.mergeCharFormat(format);
    }
    document()->setModified(false);
}

void OutEditFile::colourHeader()
{
    const auto format = [this](int line, QColor colour, bool bold, bool italic) {
        const QTextBlock block = document()->findBlockByNumber(line);
        if (!block.isValid()) return;
        QTextCharFormat chars;
        chars.setForeground(colour);
        chars.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        chars.setFontItalic(italic);
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(chars);
    };
    // These are the places functionDocumentation() gives them: block 0 holds the name and file,
    // block 1 is empty and block 2 holds the function's heading. A missing block is skipped.
    format(0, QColor(64, 64, 64), false, true);
    format(2, QColor(64, 64, 255), true, false);
    document()->setModified(false);
}

void OutEditFile::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles the click first, so a receiver of lineActivated that moves the cursor
    // has the last word. The signal's line is 1-based, as selectLine() expects.
    TextPane::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit lineActivated(cursorForPosition(event->position().toPoint()).blockNumber() + 1);
}

}  // namespace movalt::ide
