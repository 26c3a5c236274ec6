/*
 * Tests the help generator at three depths. The first test builds the book from the real texts and
 * the programs' own tables and expects no gaps. SmallBookTest writes a few texts into a temporary
 * folder, pairs them with hand-made facts, and its tests look at the gaps and at the files the
 * book writes. The last test calls the markup and heading functions directly, without a book.
 */
#include "docs/help/generator/help_book.h"

#include <gtest/gtest.h>

#include <sstream>

#include "docs/help/generator/html_page.h"
#include "platform/testing/temp_dir.h"
#include "runtime/interpreter.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::help {
namespace {

using platform::testing::readFile;
using platform::testing::TempDir;

// Ends each line with a line break and gives the empty text for an empty list, so a comparison
// with "" both checks that there are no gaps and prints those there are.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The book of this checkout against the tables of the programs as they are built: every built-in,
// every function of every module and every menu command has its entry, with the right arguments.
TEST(HelpBook, TheTextsDescribeEverythingTheProgramsHave)
{
    // The application and the interpreter are started before the tables are gathered, in the same
    // order as in make_help.
    toolkit::testing::qtApplication();
    InitInterpreter(nullptr);
    BookFacts facts;
    facts.builtins = builtinFacts();
    // The module files come as one text separated by '|'; an empty text gives no round of the
    // loop.
    std::stringstream modules(MOVALT_HELP_MODULES);
    for (std::string file; std::getline(modules, file, '|');) {
        facts.modules.push_back(moduleFacts(file));
        // make_help only warns about a module without a name and leaves it out; here it fails the
        // test, with the file in the message.
        EXPECT_FALSE(facts.modules.back().name.empty()) << file;
    }
    facts.zelbrin = zelbrinCommands();
    facts.plinth = plinthCommands();
    // Lower bounds, because a table that came back short would leave fewer missing entries for the
    // gaps to show.
    EXPECT_GT(facts.builtins.size(), 240u);
    EXPECT_GT(facts.zelbrin.size(), 80u);
    EXPECT_GT(facts.plinth.size(), 40u);

    // The help file that a module names (the information tree opens it) is the module's page that
    // the build writes beside the modules.
    const std::filesystem::path extensions = std::filesystem::path(MOVALT_BINARY_DIR) / "bin" / "extension";
    // Has to run before the facts are moved into the book below. It reads pages that the build has
    // already written, so the help must be built before this test runs.
    for (const ModuleFacts& module : facts.modules) {
        if (module.helpFile.empty()) continue;
        const std::string page = readFile(extensions / module.helpFile);
        // The search includes the whole anchor as anchorHtml writes it, so a function that is
        // merely mentioned in the page's text does not count.
        for (const FunctionFacts& function : module.functions)
            EXPECT_NE(page.find("<a name=\"" + function.name + "\">"), std::string::npos) << module.helpFile << " " << function.name;
    }

    const HelpBook book(std::filesystem::path(MOVALT_SOURCE_DIR) / "docs" / "help", std::move(facts));
    EXPECT_EQ(joined(book.gaps()), "");
    CloseInterpreter();
}

// A small book of its own shows what the texts are checked for and what the pages hold.
class SmallBookTest : public ::testing::Test {
protected:
    // Texts and facts differ in places the tests ask about: the heading of Pow names one argument
    // where the fact has two, Gone has no fact, and Save, IFFT, vsk and two commands have no text.
    // Sqrt, FFT and 205 agree.
    void SetUp() override
    {
        dir_.write("texts/contents.txt", "title: Help\nWelcome.\n");
        // The page becomes statements.html, without its order number. The words in the anchor's
        // title, split at the semicolon, are index words that lead to the anchor "while".
        dir_.write("texts/pages/01-statements.html",
                   "title: Statements\nsection: The language\n"
                   "<p><a name=\"while\" title=\"WHILE; loop\"></a>WHILE repeats.</p>\n");
        dir_.write("texts/builtins/01-math.txt", "title: Mathematics\nNumbers.\n\n"
                                                 "= Sqrt(x)\nThe square root of `x`. Negative values give 0.\n"
                                                 "Returns: a Real.\n\n"
                                                 "= Pow(x)\nThe power.\n\n"
                                                 "= Gone(a)\nNo longer there.\n");
        dir_.write("texts/modules/filters.txt", "title: filters: signal filters\n= FFT(v)\nThe spectrum.\n");
        dir_.write("texts/commands/zelbrin.txt", "title: zelbrin\n= 205\nCompiles the script.\n");
        dir_.write("texts/commands/plinth.txt", "title: plinth\n");
        facts_.builtins = {{"Sqrt", 1, false, {}}, {"Pow", 2, false, {}}, {"Save", 0, false, {}}};
        // The first help file name would lead out of the extension folder, the second stays inside
        // it. IFFT brings a usage line and has no entry in the text.
        facts_.modules = {{"filters", "Filter Extension", "../escape.html", {{"FFT", 1, false, ""}, {"IFFT", 1, false, "IFFT(v)"}}},
                          {"vsk", "Skeletons", "vsk.html", {{"vskOpen", 1, false, "var id := vskOpen(name);"}}}};
        // Save is a built-in as well as a command, which gives the index two lines for one word.
        facts_.zelbrin = {{205, "Project", "Compile", "Compiler", "F9", ""}, {24333, "File", "Save", "Enregistrer", "F2", ""}};
        facts_.plinth = {{700, "Help", "About", "A Propos", "", ""}};
    }

