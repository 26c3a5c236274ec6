// The directives of the scanner: #include, #define, #undef, #ifdef, #ifndef, #else, #endif, #use,
// and the expansion of macros.
#include <cstdio>

#include "engine/extensions/use_directive.h"
#include "engine/lexer/macro_definition.h"
#include "engine/lexer/source_stream.h"
#include "engine/lexer/token_codes.h"
#include "engine/lexer/ylex.h"
#include "engine/sources/include_list.h"

namespace token = movalt::lexer::token;

namespace {

constexpr size_t maxOpenSections = 32;
constexpr size_t maxDefinitionLength = 1024;
// Macros that expand into further macros can multiply the text without end; past this many
// characters of expansions in one compile, names are no longer expanded.
constexpr size_t maxExpandedCharacters = 1024 * 1024;

bool isNameStart(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '@';
}

}  // namespace

int YLex::scanDirective()
{
    // A number sign after other text on the line is a token of its own.
    if (!lexstr_->lineStart) return '#';
    skipBlanks();
    const int c = lexstr_->get();
    if (c < 0) return again;
    if (!isNameStart(c)) {
        lexstr_->putBack();
        return again;
    }
    ch_ = c;
    const int word = scanName();
    switch (word) {
    case token::Include: scanInclude(); break;
    case token::Define:
        if (!skipping_) scanDefinition();
        break;
    case token::Undef: scanUndef(); break;
    case token::IfDef: openSection(true); break;
    case token::IfNDef: openSection(false); break;
    case token::Else: elseSection(); break;
    case token::EndIf: endSection(); break;
    case token::Use: scanUse(); break;
    default:
        // Any other word after a number sign is that word.
        return word;
    }
    return again;
}

void YLex::scanInclude()
{
    if (rawToken() != token::String) {
        yyerror("syntax error");
        return;
    }
    if (skipping_) return;
    const std::string name = text_;
    if (_IsIncludeInList(name.c_str())) return;
    _AddIncludeInList(name.c_str());
    File(name.c_str(), 0);
}

void YLex::scanUse()
{
    if (rawToken() != token::String) {
        yyerror("syntax error");
        return;
    }
    if (skipping_ || movalt::extensions::useExtension(text_)) return;
    char message[128];
    std::snprintf(message, sizeof message, "Unable to load library <%s>", text_.c_str());
    yyerror(message);
}

void YLex::scanDefinition()
{
    expand_ = 0;
    const int word = rawToken();
    expand_ = 1;
    std::string name = text_;
    if (word == token::Identifier && defines_->find(name)) {
        yyerror("redefinition of symbol ", name.c_str());
        skipRestOfLine();
        return;
    }
    if (word != token::Identifier && word != token::VarName && word != token::ConstName &&
        word != token::StructName) {
        yyerror("error in definition");
        skipRestOfLine();
        return;
    }
    skipBlanks();
    int c = lexstr_ ? lexstr_->peek() : -1;
    if (c < 0 || c == '\n' || c == '\r') {
        defines_->add(std::make_unique<LexDefine>(name));
        return;
    }
    if (c == '(') {
        for (;;) {
            c = lexstr_->get();
            if (c < 0 || c == '\n' || c == '\r' || name.size() >= maxDefinitionLength) {
                if (c >= 0) lexstr_->putBack();
                yyerror("error in definition");
                skipRestOfLine();
                return;
            }
            name += static_cast<char>(c);
            if (c == ')') break;
        }
    }
    skipBlanks();
    std::string body;
    for (;;) {
        c = lexstr_->get();
        if (c < 0) break;
        if (c == '\n' || c == '\r') {
            const size_t last = body.find_last_not_of(" \t");
            if (last == std::string::npos || body[last] != '\\') {
                lexstr_->putBack();
                break;
            }
            // A backslash at the end of the line continues the body on the next line.
            body[last] = ' ';
            body += ' ';
            if (c == '\r' && lexstr_->peek() == '\n') lexstr_->get();
            lexstr_->nextLine();
            continue;
        }
        if (body.size() >= maxDefinitionLength) {
            yyerror("error in definition");
            skipRestOfLine();
            return;
        }
        body += static_cast<char>(c);
    }
    auto definition = std::make_unique<LexDefine>(name);
    definition->Translate(body);
    defines_->add(std::move(definition));
}

