#pragma once

#include <memory>
#include <vector>

#include <Qsci/qsciscintilla.h>

#include "ide/script_colouring.h"
#include "ide/script_document.h"
#include "ide/script_lexer.h"

class QsciLexer;

namespace movalt::ide {

// The code editor of the development environment: colours the document's language, shows
// breakpoints, bookmarks and the line where the debugger holds in the margin, and finds and
// replaces text. The text belongs to a ScriptDocument; the editor shows and edits it.
class ScriptEditor : public QsciScintilla {
    Q_OBJECT
public:
    // Marker numbers, shared with whoever reads the marks back.
    static constexpr int BreakpointMarker = 1;
    static constexpr int BookmarkMarker = 2;
    static constexpr int CurrentLineMarker = 3;
    static constexpr int MarkerMargin = 1;

    explicit ScriptEditor(QWidget* parent = nullptr, ScriptWords words = ScriptLexer::engineWords());
    ~ScriptEditor() override;

    // Shows the document's text with the colouring of its kind, unmodified.
    void showDocument(const ScriptDocument& document);
    // Puts the edited text into the document (marking it modified when it changed).
    void storeInto(ScriptDocument& document) const;

    // The face and size of the whole text; the colouring keeps its bold and italic over it.
    void setEditorFont(const QFont& font);

    // Puts the caret at the start of line number (1-based, as the user gives it) and scrolls it
    // to the top; 0 does nothing. With highlight the line becomes the current line.
    void goToLine(int number, bool highlight = false);

    // Lines are 0-based. Marks follow the lines they are on as text is edited.
    void addBreakpoint(int line);
    void removeBreakpoint(int line);
    void toggleBreakpoint(int line);
    bool hasBreakpoint(int line) const;
    std::vector<int> breakpointLines() const;
    void addBookmark(int line);
    void removeBookmark(int line);
    std::vector<int> bookmarkLines() const;
    // The line where the debugger holds; -1 clears it.
    void setCurrentLine(int line);
    int currentLine() const;

    // Finds from the caret (forward or backward, wrapping) and selects the match.
    bool find(const QString& text, bool caseSensitive, bool wholeWord, bool forward = true);
    // Replaces the selection when it is a match, then finds the next one.
    bool replaceAndFind(const QString& text, const QString& replacement, bool caseSensitive, bool wholeWord);
    // Replaces every match as one undo step; returns how many were replaced.
    int replaceAll(const QString& text, const QString& replacement, bool caseSensitive, bool wholeWord);

    // The text's background while the editor does not have the focus.
    static QColor unfocusedBackground() { return QColor(240, 240, 240); }

signals:
    // A click in the marker margin: the owner of the breakpoints decides.
    void breakpointToggleRequested(int line);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The background of the whole text, whatever the lexer colours.
    void setBackground(const QColor& colour);

    // The lines of a kind of mark, read back from Scintilla's handles since edits move them.
    std::vector<int> linesOf(const std::vector<int>& handles) const;
    void addMark(std::vector<int>& handles, int marker, int line);
    void removeMark(std::vector<int>& handles, int line);

    ScriptWords words_;
    std::unique_ptr<QsciLexer> lexer_;
    std::vector<int> breakpoints_;
    std::vector<int> bookmarks_;
    int currentLineHandle_ = -1;
};

}  // namespace movalt::ide
