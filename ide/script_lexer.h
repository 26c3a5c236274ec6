#pragma once

#include <Qsci/qscilexercustom.h>

#include "ide/script_colouring.h"

namespace movalt::ide {

// Colours the script language (and, with no names to look up, resource scripts) in a
// QsciScintilla. Each line remembers whether it ends inside a "/* */" comment, so that typing
// into or opening a comment recolours what follows it correctly.
class ScriptLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    // A plain lexer gives the whole text the plain style.
    explicit ScriptLexer(ScriptWords words, bool plain = false, QObject* parent = nullptr);

    const char* language() const override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;

    // The names of the running engine: its keywords, registered functions and the functions of
    // the last compiled script.
    static ScriptWords engineWords();

private:
    ScriptWords words_;
    bool plain_;
};

}  // namespace movalt::ide