void YLex::scanUndef()
{
    if (skipping_) return;
    expand_ = 0;
    const int word = rawToken();
    expand_ = 1;
    if (word != token::Identifier) {
        yyerror("syntax error");
        return;
    }
    // A macro whose expansion is being read stays until that expansion ends.
    const LexDefine* definition = defines_->find(text_);
    if (definition && !definition->expanding) defines_->remove(definition);
}

void YLex::openSection(bool ifdef)
{
    expand_ = 0;
    const int word = rawToken();
    expand_ = 1;
    if (word != token::Identifier) yyerror("syntax error");
    const bool defined = defines_->find(text_) != nullptr;
    const int state = skipping_ ? 2 : (ifdef != defined ? 1 : 0);
    if (sections_.size() >= maxOpenSections) yyerror("too many nested #ifdef");
    sections_.push_back(state);
    updateSkipping();
}

void YLex::elseSection()
{
    if (sections_.size() <= fileSectionBase()) {
        yyerror("misplaced #else");
        return;
    }
    int& state = sections_.back();
    if (state != 2) state = state == 0 ? 1 : 0;
    updateSkipping();
}

void YLex::endSection()
{
    if (sections_.size() <= fileSectionBase()) {
        yyerror("misplaced #endif");
        return;
    }
    sections_.pop_back();
    updateSkipping();
}

void YLex::updateSkipping()
{
    skipping_ = !sections_.empty() && sections_.back() != 0;
}

size_t YLex::fileSectionBase() const
{
    for (auto stream = streams_.rbegin(); stream != streams_.rend(); ++stream)
        if ((*stream)->isFile()) return static_cast<const LSFile&>(**stream).conditionalBase();
    return 0;
}

void YLex::skipBlanks()
{
    while (lexstr_ && (lexstr_->peek() == ' ' || lexstr_->peek() == '\t')) lexstr_->get();
}

void YLex::skipRestOfLine()
{
    while (lexstr_ && !lexstr_->atEnd() && lexstr_->peek() != '\n' && lexstr_->peek() != '\r') lexstr_->get();
}

LStream* YLex::streamWithMacroArguments(int& next)
{
    // Expansions read to their end stay open, so that their macros are not expanded again in what
    // follows; the search skips them and white space, and stops at the end of a file (its end has
    // consequences, such as forgetting the macros, that must wait for the next token).
    for (auto stream = streams_.rbegin(); stream != streams_.rend(); ++stream) {
        LStream& source = **stream;
        for (;;) {
            next = source.peek();
            if (next == '\n' || next == '\r') {
                source.get();
                if (next == '\n' || source.peek() != '\n') source.nextLine();
            } else if (next > 0 && static_cast<signed char>(next) <= 32) {
                source.get();
            } else {
                break;
            }
        }
        if (next >= 0) return &source;
        if (source.isFile()) return nullptr;
    }
    return nullptr;
}

bool YLex::expandMacro(const std::string& name)
{
    LexDefine* definition = defines_->find(name);
    if (!definition || definition->expanding) return false;
    if (expandedCharacters_ > maxExpandedCharacters) {
        if (!expansionLimitReported_) yyerror("macro expansion too large");
        expansionLimitReported_ = true;
        return false;
    }
    // Errors are reported where the name is, also when the search for arguments went on.
    const std::string file = lexstr_->name();
    const int line = lexstr_->line;
    const int column = lexstr_->column;
    int next = -1;
    LStream* arguments = streamWithMacroArguments(next);
    const bool withArguments = definition->parameterCount() > 0;
    if (withArguments != (next == '(')) {
        recordError("wrong number of arguments in macro " + name, file, line, column);
        return false;
    }
    if (withArguments) arguments->get();
    std::optional<std::string> expansion = definition->Generate(arguments);
    if (!expansion) {
        recordError("bad arguments for macro " + name, file, line, column);
        return false;
    }
    expandedCharacters_ += expansion->size() + 1;
    streams_.push_back(std::make_unique<LSMacro>(definition, std::move(*expansion), *lexstr_));
    makeCurrent();
    return true;
}
