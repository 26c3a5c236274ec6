#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/lexer/error_report.h"
#include "engine/lexer/token_value.h"
#include "engine/tokens/lex_list.h"

class LStream;
class LexDefine;
class MacroTable;

// The scanner and preprocessor of script sources. It reads source files and macro expansions
// through a stack of streams, executes the directives (#include, #define, #undef, #ifdef, #ifndef,
// #else, #endif, #use) as it meets them, and collects compile errors (at most one per source line)
// that hosts read back as TErrorReport records. Tokens are the codes of lexer/token_codes.h; their values
// go to the value cell (pyylval). The parser derives from it and classifies the names it knows.
class YLex {
public:
    // Opens the source when path is not null.
    explicit YLex(const char* path);
    virtual ~YLex();
    YLex(const YLex&) = delete;
    YLex& operator=(const YLex&) = delete;

    // The next token, -1 at the end of the input.
    int yylex();
    // Records the error message + text + text2 at the current position; see recordError.
    void yyerror(const char* message, const char* text = nullptr, const char* text2 = nullptr);
    // The value cell that receives each token's value.
    void* pyylval() noexcept { return &value_; }
    // Pushes a source file (main = 1 for the file a scan is made for) and makes it the engine's
    // current file. A file that cannot be read is reported in a run-time error box and recorded as a
    // compile error at the place that named it.
    void File(const char* path, int main);

    // Each error as file, tab, line, ": ", message, end of line.
    void Errors(std::ostream& os) const;
    // Fills reports[count] for each error while count < max; count grows for every error, so it ends
    // as the total number of errors.
    void ListErrors(TErrorReport* reports, int& count, int max) const;
    int errorCount() const noexcept { return errors_.count(); }

protected:
    // Reads the name whose first character is in ch_: a keyword gives its code, a macro is expanded
    // (the result is then again), anything else is an identifier. The parser overrides it to find
    // the symbols it knows.
    virtual int scanName();

    // Records an error unless the text is being skipped, the error list is full (the 257th error
    // reads "too many errors", later ones are dropped) or an error is already recorded for that
    // line of that file.
    void recordError(const std::string& message, const std::string& file, int line, int column);

    // The position of the last character read: file (interned canonical path), line and column.
    struct Position {
        const char* file = nullptr;
        int line = 0;
        int column = 0;
    };
    Position position() const noexcept;

    // A token that a directive or a macro expansion took the place of: scan on.
    static constexpr int again = -2;

    TokenValue value_{};
    std::string text_;
    // 0 while a directive reads a name that must not be expanded.
    int expand_ = 1;
    // The first character of the token being scanned.
    int ch_ = 0;

private:
    int nextToken();
    int rawToken();
    void skipWhiteSpace();
    // Makes the top of the stream stack current after a push; 1 when no stream is left, after
    // finishing the ones that are read to their end.
    void makeCurrent();
    int NextStream();
    void finishStream();

    int scanNumber();
    int scanString();
    int scanComment();
    int scanTwoCharacterOperator();

    // Preprocessor.
    int scanDirective();
    void scanInclude();
    // #use "module": loads an extension module (engine/extensions/use_directive.h).
    void scanUse();
    void scanDefinition();
    void scanUndef();
    void openSection(bool ifdef);
    void elseSection();
    void endSection();
    void updateSkipping();
    size_t fileSectionBase() const;
    void skipBlanks();
    void skipRestOfLine();
    bool expandMacro(const std::string& name);
    // The stream in which the text after a macro's name goes on (past white space), and its next
    // character; null at the end of the file.
    LStream* streamWithMacroArguments(int& next);

    LexList errors_;
    std::unique_ptr<MacroTable> defines_;
    std::vector<std::unique_ptr<LStream>> streams_;
    // The stream being read; null between streams.
    LStream* lexstr_ = nullptr;
    // Where the last stream that was read to its end ended, and its name.
    Position lastPosition_;
    std::string lastFile_;
    // One state per open conditional section: 0 taken, 1 skipped, 2 inside a skipped section.
    std::vector<int> sections_;
    bool skipping_ = false;
    size_t expandedCharacters_ = 0;
    bool expansionLimitReported_ = false;
};
