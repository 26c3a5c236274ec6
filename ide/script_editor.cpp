/*
 * Shows a ScriptDocument in a QScintilla widget and puts the edited text back into it.
 * showDocument picks the lexer and the encoding, and storeInto later relies on that encoding to
 * turn the text into bytes again. Breakpoints, bookmarks and the debugger's line are kept as
 * Scintilla marker handles, and their line numbers are asked for when needed, since edits move
 * them. Fonts and background go through the lexer as well as the widget, because the lexer's
 * styles cover the widget's own settings.
 */
#include "ide/script_editor.h"

#include <algorithm>

#include <QFocusEvent>
#include <QFontDatabase>
#include <QStringDecoder>
#include <Qsci/qscilexercpp.h>

namespace movalt::ide {

ScriptEditor::ScriptEditor(QWidget* parent, ScriptWords words) : QsciScintilla(parent), words_(std::move(words))
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(11);
    setFont(font);
    setMarginsFont(font);
    setMarginLineNumbers(0, true);
    // The width is measured from this text in the margin's font, which leaves room for five
    // digits.
    setMarginWidth(0, QStringLiteral("00000"));
    setMarginWidth(MarkerMargin, 16);
    setMarginSensitivity(MarkerMargin, true);
    // Each bit allows one marker number, here 1, 2 and 3, so the mask is 2 + 4 + 8 = 14. A further
    // kind of mark needs its bit here to appear in this margin.
    setMarginMarkerMask(MarkerMargin, (1 << BreakpointMarker) | (1 << BookmarkMarker) | (1 << CurrentLineMarker));
    setMarginMarkerMask(0, 0);
    markerDefine(QsciScintilla::Circle, BreakpointMarker);
    setMarkerBackgroundColor(QColor(220, 0, 0), BreakpointMarker);
    setMarkerForegroundColor(QColor(120, 0, 0), BreakpointMarker);
    markerDefine(QsciScintilla::Bookmark, BookmarkMarker);
    setMarkerBackgroundColor(QColor(0, 90, 200), BookmarkMarker);
    markerDefine(QsciScintilla::Background, CurrentLineMarker);
    setMarkerBackgroundColor(QColor(0, 255, 255), CurrentLineMarker);
    // The horizontal scroll bar follows the longest line instead of a fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    setTabWidth(4);
    setIndentationsUseTabs(true);
    // The click sets no mark by itself: it only passes the 0-based line on, and the mark changes
    // when a breakpoint method is called.
    connect(this, &QsciScintilla::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
        if (margin == MarkerMargin)
            emit breakpointToggleRequested(line);
    });
}

ScriptEditor::~ScriptEditor()
{
    // lexer_ is destroyed before the QsciScintilla base, so it is taken off the widget while both
    // still exist.
    setLexer(nullptr);
}

void ScriptEditor::showDocument(const ScriptDocument& document)
{
    std::unique_ptr<QsciLexer> lexer;
    switch (document.kind()) {
    case DocumentKind::Script: lexer = std::make_unique<ScriptLexer>(words_); break;
    case DocumentKind::Resource: lexer = std::make_unique<ScriptLexer>(ScriptWords{}); break;
    case DocumentKind::PlainText: lexer = std::make_unique<ScriptLexer>(ScriptWords{}, true); break;
    case DocumentKind::Cpp: lexer = std::make_unique<QsciLexerCPP>(); break;
    }
    // The script styles take their bold and italic over the editor's font; QScintilla's C++
    // lexer would mix proportional faces into a fixed-width text.
    lexer->setDefaultFont(font());
    if (document.kind() == DocumentKind::Cpp)
        lexer->setFont(font(), -1);
    setLexer(lexer.get());
    // This assignment destroys the previous lexer, so the new one has to be installed before it.
    lexer_ = std::move(lexer);
    // Must follow the assignment of lexer_, through which setBackground reaches the styles; a new
    // lexer would otherwise keep its own paper.
    setBackground(hasFocus() ? palette().color(QPalette::Base) : unfocusedBackground());

    // Files that are not UTF-8 are shown as Latin-1, which gives back every byte unchanged.
    const std::string& bytes = document.text();
    // Stateless makes a sequence cut off at the end of the text an error, instead of being held
    // back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    const bool valid = !utf8.hasError();
    // Remembers the encoding for storeInto. The bytes 63 61 66 E9 are not valid UTF-8, so they are
    // shown as Latin-1 "café", and E9 is written back as the same single byte.
    setUtf8(valid);
    if (!valid)
        text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    setText(text);
    breakpoints_.clear();
    bookmarks_.clear();
    currentLineHandle_ = -1;
    setModified(false);
}

void ScriptEditor::setEditorFont(const QFont& font)
{
    setFont(font);
    setMarginsFont(font);
    // The width was measured in the old font, so it is measured again.
    setMarginWidth(0, QStringLiteral("00000"));
    if (!lexer_)
        return;
    lexer_->setDefaultFont(font);
    // The C++ lexer numbers its styles in its own way and takes one font for all of them (-1). The
    // loop below covers the script styles 0 to 8, so a style added after Directive must move its
    // upper bound.
    if (dynamic_cast<QsciLexerCPP*>(lexer_.get())) {
        lexer_->setFont(font, -1);
        return;
    }
    // Each style's font is derived from the default one when the lexer is asked for it.
    for (int style = 0; style <= static_cast<int>(ScriptStyle::Directive); ++style)
        lexer_->setFont(lexer_->defaultFont(style), style);
}

