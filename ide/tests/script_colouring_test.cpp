/*
 * Checks how script text is divided into coloured spans. A small set of known words stands behind
 * the lookups, and a helper turns the spans into one letter per byte, so an expectation lines up
 * with its text. The comment state returned for one stretch is handed to the next, which is how a
 * block comment continues across lines.
 */
#include "ide/script_colouring.h"

#include <gtest/gtest.h>

#include <string>

namespace movalt::ide {
namespace {

ScriptWords testWords()
{
    // The lookups compare whole words and respect case. "include" must be known as a keyword for
    // "#include" to be coloured, while "#foo" stays default.
    ScriptWords words;
    words.isBuiltin = [](std::string_view w) { return w == "GetNbFrames"; };
    words.isKeyword = [](std::string_view w) { return w == "while" || w == "include"; };
    words.isScriptFunction = [](std::string_view w) { return w == "myFunc"; };
    return words;
}

// The style of every byte, one letter per style, for readable expectations.
std::string styleString(std::string_view text, bool startsInComment = false, bool* endsInComment = nullptr)
{
    std::vector<ColourSpan> spans;
    const bool ends = colourScriptText(text, startsInComment, testWords(), spans);
    if (endsInComment)
        *endsInComment = ends;
    // The position of a letter is the numeric value of its style, so the string must follow the
    // order of the ScriptStyle enumerators.
    const char letters[] = "dbkcpnsfr";
    std::string result;
    for (const ColourSpan& span : spans)
        result.append(span.length, letters[static_cast<int>(span.style)]);
    return result;
}

TEST(ScriptColouring, TokensTakeTheirStyles)
{
    // Strings and line comments stop before the line break, which is default: an unclosed "abc
    // gives four s and then d. Hexadecimal is not read as a number, so in 0x1F just the digit 1
    // after the x is coloured.
    struct Case {
        const char* text;
        const char* styles;
    } cases[] = {
        {"while", "kkkkk"},
        {"GetNbFrames(1)", "bbbbbbbbbbbdnd"},
        {"myFunc x", "ffffffdd"},
        {"1.5e3;", "nnnnnd"},
        {"0x1F", "ddnd"},
        {"3. 1e", "nndnd"},
        {"#include #foo", "rrrrrrrrddddd"},
        {"\"abc\" 'x'", "sssssdsss"},
        {"\"abc\nwhile", "ssssdkkkkk"},
        {"a // c\nwhile", "ddccccdkkkkk"},
        {"/* a */1", "cccccccn"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(styleString(c.text), c.styles) << c.text;
}

TEST(ScriptColouring, BlockCommentCarriesAcrossStretches)
{
    bool endsInComment = false;
    EXPECT_EQ(styleString("x /* open\n", false, &endsInComment), "ddcccccccc");
    EXPECT_TRUE(endsInComment);
    // "while" is a keyword, yet it is coloured as comment because the stretch starts inside one.
    EXPECT_EQ(styleString("while\n", true, &endsInComment), "cccccc");
    EXPECT_TRUE(endsInComment);
    EXPECT_EQ(styleString("end */ while", true, &endsInComment), "ccccccdkkkkk");
    EXPECT_FALSE(endsInComment);
}

TEST(ScriptColouring, NoLookupsLeaveWordsDefault)
{
    std::vector<ColourSpan> spans;
    // Lookups that are not set must be treated as finding nothing, since calling an empty function
    // would throw.
    colourScriptText("while", false, ScriptWords{}, spans);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].style, ScriptStyle::Default);
}

}  // namespace
}  // namespace movalt::ide
