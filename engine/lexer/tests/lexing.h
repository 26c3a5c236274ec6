#pragma once

#include <string>
#include <vector>

#include "engine/lexer/token_value.h"
#include "engine/lexer/ylex.h"
#include "platform/testing/temp_dir.h"

namespace movalt::lexer::testing {

struct Token {
    int code;
    TokenValue value;
    std::string text;  // an identifier's or a string's text
    int line;
};

// A scanner over a source file, read to its end.
class Lexed : public YLex {
public:
    explicit Lexed(const std::string& path) : YLex(path.c_str())
    {
        for (;;) {
            const int code = yylex();
            if (code == -1) break;
            const auto* value = static_cast<const TokenValue*>(pyylval());
            Token token{code, *value, {}, position().line};
            if (code == 259 || code == 292) token.text = value->text;
            tokens.push_back(token);
        }
    }

    std::vector<int> codes() const
    {
        std::vector<int> result;
        for (const Token& token : tokens) result.push_back(token.code);
        return result;
    }
    std::vector<std::string> errors() const
    {
        std::vector<TErrorReport> reports(300);
        int count = 0;
        ListErrors(reports.data(), count, static_cast<int>(reports.size()));
        std::vector<std::string> result;
        for (int i = 0; i < count && i < 300; ++i)
            result.push_back(std::to_string(reports[i].line) + ": " + reports[i].message);
        return result;
    }

    std::vector<Token> tokens;
};

}  // namespace movalt::lexer::testing
