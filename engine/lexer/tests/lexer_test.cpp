#include <gtest/gtest.h>

#include "engine/lexer/keywords.h"
#include "engine/lexer/tests/lexing.h"
#include "engine/lexer/token_codes.h"
#include "engine/run_time_errors.h"
#include "engine/testing/test_host.h"

using movalt::engine::testing::TestHost;
using movalt::lexer::testing::Lexed;
using movalt::platform::testing::TempDir;
namespace token = movalt::lexer::token;

namespace {

class Lexer : public ::testing::Test {
protected:
    Lexed lex(const std::string& source) { return Lexed(dir.write("source.kzs", source).string()); }

    TempDir dir;
    TestHost host;
};

}  // namespace

TEST_F(Lexer, KeywordsAreReservedInAnyCase)
{
    EXPECT_EQ(lex("While WHILE while whil").codes(),
              (std::vector<int>{token::While, token::While, token::While, token::Identifier}));
    EXPECT_EQ(lex("include use define func proc").codes(),
              (std::vector<int>{token::Include, token::Use, token::Define, token::Function, token::Procedure}));
    char text[16] = "";
    _GetKeyWord(34, text);
    EXPECT_STREQ(text, "USE");
    _GetKeyWord(35, text);
    EXPECT_STREQ(text, "USE") << "nothing copied outside the table";
}

TEST_F(Lexer, OperatorsAndSingleCharacters)
{
    EXPECT_EQ(lex("x:=y").codes(), (std::vector<int>{token::Identifier, token::Assign, token::Identifier}));
    EXPECT_EQ(lex("- > -> -= ++ + <> <= >= < > : /").codes(),
              (std::vector<int>{'-', '>', token::Implies, token::MinusAssign, token::Increment, '+',
                                token::NotEqual, token::LessEqual, token::GreaterEqual, '<', '>', ':', '/'}));
    EXPECT_EQ(lex("!&()*,.;=[]^{}").codes(),
              (std::vector<int>{'!', '&', '(', ')', '*', ',', '.', ';', '=', '[', ']', '^', '{', '}'}));
    for (const std::string& invalid : std::vector<std::string>{"$", "%", "?", "\\", "`", "|", "~", std::string(1, '\0')})
        EXPECT_EQ(lex("a" + invalid + "b").codes(),
                  (std::vector<int>{token::Identifier, token::Invalid, token::Identifier}))
            << "character " << int(static_cast<unsigned char>(invalid[0]));
    EXPECT_EQ(lex("a\x01\x7f\xff b").codes(), (std::vector<int>{token::Identifier, token::Invalid, token::Identifier}))
        << "control characters and bytes from 128 on are white space, DEL is not";
}

TEST_F(Lexer, Numbers)
{
    struct Case {
        const char* text;
        int code;
        double value;
    };
    const Case cases[] = {
        {"0x1F", token::Number, 31},           {"0XfF", token::Number, 255},
        {"1.5e3", token::RealNumber, 1500},    {"1e3", token::RealNumber, 1000},
        {"1E+5", token::RealNumber, 1e5},      {"2.5e-1", token::RealNumber, 0.25},
        {"1.", token::RealNumber, 1},          {"12x5", token::RealNumber, 12},
        {"2147483647", token::Number, 2147483647}, {"0xFFFFFFFF", token::Number, -1},
        {"007", token::Number, 7},             {"1.2.3", token::Invalid, 0},
        {"1e3.5", token::Invalid, 0},          {"1e3e4", token::Invalid, 0},
        {"2147483648", token::Invalid, 0},     {"0x100000000", token::Invalid, 0},
        {"0x", token::Invalid, 0},             {"0x1.5", token::Invalid, 0},
    };
    for (const Case& c : cases) {
        const Lexed lexed = lex(c.text);
        ASSERT_EQ(lexed.tokens.size(), 1u) << c.text;
        EXPECT_EQ(lexed.tokens[0].code, c.code) << c.text;
        if (c.code == token::Number) {
            EXPECT_EQ(lexed.tokens[0].value.number, c.value) << c.text;
        } else if (c.code == token::RealNumber) {
            EXPECT_DOUBLE_EQ(lexed.tokens[0].value.real, c.value) << c.text;
        }
    }
    EXPECT_EQ(lex(std::string(65, '1')).codes(), std::vector<int>{token::Invalid});
    // A number never depends on the token before it.
    const Lexed afterMinusString = lex("\"-x\" 5");
    EXPECT_EQ(afterMinusString.tokens[1].value.number, 5);
}

