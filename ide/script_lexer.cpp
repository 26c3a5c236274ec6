/*
 * Colours script and plain text for QScintilla, which calls styleText with the range that needs
 * styling. The work goes line by line through colourScriptText, and each line's Scintilla line
 * state records whether it ends inside a comment. Styling can therefore start at any line by
 * reading the state of the one before it. The colours, fonts and descriptions of the styles are
 * answered separately, by style number.
 */
#include "ide/script_lexer.h"

#include <algorithm>
#include <string>
#include <vector>

#include <Qsci/qsciscintilla.h>

#include "engine/debugger/mark_list.h"
#include "engine/functions/native_function.h"
#include "engine/lexer/keywords.h"
#include "toolkit/ui_text.h"

namespace movalt::ide {

namespace {

// The state of a line that ends inside a comment; other lines have 0, which is also what Scintilla
// reports for a line never given a state.
constexpr int inCommentState = 1;

}  // namespace

ScriptLexer::ScriptLexer(ScriptWords words, bool plain, QObject* parent)
    : QsciLexerCustom(parent), words_(std::move(words)), plain_(plain)
{
}

ScriptWords ScriptLexer::engineWords()
{
    ScriptWords words;
    // A string_view need not end in a NUL, so the word is copied before it is passed as a C
    // string.
    words.isBuiltin = [](std::string_view word) { return FindRegisteredFunction(std::string(word).c_str()) >= 0; };
    words.isKeyword = [](std::string_view word) { return Keywords::find(word) != nullptr; };
    // The functions of the last compiled script, as the debugger lists them.
    words.isScriptFunction = [](std::string_view word) {
        // The list is fetched at each lookup and may be null, in which case no word counts as a
        // script function.
        const TMarkList* functions = _GetFuncList();
        return functions && functions->IsInList(std::string(word).c_str()) >= 0;
    };
    return words;
}

const char* ScriptLexer::language() const { return "Script"; }

QString ScriptLexer::description(int style) const
{
    switch (static_cast<ScriptStyle>(style)) {
    case ScriptStyle::Default: return toolkit::uiText({"Default", "Défaut"});
    case ScriptStyle::Builtin: return toolkit::uiText({"Built-in function", "Fonction intégrée"});
    case ScriptStyle::Keyword: return toolkit::uiText({"Keyword", "Mot clé"});
    case ScriptStyle::Comment: return toolkit::uiText({"Comment", "Commentaire"});
    case ScriptStyle::Plain: return toolkit::uiText({"Plain text", "Texte simple"});
    case ScriptStyle::Number: return toolkit::uiText({"Number", "Nombre"});
    case ScriptStyle::String: return toolkit::uiText({"String", "Chaîne"});
    case ScriptStyle::Function: return toolkit::uiText({"Script function", "Fonction du script"});
    case ScriptStyle::Directive: return toolkit::uiText({"Directive", "Directive"});
    }
    // An empty description tells QScintilla that the style does not exist, and calls for all
    // styles (-1), such as the editor's setPaper, pass over it. A new style therefore needs a text
    // above.
    return {};
}

// Some styles share a colour and differ by font alone: built-in functions are bold and script
// functions are not, and directives are bold where comments are italic. Keywords have the default
// black and stand out only by being bold.
QColor ScriptLexer::defaultColor(int style) const
{
    switch (static_cast<ScriptStyle>(style)) {
    case ScriptStyle::Builtin: return QColor(0, 0, 255);
    case ScriptStyle::Comment: return QColor(0, 128, 0);
    case ScriptStyle::Plain: return QColor(0, 0, 128);
    case ScriptStyle::Number: return QColor(255, 0, 255);
    case ScriptStyle::String: return QColor(255, 0, 128);
    case ScriptStyle::Function: return QColor(0, 0, 255);
    case ScriptStyle::Directive: return QColor(0, 128, 0);
    default: return QColor(0, 0, 0);
    }
}

QFont ScriptLexer::defaultFont(int style) const
{
    // The base class starts from the font given to setDefaultFont, so after a font change the
    // editor must ask for each style's font again.
    QFont font = QsciLexerCustom::defaultFont(style);
    const auto kind = static_cast<ScriptStyle>(style);
    font.setBold(kind == ScriptStyle::Builtin || kind == ScriptStyle::Keyword || kind == ScriptStyle::Directive);
    font.setItalic(kind == ScriptStyle::Comment || kind == ScriptStyle::Plain);
    return font;
}

void ScriptLexer::styleText(int start, int end)
{
    QsciScintilla* editor = this->editor();
    if (!editor || start >= end)
        return;
    int line = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
    // The range may begin in the middle of a line, but the comment state is known only at line
    // starts, so styling goes back to the start of the line.
    start = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line));
    bool inComment = line > 0 &&
        editor->SendScintilla(QsciScintilla::SCI_GETLINESTATE, line - 1) == inCommentState;
    // Each setStyling call continues where the last one stopped, so the lengths must add up to the
    // text covered or later colours would shift.
    startStyling(start);
    if (plain_) {
        setStyling(end - start, static_cast<int>(ScriptStyle::Plain));
        return;
    }
    std::vector<ColourSpan> spans;
    int position = start;
    while (position < end) {
        const int lineEnd = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1));
        // A line is coloured to its end even when the range stops inside it. If no later line
        // start is found, the rest of the range is taken, so the loop still advances.
        const int stop = lineEnd > position ? lineEnd : end;
        const QByteArray bytes = editor->bytes(position, stop);
        // bytes() adds a terminating NUL.
        const std::string_view text(bytes.constData(), static_cast<size_t>(stop - position));
        spans.clear();
        inComment = colourScriptText(text, inComment, words_, spans);
        for (const ColourSpan& span : spans)
            setStyling(static_cast<int>(span.length), static_cast<int>(span.style));
        const int previousState = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_GETLINESTATE, line));
        const int state = inComment ? inCommentState : 0;
        editor->SendScintilla(QsciScintilla::SCI_SETLINESTATE, line, state);
        position = stop;
        ++line;
        // A line whose comment state changed changes the colours of the lines after it too.
        if (position >= end && state != previousState && position < editor->length())
            end = std::min(editor->length(), static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1)));
    }
}

}  // namespace movalt::ide