    TempDir dir_;
    BookFacts facts_;
};

TEST_F(SmallBookTest, GapsNameWhatTheTextsLackOrGetWrong)
{
    const HelpBook book(dir_ / "texts", facts_);
    const std::string gaps = joined(book.gaps());
    // Each expected text is searched on its own, so neither the order of the gaps nor further ones
    // matter.
    for (const char* expected : {"Pow takes 2 arguments, the heading names 1", "Gone is not a function of Mathematics",
                                 "the built-in Save has no entry", "the function IFFT of filters has no entry",
                                 "the module vsk has no text", "the command 24333 \"Save\" of zelbrin has no entry",
                                 "the command 700 \"About\" of plinth has no entry"})
        EXPECT_NE(gaps.find(expected), std::string::npos) << expected << "\nin:\n" << gaps;
    // Sqrt(x) names one argument and the fact has one, so a correct entry must not be mentioned.
    EXPECT_EQ(gaps.find("Sqrt"), std::string::npos) << gaps;
}

TEST_F(SmallBookTest, PagesCarryTheEntriesAndTheIndexLeadsToThem)
{
    const HelpBook book(dir_ / "texts", facts_);
    // Put there before the book is written: write is expected to remove a page that the new book
    // does not have.
    dir_.write("bin/help/builtins-renamed.html", "a page of an earlier book");
    std::vector<std::string> problems;
    // An assertion that ends the test, since everything below reads the files written here. It
    // also shows that the help file name leading outside does not make write fail.
    ASSERT_TRUE(book.write(dir_ / "bin/help", dir_ / "bin/extension", problems)) << joined(problems);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "bin/help/builtins-renamed.html"));

    const std::string math = readFile(dir_ / "bin/help/builtins-math.html");
    EXPECT_NE(math.find("<h2><a name=\"Sqrt\"></a>Sqrt(x)</h2>"), std::string::npos) << math;
    EXPECT_NE(math.find("The square root of <code>x</code>."), std::string::npos);
    EXPECT_NE(math.find("<span class=\"label\">Returns:</span> a Real."), std::string::npos);
    // The number of arguments is the one in the facts for Sqrt.
    EXPECT_NE(math.find("Function: gives a value. 1 argument."), std::string::npos);
    EXPECT_EQ(math.find("Gone"), std::string::npos) << "an entry for nothing is not shown";
    // What has no text yet is still listed, from the tables.
    EXPECT_NE(readFile(dir_ / "bin/help/builtins-other.html").find("Save()"), std::string::npos);
    const std::string filters = readFile(dir_ / "bin/help/module-filters.html");
    // The text has no entry for IFFT, so this usage line can come only from the facts.
    EXPECT_NE(filters.find("Usage: <code>IFFT(v)</code>"), std::string::npos) << filters;
    const std::string commands = readFile(dir_ / "bin/help/zelbrin-commands.html");
    // The entry's heading is the number 205, which makes the anchor; the title shown is the
    // command's text from the facts.
    EXPECT_NE(commands.find("<h3><a name=\"cmd-205\"></a>Compile</h3>"), std::string::npos) << commands;
    EXPECT_NE(commands.find("Shortcut: F9."), std::string::npos);

    // The built-in comes before the command of the same word, so that word help finds it first.
    const std::string index = readFile(dir_ / "bin/help/keywords.tsv");
    // A line holds the word, the page with its anchor, and a short text, separated by tabs. For an
    // entry that text is its first sentence, with the back quotes gone.
    EXPECT_NE(index.find("Sqrt\tbuiltins-math.html#Sqrt\tThe square root of x.\n"), std::string::npos) << index;
    EXPECT_NE(index.find("WHILE\tstatements.html#while\tStatements\n"), std::string::npos);
    EXPECT_NE(index.find("loop\tstatements.html#while\tStatements\n"), std::string::npos);
    EXPECT_NE(index.find("Compiler\tzelbrin-commands.html#cmd-205"), std::string::npos) << "the French text is a word too";
    // npos is the largest value of its type, so a missing line for the built-in fails this
    // comparison too.
    EXPECT_LT(index.find("Save\tbuiltins-other.html#Save"), index.find("Save\tzelbrin-commands.html#cmd-24333"));
    const std::string contents = readFile(dir_ / "bin/help/contents.html");
    // The page's "section:" line becomes the heading under which the contents list it.
    EXPECT_NE(contents.find("<h2>The language</h2>\n<ul>\n<li><a href=\"statements.html\">Statements</a></li>"),
              std::string::npos) << contents;
    EXPECT_NE(contents.find("href=\"module-vsk.html\""), std::string::npos);
    const std::string statements = readFile(dir_ / "bin/help/statements.html");
    EXPECT_EQ(statements.find("section:"), std::string::npos) << "the header lines are not shown";

    // A module's own help file is its page; a name that leaves the folder is not written.
    const std::string vsk = readFile(dir_ / "bin/extension/vsk.html");
    EXPECT_NE(vsk.find("vskOpen"), std::string::npos);
    // The page lies in bin/extension, so its links must go up one folder and into help.
    EXPECT_NE(vsk.find("href=\"../help/contents.html\""), std::string::npos);
    // Seen from bin/extension, "../escape.html" would be this file.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "bin/escape.html"));
}

