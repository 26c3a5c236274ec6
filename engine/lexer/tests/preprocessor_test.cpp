#include <gtest/gtest.h>

#include "engine/lexer/tests/lexing.h"
#include "engine/lexer/token_codes.h"
#include "engine/sources/include_list.h"
#include "engine/sources/source_folders.h"
#include "engine/testing/test_host.h"

using movalt::engine::testing::TestHost;
using movalt::lexer::testing::Lexed;
using movalt::platform::testing::TempDir;
namespace token = movalt::lexer::token;

namespace {

class Preprocessor : public ::testing::Test {
protected:
    Preprocessor() { _InitIncludeList(); }
    ~Preprocessor() override
    {
        _CloseIncludeList();
        _SetIncludePath(nullptr);
        _SetPrgmPath(nullptr);
    }
    Lexed lex(const std::string& source) { return Lexed(dir.write("main.kzs", source).string()); }
    // The identifiers and numbers of the tokens, joined by blanks.
    static std::string words(const Lexed& lexed)
    {
        std::string result;
        for (const auto& t : lexed.tokens) {
            if (!result.empty()) result += ' ';
            if (t.code == token::Identifier) result += t.text;
            else if (t.code == token::Number) result += std::to_string(t.value.number);
            else if (t.code < 256) result += static_cast<char>(t.code);
            else result += "#" + std::to_string(t.code);
        }
        return result;
    }

    TempDir dir;
    TestHost host;
};

}  // namespace

TEST_F(Preprocessor, MacrosWithAndWithoutParameters)
{
    EXPECT_EQ(words(lex("#define MAX(a,b) a>b\nMAX(x, y+1)")), "x > y + 1");
    EXPECT_EQ(words(lex("  #define TEN 10\nTEN * ten")), "10 * 10") << "indented, and names in any case";
    EXPECT_EQ(words(lex("#define F(s, t) s##t(s, \"a,b\")\nF(fo,o)")), "foo ( fo , #292 )");
    EXPECT_EQ(words(lex("#define G(x) (x)\nG((1, 2))")), "( ( 1 , 2 ) )") << "nested parentheses";
    EXPECT_EQ(words(lex("#define LONG 1 + \\\n 2\nLONG")), "1 + 2");
    const Lexed continued = lex("#define LONG 1 + \\\n 2\nLONG");
    EXPECT_EQ(continued.tokens[0].line, 3);
    EXPECT_EQ(words(lex("#define EMPTY\nEMPTY x")), "x");
    EXPECT_EQ(words(lex("#define A 1\n#undef A\nA")), "A");
}

TEST_F(Preprocessor, MacroErrors)
{
    const Lexed lexed = lex(
        "#define A 1\n"
        "#define A 2\n"
        "#define 5 x\n"
        "A (\n"
        "#define P(x) x\n"
        "P\n"
        "P(1, 2)\n"
        "#define Q(x\n"
        "#undef 7\n");
    EXPECT_EQ(lexed.errors(), (std::vector<std::string>{"2: redefinition of symbol A", "3: error in definition",
                                                          "4: wrong number of arguments in macro A",
                                                          "6: wrong number of arguments in macro P",
                                                          "7: bad arguments for macro P",
                                                          "8: error in definition", "9: syntax error"}));
}

TEST_F(Preprocessor, SelfReferenceAndRunawayExpansionEnd)
{
    EXPECT_EQ(words(lex("#define X Y+X\nX;")), "Y + X ;");
    EXPECT_EQ(words(lex("#define A B\n#define B A\nA B")), "A B") << "a name is not expanded inside its own expansion";
    EXPECT_EQ(words(lex("#define F(x) F(x)\nF(1)")), "F ( 1 )");

    std::string source;
    for (int level = 0; level < 12; ++level)
        source += "#define M" + std::to_string(level) + " " +
                  [&] {
                      std::string body;
                      for (int copy = 0; copy < 10; ++copy) body += "M" + std::to_string(level + 1) + " ";
                      return body;
                  }() +
                  "\n";
    // Counted, not kept: the expansion stops after millions of tokens.
    struct Counter : YLex {
        using YLex::YLex;
        int tokens = 0;
    } runaway(dir.write("main.kzs", source + "M0").c_str());
    while (runaway.yylex() != -1) ++runaway.tokens;
    TErrorReport report;
    int count = 0;
    runaway.ListErrors(&report, count, 1);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(report.message, "macro expansion too large");
    EXPECT_EQ(report.line, 13);
}

