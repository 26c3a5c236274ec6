#include "toolkit/help_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include "platform/testing/temp_dir.h"
#include "toolkit/testing/qt_application.h"

namespace movalt::toolkit {
namespace {

using platform::testing::TempDir;

TEST(HelpIndex, KeepsOnlyEntriesThatLeadToPagesOfTheBook)
{
    TempDir dir;
    const auto file = dir.write("keywords.tsv",
                                "Sqrt\tmath.html#Sqrt\tsquare root\r\n"
                                "noTarget\n"
                                "\tmath.html\tno word\n"
                                "Absolute\t/etc/passwd.html\tx\n"
                                "Scheme\thttp://example.org/a.html\tx\n"
                                "Up\t../outside.html\tx\n"
                                "Back\tsub\\page.html\tx\n"
                                "Text\tnotes.txt\tx\n"
                                "Nested\tmodules/sivrel.html#FFT\tfast Fourier transform\n"
                                "\xff\xfe\x01\tmath.html\tbytes that are no text\n");
    const HelpIndex index = HelpIndex::read(file);
    std::vector<QString> words;
    for (const HelpEntry& entry : index.entries()) words.push_back(entry.word);
    EXPECT_EQ(words, (std::vector<QString>{"Sqrt", "Nested", QString::fromUtf8("\xff\xfe\x01")}));
    ASSERT_NE(index.find(QStringLiteral(" sqrt ")), nullptr);
    EXPECT_EQ(index.find(QStringLiteral("SQRT"))->target, "math.html#Sqrt");
    EXPECT_EQ(index.find(QStringLiteral("Sqr")), nullptr);

    EXPECT_TRUE(HelpIndex::read(dir / "missing.tsv").entries().empty());
    const auto huge = dir.write("huge.tsv", std::string(5 * 1024 * 1024, 'a'));
    EXPECT_TRUE(HelpIndex::read(huge).entries().empty()) << "an implausible index is not read";
}

TEST(HelpIndex, SearchPutsWordsThatBeginWithTheTextFirstThenLooksInTheSummaries)
{
    TempDir dir;
    const HelpIndex index = HelpIndex::read(dir.write("keywords.tsv",
                                                      "PutData\tdata.html#b\tone point value\n"
                                                      "GetDataBuffer\tdata.html#a\tone point column\n"
                                                      "Data\tdata.html#c\tthe trial\n"
                                                      "Sqrt\tmath.html#d\tsquare root\n"));
    const auto words = [&](const QString& text) {
        std::vector<QString> found;
        for (const HelpEntry* entry : index.matching(text)) found.push_back(entry->word);
        return found;
    };
    EXPECT_EQ(words("data"), (std::vector<QString>{"Data", "GetDataBuffer", "PutData"}));
    EXPECT_EQ(words("root"), std::vector<QString>{"Sqrt"}) << "no word holds it: the summaries do";
    EXPECT_EQ(words(""), (std::vector<QString>{"Data", "GetDataBuffer", "PutData", "Sqrt"})) << "in the words' order";
    EXPECT_TRUE(words("nothing").empty());
}

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::qtApplication();
        dir_.write("help/contents.html", "<html><head><title>Contents</title></head><body>"
                                         "<a href=\"math.html#Sqrt\">Sqrt</a></body></html>");
        std::string math = "<html><head><title>Mathematics</title></head><body>";
        for (int i = 0; i < 200; ++i) math += "<p>filler</p>";
        math += "<h2><a name=\"Sqrt\"></a>Sqrt(x)</h2><p>The square root.</p></body></html>";
        dir_.write("help/math.html", math);
        dir_.write("help/keywords.tsv", "Sqrt\tmath.html#Sqrt\tsquare root\nSin\tmath.html\tsine\n"
                                        "Sin\tcommands.html#sin\tzelbrin: Tools menu\n");
    }
    std::filesystem::path contents() const { return dir_ / "help/contents.html"; }
    static QString page(const HelpWindow& window) { return window.browser()->source().fileName(); }

    TempDir dir_;
};

TEST_F(HelpWindowTest, AWordWithAnEntryOpensItsPageAtItsAnchor)
{
    HelpWindow window(contents(), true);
    ASSERT_TRUE(window.isAvailable());
    ASSERT_TRUE(window.showContents());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(page(window), "contents.html");
    EXPECT_EQ(window.windowTitle(), "Contents - Movalt Help");

    EXPECT_TRUE(window.showWord(QStringLiteral("sqrt")));
    EXPECT_EQ(page(window), "math.html");
    EXPECT_EQ(window.browser()->source().fragment(), "Sqrt");
    EXPECT_GT(window.browser()->verticalScrollBar()->value(), 0) << "the page is scrolled to the entry";
    EXPECT_EQ(window.searchField()->text(), "Sqrt");

    // Back returns to the contents, as a browser does.
    QAction* back = window.findChild<QAction*>(QStringLiteral("help-back"));
    ASSERT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(page(window), "contents.html");
}

TEST_F(HelpWindowTest, AWordWithoutAnEntrySearchesTheIndexAndEnterOpensWhatWasFound)
{
    HelpWindow window(contents(), false);
    EXPECT_FALSE(window.showWord(QStringLiteral("Sq")));
    EXPECT_EQ(window.searchField()->text(), "Sq");
    ASSERT_EQ(window.indexList()->count(), 1);
    EXPECT_EQ(window.indexList()->item(0)->text(), "Sqrt");
    EXPECT_EQ(page(window), "contents.html") << "the book opens at its contents meanwhile";
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Contents - Aide de Movalt"));

    QTest::keyClick(window.searchField(), Qt::Key_Return);
    EXPECT_EQ(page(window), "math.html");

    // Typing narrows the index; an emptied field lists every word.
    window.searchField()->clear();
    QTest::keyClicks(window.searchField(), "si");
    ASSERT_EQ(window.indexList()->count(), 2);
    EXPECT_EQ(window.indexList()->item(0)->text(), "Sin (sine)") << "a word of two entries tells them apart";
    EXPECT_EQ(window.indexList()->item(1)->text(), "Sin (zelbrin: Tools menu)");
    window.searchField()->clear();
    EXPECT_EQ(window.indexList()->count(), 3);
}

TEST_F(HelpWindowTest, OnlyPagesOfTheBookAreShown)
{
    dir_.write("outside.html", "<html><body>not part of the book</body></html>");
    HelpWindow window(contents(), true);
    EXPECT_FALSE(window.showPage(QStringLiteral("../outside.html")));
    EXPECT_FALSE(window.showPage(QStringLiteral("missing.html")));
    EXPECT_FALSE(window.showPage(QString::fromStdString((dir_ / "outside.html").string())));
    EXPECT_TRUE(window.browser()->source().isEmpty());

    HelpWindow none(dir_ / "nowhere/contents.html", true);
    EXPECT_FALSE(none.isAvailable());
    EXPECT_FALSE(none.showContents());
    EXPECT_TRUE(none.index().entries().empty());
}

}  // namespace
}  // namespace movalt::toolkit