TEST(HelpText, MarkupBecomesParagraphsListsAndCode)
{
    // One input goes through each kind of block: the indented "more" joins the item "one", the
    // code line closes the list, and "Errors:" after the code starts a labelled paragraph without
    // a blank line.
    EXPECT_EQ(blockHtml({"A <b> & `c < d`.", "Still the same.", "", "- one", "  more", "- two", "    PRINT 1;", "Errors: none"}),
              "<p>A &lt;b&gt; &amp; <code>c &lt; d</code>. Still the same.</p>\n"
              "<ul>\n<li>one more</li>\n<li>two</li>\n</ul>\n<pre>PRINT 1;\n</pre>\n"
              "<p><span class=\"label\">Errors:</span> none</p>\n");
    EXPECT_EQ(inlineHtml("open `code"), "open <code>code</code>");
    const Signature call = parseSignature("EXEC(program, arguments [, show])");
    EXPECT_EQ(call.name, "EXEC");
    // The brackets around an optional argument are dropped, so "show" comes out like the required
    // ones.
    EXPECT_EQ(call.arguments, (std::vector<std::string>{"program", "arguments", "show"}));
    EXPECT_TRUE(parseSignature("ARGC()").arguments.empty());
    // The empty first line is passed over, the back quotes go, and the sentence keeps its full
    // stop.
    EXPECT_EQ(firstSentence({"", "Gives `n` Nil elements. More 1.5 text.", "x"}), "Gives n Nil elements.");
    // Only a leading number with its hyphen is removed; a name without one stays as it is.
    EXPECT_EQ(withoutOrderNumber("03-math"), "math");
    EXPECT_EQ(withoutOrderNumber("filters"), "filters");
}

}  // namespace
}  // namespace movalt::help