TEST_F(Preprocessor, ConditionalSections)
{
    EXPECT_EQ(words(lex("#ifdef A\na\n#else\nb\n#endif\nc")), "b c");
    EXPECT_EQ(words(lex("#define A\n#ifdef A\nyes\n#else\nno\n#endif")), "yes");
    EXPECT_EQ(words(lex("#ifndef A\na\n#endif")), "a");
    EXPECT_EQ(words(lex("#ifdef A\n#ifdef B\nx\n#else\ny\n#endif\n#else\nz\n#endif")), "z")
        << "sections inside a skipped one stay skipped through their own #else";
    EXPECT_EQ(words(lex("#ifdef A\n#define B\n#endif\n#ifdef B\nb\n#endif")), "");
    EXPECT_EQ(words(lex("x # y\n#foo")), "x # y foo");

    const Lexed misplaced = lex("#else\n#endif\n#ifdef A\n");
    EXPECT_EQ(misplaced.errors(),
              (std::vector<std::string>{"1: misplaced #else", "2: misplaced #endif", "4: unclosed ifdef directive"}));

    std::string deep;
    for (int i = 0; i < 33; ++i) deep += "#ifndef N" + std::to_string(i) + "\n";
    deep += "inside\n";
    for (int i = 0; i < 33; ++i) deep += "#endif\n";
    const Lexed tooDeep = lex(deep + "after");
    EXPECT_EQ(tooDeep.errors(), std::vector<std::string>{"33: too many nested #ifdef"});
    EXPECT_EQ(words(tooDeep), "inside after") << "the sections still pair up";
}

TEST_F(Preprocessor, Includes)
{
    dir.write("lib.kzh", "lib_a lib_b\n");
    dir.write("open.kzh", "#ifdef X\nopen\n");
    _SetIncludePath(dir.path().c_str());
    EXPECT_EQ(words(lex("#include \"lib.kzh\"\n#include 'LIB.kzh'\nmain")), "lib_a lib_b main")
        << "a file is included once";
    _InitIncludeList();
    EXPECT_EQ(words(lex("#ifdef NO\n#include \"lib.kzh\"\n#endif\nmain")), "main");
    _InitIncludeList();
    const Lexed inSection = lex("#ifndef NO\n#include \"lib.kzh\"\n#endif\nmain");
    EXPECT_EQ(words(inSection), "lib_a lib_b main");
    EXPECT_TRUE(inSection.errors().empty()) << "sections count per file";

    _InitIncludeList();
    const Lexed unclosed = lex("#include \"open.kzh\"\nmain");
    EXPECT_EQ(unclosed.errors(), std::vector<std::string>{"3: unclosed ifdef directive"});
    EXPECT_EQ(words(unclosed), "main");

    _InitIncludeList();
    const Lexed missing = lex("a\n#include \"missing.kzh\"\nb");
    EXPECT_EQ(missing.errors(), std::vector<std::string>{"2: Cannot open file : [missing.kzh]"});
    EXPECT_EQ(words(missing), "a b");
    ASSERT_EQ(host.ui.boxes.size(), 1u);
    EXPECT_EQ(host.ui.boxes[0].text.substr(0, 31), "Cannot open file : [missing.kzh");

    _InitIncludeList();
    const Lexed notString = lex("#include lib\nx");
    EXPECT_EQ(notString.errors(), std::vector<std::string>{"1: syntax error"});
}

TEST_F(Preprocessor, IncludeFolders)
{
    TempDir program;
    program.write("Include/std.kzh", "from_program\n");
    dir.write("inc/own.kzh", "from_include\n");
    _SetPrgmPath(program.path().c_str());
    EXPECT_EQ(words(lex("#include \"std.kzh\"")), "from_program");
    _InitIncludeList();
    _SetIncludePath((dir / "inc").c_str());
    EXPECT_EQ(words(lex("#include \"own.kzh\"")), "from_include");
    _InitIncludeList();
    dir.write("sub/x.kzh", "backslashes\n");
    _SetIncludePath(dir.path().c_str());
    EXPECT_EQ(words(lex("#include \"sub\\x.kzh\"")), "backslashes");
}