TEST_F(Lexer, NamesAndWhiteSpace)
{
    const Lexed names = lex("a_1 @obj.member\t_x\xC3\xA9y");
    EXPECT_EQ(names.codes(), (std::vector<int>{token::Identifier, token::Identifier, token::Identifier,
                                               token::Identifier}));
    EXPECT_EQ(names.tokens[1].text, "@obj.member");
    EXPECT_EQ(names.tokens[2].text, "_x") << "bytes from 128 on are white space";
    EXPECT_EQ(lex(std::string(64, 'n')).codes(), std::vector<int>{token::Identifier});
    EXPECT_EQ(lex(std::string(65, 'n') + " ok").codes(), (std::vector<int>{token::Invalid, token::Identifier}));
}

TEST_F(Lexer, Strings)
{
    const Lexed lexed = lex("\"it's\" 'say \"hi\"' \"a\\b\" \"two\nlines\" x");
    ASSERT_EQ(lexed.tokens.size(), 5u);
    EXPECT_EQ(lexed.tokens[0].text, "it's");
    EXPECT_EQ(lexed.tokens[1].text, "say \"hi\"");
    EXPECT_EQ(lexed.tokens[2].text, "a\\b") << "a backslash is an ordinary character";
    EXPECT_EQ(lexed.tokens[3].text, "two\nlines");
    EXPECT_EQ(lexed.tokens[4].line, 2) << "the lines of a string count";
    EXPECT_TRUE(lexed.errors().empty());

    EXPECT_EQ(lex("\"" + std::string(1023, 's') + "\"").tokens[0].text.size(), 1023u);
    const Lexed tooLong = lex("\"" + std::string(1024, 's') + "\" x");
    EXPECT_EQ(tooLong.errors(), std::vector<std::string>{"1: string constant too long"});
    EXPECT_EQ(tooLong.codes(), (std::vector<int>{token::String, token::Identifier}));

    const Lexed unterminated = lex("x\ny := \"never\nclosed");
    EXPECT_EQ(unterminated.errors(), std::vector<std::string>{"2: unterminated string"});
    EXPECT_EQ(unterminated.codes().back(), token::Invalid);
}

TEST_F(Lexer, Comments)
{
    EXPECT_EQ(lex("a /* one ** two **/ b // rest\nc // last").codes(),
              (std::vector<int>{token::Identifier, token::Identifier, token::Identifier}));
    const Lexed lines = lex("/* 1\n2\n3 */ x");
    EXPECT_EQ(lines.tokens[0].line, 3);
    const Lexed unterminated = lex("x\n/* never\nclosed");
    EXPECT_EQ(unterminated.errors(), std::vector<std::string>{"2: unterminated comment"});
}

TEST_F(Lexer, LineEndsOfEveryKind)
{
    const Lexed lexed = lex("a\r\nb\rc\nd");
    ASSERT_EQ(lexed.tokens.size(), 4u);
    EXPECT_EQ(lexed.tokens[3].line, 4);
}

namespace {
struct Recorder : YLex {
    Recorder() : YLex(nullptr) {}
    using YLex::recordError;
    std::vector<std::string> messages() const
    {
        std::vector<TErrorReport> reports(300);
        int count = 0;
        ListErrors(reports.data(), count, 300);
        std::vector<std::string> result;
        for (int i = 0; i < count; ++i) result.push_back(reports[i].message);
        return result;
    }
};
}  // namespace

TEST_F(Lexer, OneErrorPerLineOfAFileAndAtMost257)
{
    Recorder lines;
    lines.recordError("a", "f.kzs", 1, 1);
    lines.recordError("b", "g.kzs", 1, 1);
    lines.recordError("c", "f.kzs", 1, 9);
    lines.recordError("d", "f.kzs", 2, 1);
    EXPECT_EQ(lines.messages(), (std::vector<std::string>{"a", "b", "d"}));

    Recorder many;
    for (int line = 1; line <= 300; ++line) many.recordError("error " + std::to_string(line), "f.kzs", line, 1);
    const auto messages = many.messages();
    ASSERT_EQ(messages.size(), 257u);
    EXPECT_EQ(messages[255], "error 256");
    EXPECT_EQ(messages[256], "too many errors");

    TErrorReport reports[2];
    int count = 0;
    many.ListErrors(reports, count, 2);
    EXPECT_EQ(count, 257) << "the count goes on beyond the capacity";
    EXPECT_STREQ(reports[1].message, "error 2");
    EXPECT_STREQ(reports[1].file, "f.kzs");
    EXPECT_EQ(reports[1].line, 2);

    Recorder longMessage;
    longMessage.recordError(std::string(100, 'm'), "", 3, 2);
    _SetCurrentFile("/scripts/current.kzs");
    count = 0;
    longMessage.ListErrors(reports, count, 2);
    EXPECT_EQ(std::string(reports[0].message), std::string(79, 'm'));
    EXPECT_STREQ(reports[0].file, "/scripts/current.kzs") << "an error without file names the current one";
    EXPECT_EQ(reports[0].column, 2);
    EXPECT_EQ(reports[0].flag, 0);
    _SetCurrentFile(nullptr);
}
