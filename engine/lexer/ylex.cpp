#include "engine/lexer/ylex.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <ostream>

#include "engine/lexer/keywords.h"
#include "engine/lexer/macro_definition.h"
#include "engine/lexer/source_stream.h"
#include "engine/lexer/syntax_error.h"
#include "engine/lexer/token_codes.h"
#include "engine/run_time_errors.h"
#include "platform/file_exists.h"
#include "engine/tokens/lexema.h"
#include "platform/text.h"

namespace token = movalt::lexer::token;

namespace {

constexpr size_t maxNameLength = 64;
constexpr size_t maxNumberLength = 64;
constexpr size_t maxStringLength = 1023;
constexpr int maxRecordedErrors = 256;
// No script is this long; a larger file (a device, a file of the system given by mistake) is not
// read into memory.
constexpr std::streamsize maxSourceSize = 256 * 1024 * 1024;

bool isLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(int c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::optional<std::string> readSource(const std::string& path)
{
    if (!movalt::platform::FileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        if (static_cast<std::streamsize>(text.size()) + in.gcount() > maxSourceSize) return std::nullopt;
        text.append(block, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

YLex::YLex(const char* path) : defines_(std::make_unique<MacroTable>())
{
    if (path) File(path, 1);
}

YLex::~YLex() = default;

void YLex::File(const char* path, int main)
{
    const std::string given = path ? path : "";
    const std::string resolved = given.empty() ? given : LSFile::resolve(given);
    std::optional<std::string> text = resolved.empty() ? std::nullopt : readSource(resolved);
    if (!text) {
        const std::string message =
            resolved.empty() ? std::string("End of block nor found") : "Cannot open file : [" + resolved + "]";
        _RunTimeError(message.c_str());
        // The file that named it is where the error is; a main file is its own place.
        if (lexstr_)
            recordError(message, lexstr_->name(), lexstr_->line, lexstr_->column);
        else
            recordError(message, resolved, 0, 0);
        return;
    }
    streams_.push_back(std::make_unique<LSFile>(resolved, std::move(*text), main != 0, sections_.size()));
    makeCurrent();
}

void YLex::makeCurrent()
{
    lexstr_ = streams_.empty() ? nullptr : streams_.back().get();
    if (lexstr_) _SetCurrentFile(lexstr_->name().c_str());
}

int YLex::NextStream()
{
    while (!streams_.empty()) {
        if (!streams_.back()->atEnd()) {
            makeCurrent();
            return 0;
        }
        finishStream();
    }
    lexstr_ = nullptr;
    return 1;
}

void YLex::finishStream()
{
    lexstr_ = streams_.back().get();
    if (lexstr_->isMain()) defines_->clear();
    if (lexstr_->isFile()) {
        // Sections count per file: an #include inside an open section is no unclosed section.
        const size_t base = static_cast<const LSFile*>(lexstr_)->conditionalBase();
        if (sections_.size() > base) {
            skipping_ = false;
            yyerror("unclosed ifdef directive");
            sections_.resize(base);
            updateSkipping();
        }
    }
    lastPosition_ = {lexstr_->canonicalFile(), lexstr_->line, lexstr_->column};
    lastFile_ = lexstr_->name();
    streams_.pop_back();
    lexstr_ = nullptr;
}

YLex::Position YLex::position() const noexcept
{
    if (!lexstr_) return lastPosition_;
    return {lexstr_->canonicalFile(), lexstr_->line, lexstr_->column};
}

int YLex::yylex()
{
    for (;;) {
        const int token = nextToken();
        if (token == again) continue;
        if (skipping_ && token != token::EndOfInput) continue;
        return token;
    }
}

int YLex::rawToken()
{
    int token;
    do token = nextToken();
    while (token == again);
    return token;
}

void YLex::skipWhiteSpace()
{
    for (;;) {
        if (!lexstr_ && NextStream()) return;
        const int c = lexstr_->get();
        if (c < 0) {
            if (NextStream()) return;
        } else if (c == '\n') {
            lexstr_->nextLine();
        } else if (c == '\r') {
            // A lone CR ends a line too; in CR LF the LF does.
            if (lexstr_->peek() != '\n') lexstr_->nextLine();
        } else if (c == 0 || static_cast<signed char>(c) > 32) {
            // Bytes 128 to 255 count as white space; a NUL is no text and so an invalid character.
            lexstr_->putBack();
            return;
        }
    }
}

int YLex::nextToken()
{
    skipWhiteSpace();
    if (!lexstr_) return token::EndOfInput;
    ch_ = lexstr_->get();
    if (isLetter(ch_) || ch_ == '_' || ch_ == '@') return scanName();
    if (isDigit(ch_)) return scanNumber();
    switch (ch_) {
    case '"':
    case '\'': return scanString();
    case '#': return scanDirective();
    case '/': return scanComment();
    case '+':
    case '-':
    case ':':
    case '<':
    case '>': return scanTwoCharacterOperator();
    case '!':
    case '&':
    case '(':
    case ')':
    case '*':
    case ',':
    case '.':
    case ';':
    case '=':
    case '[':
    case ']':
    case '^':
    case '{':
    case '}': value_.number = ch_; return ch_;
    default: return token::Invalid;
    }
}

int YLex::scanName()
{
    text_.assign(1, static_cast<char>(ch_));
    const bool atName = ch_ == '@';
    for (int c; (c = lexstr_->get()) >= 0;) {
        if (!(isLetter(c) || isDigit(c) || c == '_' || (atName && c == '.'))) {
            lexstr_->putBack();
            break;
        }
        text_ += static_cast<char>(c);
    }
    if (text_.size() > maxNameLength) return token::Invalid;
    if (const Keyword* keyword = Keywords::find(text_)) return keyword->setYyLval(&value_);
    if (expand_ == 1 && expandMacro(text_)) return again;
    value_.text = text_.c_str();
    return token::Identifier;
}

int YLex::scanNumber()
{
    text_.assign(1, static_cast<char>(ch_));
    int dots = 0;
    int exponents = 0;
    bool dotAfterExponent = false;
    bool hexadecimal = false;
    for (int c; (c = lexstr_->get()) >= 0;) {
        if (hexadecimal ? isHexDigit(c) : isDigit(c)) {
        } else if (c == '.') {
            ++dots;
            if (exponents) dotAfterExponent = true;
        } else if ((c == 'x' || c == 'X') && text_ == "0") {
            hexadecimal = true;
        } else if (!hexadecimal && (c == 'e' || c == 'E' || c == 'x' || c == 'X')) {
            ++exponents;
            if (dots == 1) dots = 0;
            text_ += static_cast<char>(c);
            const int sign = lexstr_->peek();
            if (sign == '+' || sign == '-') c = lexstr_->get();
            else continue;
        } else {
            lexstr_->putBack();
            break;
        }
        text_ += static_cast<char>(c);
    }
    if (text_.size() > maxNumberLength || dots > 1 || exponents > 1 || dotAfterExponent) return token::Invalid;

    const char* first = text_.data();
    const char* last = first + text_.size();
    if (hexadecimal) {
        uint64_t value = 0;
        const auto [end, error] = std::from_chars(first + 2, last, value, 16);
        if (error != std::errc() || end != last || value > 0xFFFFFFFFu) return token::Invalid;
        value_.number = static_cast<int32_t>(static_cast<uint32_t>(value));
        return token::Number;
    }
    // Like atof: the longest leading part that reads as a number ("12x5" reads 12).
    double value = 0.0;
    std::from_chars(first, last, value);
    if (dots || exponents) {
        value_.real = value;
        return token::RealNumber;
    }
    if (value < -2147483647.0 || value > 2147483647.0) return token::Invalid;
    value_.number = static_cast<int32_t>(value);
    return token::Number;
}

int YLex::scanString()
{
    const int quote = ch_;
    const int line = lexstr_->line;
    const int column = lexstr_->column;
    text_.clear();
    bool tooLong = false;
    for (;;) {
        const int c = lexstr_->get();
        if (c < 0) {
            recordError("unterminated string", lexstr_->name(), line, column);
            return token::Invalid;
        }
        if (c == quote) break;
        // A string may span lines; the lines still count.
        if (c == '\n' || (c == '\r' && lexstr_->peek() != '\n')) lexstr_->nextLine();
        if (text_.size() < maxStringLength)
            text_ += static_cast<char>(c);
        else
            tooLong = true;
    }
    if (tooLong) recordError("string constant too long", lexstr_->name(), line, column);
    value_.text = text_.c_str();
    return token::String;
}

int YLex::scanComment()
{
    const int line = lexstr_->line;
    const int column = lexstr_->column;
    const int next = lexstr_->get();
    if (next == '*') {
        for (;;) {
            const int c = lexstr_->get();
            if (c < 0) {
                recordError("unterminated comment", lexstr_->name(), line, column);
                return again;
            }
            if (c == '\n' || (c == '\r' && lexstr_->peek() != '\n')) lexstr_->nextLine();
            if (c == '*' && lexstr_->peek() == '/') {
                lexstr_->get();
                return again;
            }
        }
    }
    if (next == '/') {
        for (int c; (c = lexstr_->get()) >= 0;) {
            if (c == '\n' || (c == '\r' && lexstr_->peek() != '\n')) {
                lexstr_->nextLine();
                break;
            }
        }
        return again;
    }
    if (next >= 0) lexstr_->putBack();
    return '/';
}

int YLex::scanTwoCharacterOperator()
{
    const int first = ch_;
    const int second = lexstr_->get();
    int result = 0;
    switch (first) {
    case '<': result = second == '=' ? token::LessEqual : second == '>' ? token::NotEqual : 0; break;
    case '>': result = second == '=' ? token::GreaterEqual : 0; break;
    case ':': result = second == '=' ? token::Assign : 0; break;
    case '-': result = second == '>' ? token::Implies : second == '=' ? token::MinusAssign : 0; break;
    case '+': result = second == '+' ? token::Increment : 0; break;
    }
    if (result) return result;
    if (second >= 0) lexstr_->putBack();
    return first;
}

void YLex::yyerror(const char* message, const char* text, const char* text2)
{
    std::string full = message ? message : "";
    if (text) full += text;
    if (text2) full += text2;
    if (lexstr_) {
        recordError(full, lexstr_->name(), lexstr_->line, lexstr_->column);
    } else if (!lastFile_.empty()) {
        // At the end of the input the error is where the source ended.
        recordError(full, lastFile_, lastPosition_.line, lastPosition_.column);
    } else {
        int line = 0;
        int column = 0;
        _GetCurrentLinePos(&line, &column);
        recordError(full, "", line, column);
    }
}

void YLex::recordError(const std::string& message, const std::string& file, int line, int column)
{
    if (skipping_ || errors_.count() > maxRecordedErrors) return;
    for (LexObj* e = errors_.head(); e; e = e->next()) {
        const auto* error = static_cast<const SyntaxError*>(e);
        if (error->line() == line && error->file() == file) return;
    }
    if (errors_.count() == maxRecordedErrors)
        errors_.Add(new SyntaxError("too many errors", file, line, column));
    else
        errors_.Add(new SyntaxError(message, file, line, column));
}

void YLex::Errors(std::ostream& os) const
{
    for (LexObj* e = errors_.head(); e; e = e->next()) {
        const auto* error = static_cast<const SyntaxError*>(e);
        os << error->file() << '\t' << error->line() << ": " << error->message() << '\n';
    }
}

void YLex::ListErrors(TErrorReport* reports, int& count, int max) const
{
    for (LexObj* e = errors_.head(); e; e = e->next(), ++count) {
        if (count >= max || !reports) continue;
        const auto* error = static_cast<const SyntaxError*>(e);
        TErrorReport& report = reports[count];
        report.line = error->line();
        report.column = error->column();
        if (error->file().empty())
            _GetCurrentFile(report.file);
        else
            movalt::platform::copyBounded(report.file, sizeof report.file, error->file());
        movalt::platform::copyBounded(report.message, sizeof report.message, error->message());
        report.flag = 0;
    }
}