void ScriptEditor::setBackground(const QColor& colour)
{
    setPaper(colour);
    if (!lexer_)
        return;
    // Both are needed: the default paper serves what has no style of its own, and -1 sets the
    // paper of the lexer's existing styles.
    lexer_->setDefaultPaper(colour);
    lexer_->setPaper(colour, -1);
}

void ScriptEditor::focusInEvent(QFocusEvent* event)
{
    QsciScintilla::focusInEvent(event);
    setBackground(palette().color(QPalette::Base));
}

// The text that does not take the keys is greyed, so that the user sees which one does. A popup
// menu over the text leaves it as it is.
void ScriptEditor::focusOutEvent(QFocusEvent* event)
{
    QsciScintilla::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        setBackground(unfocusedBackground());
}

void ScriptEditor::storeInto(ScriptDocument& document) const
{
    const QByteArray bytes = isUtf8() ? text().toUtf8() : text().toLatin1();
    document.setText(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// A handle whose mark is gone gives -1 and is left out. Joining two marked lines puts two marks on
// one, so handles at 7, 3, 3 and -1 give {3, 7}. The callers' binary searches need this order.
std::vector<int> ScriptEditor::linesOf(const std::vector<int>& handles) const
{
    std::vector<int> lines;
    for (int handle : handles) {
        const int line = markerLine(handle);
        if (line >= 0)
            lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

void ScriptEditor::addMark(std::vector<int>& handles, int marker, int line)
{
    if (line < 0 || line >= lines())
        return;
    const std::vector<int> existing = linesOf(handles);
    if (std::binary_search(existing.begin(), existing.end(), line))
        return;
    const int handle = markerAdd(line, marker);
    if (handle >= 0)
        handles.push_back(handle);
}

void ScriptEditor::removeMark(std::vector<int>& handles, int line)
{
    std::erase_if(handles, [&](int handle) {
        const int at = markerLine(handle);
        if (at != line && at >= 0)
            return false;
        if (at >= 0)
            markerDeleteHandle(handle);
        return true;
    });
}

void ScriptEditor::addBreakpoint(int line) { addMark(breakpoints_, BreakpointMarker, line); }
void ScriptEditor::removeBreakpoint(int line) { removeMark(breakpoints_, line); }

void ScriptEditor::toggleBreakpoint(int line)
{
    if (hasBreakpoint(line))
        removeBreakpoint(line);
    else
        addBreakpoint(line);
}

bool ScriptEditor::hasBreakpoint(int line) const
{
    const std::vector<int> lines = breakpointLines();
    return std::binary_search(lines.begin(), lines.end(), line);
}

std::vector<int> ScriptEditor::breakpointLines() const { return linesOf(breakpoints_); }
void ScriptEditor::addBookmark(int line) { addMark(bookmarks_, BookmarkMarker, line); }
void ScriptEditor::removeBookmark(int line) { removeMark(bookmarks_, line); }
std::vector<int> ScriptEditor::bookmarkLines() const { return linesOf(bookmarks_); }

void ScriptEditor::goToLine(int number, bool highlight)
{
    if (number <= 0)
        return;
    const int line = std::min(number, lines()) - 1;
    setCursorPosition(line, 0);
    // Comes after the caret is placed, because moving the caret may scroll the text by itself.
    setFirstVisibleLine(line);
    if (highlight)
        setCurrentLine(line);
}

void ScriptEditor::setCurrentLine(int line)
{
    // The old mark goes before the new line is checked, so there is at most one, and a line out of
    // range, such as -1, just clears it.
    if (currentLineHandle_ >= 0)
        markerDeleteHandle(currentLineHandle_);
    currentLineHandle_ = -1;
    if (line < 0 || line >= lines())
        return;
    currentLineHandle_ = markerAdd(line, CurrentLineMarker);
    ensureLineVisible(line);
}

int ScriptEditor::currentLine() const
{
    return currentLineHandle_ >= 0 ? markerLine(currentLineHandle_) : -1;
}

bool ScriptEditor::find(const QString& text, bool caseSensitive, bool wholeWord, bool forward)
{
    if (text.isEmpty())
        return false;
    // -1 for both makes findFirst start at the caret.
    int line = -1;
    int index = -1;
    // Searching backwards from a match would find the same match again.
    if (!forward && hasSelectedText()) {
        int lineTo, indexTo;
        getSelection(&line, &index, &lineTo, &indexTo);
    }
    return findFirst(text, false, caseSensitive, wholeWord, true, forward, line, index);
}

bool ScriptEditor::replaceAndFind(const QString& text, const QString& replacement, bool caseSensitive,
                                  bool wholeWord)
{
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The first call usually finds no match selected and only searches; the next call replaces the
    // match that this search selected and moves on.
    if (hasSelectedText() && selectedText().compare(text, sensitivity) == 0)
        replaceSelectedText(replacement);
    return find(text, caseSensitive, wholeWord);
}

int ScriptEditor::replaceAll(const QString& text, const QString& replacement, bool caseSensitive, bool wholeWord)
{
    if (text.isEmpty())
        return 0;
    int count = 0;
    beginUndoAction();
    // Starts at the top without wrapping, and findNext goes on after each replacement, so a
    // replacement that contains the searched text is not matched again: "a" to "aa" in "aba" gives
    // "aabaa" and a count of 2.
    bool found = findFirst(text, false, caseSensitive, wholeWord, false, true, 0, 0, false);
    while (found) {
        replace(replacement);
        ++count;
        found = findNext();
    }
    endUndoAction();
    return count;
}

}  // namespace movalt::ide
