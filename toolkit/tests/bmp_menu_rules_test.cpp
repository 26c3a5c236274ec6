#include "toolkit/bmp_menu_rules.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

using namespace movalt::toolkit;

TEST(BmpMenuRules, TooltipsFromEntryTexts)
{
    struct Case {
        const char* text;
        int size;
        bool withShortcut;
        const char* hint;
    };
    const Case cases[] = {
        {"&Open...\tCtrl+O", 128, true, "Open (Ctrl+O)"},
        {"&Open...\tCtrl+O", 12, true, "Open"},  // no room for the shortcut
        {"&Open...\tCtrl+O", 16, true, "Open (Ctrl+O)"},
        {"&Open...\tCtrl+O", 128, false, "Open"},
        {"&Help\bF1", 128, true, "Help (F1)"},  // backspace splits when there is no tab
        {"Save &all files\tCtrl+Shift+S", 20, true, "Save all files"},  // cut text: no shortcut
        {"&Fish && &Chips", 128, true, "Fish && &Chips"},  // only the first '&' goes
        {"Tile", 128, true, "Tile"},
        {"&Open...\tCtrl+O", 4, true, "Op"},  // cut to the buffer before anything else
    };
    for (const Case& c : cases) {
        char buffer[128] = "garbage";
        const int length = menuHintText(c.text, buffer, c.size, c.withShortcut);
        EXPECT_STREQ(buffer, c.hint) << c.text << " in " << c.size;
        EXPECT_EQ(length, static_cast<int>(std::string(c.hint).size())) << c.text;
    }
    char none[1] = {'x'};
    EXPECT_EQ(menuHintText("&Open", none, 0, true), 0) << "no room at all writes nothing";
    EXPECT_EQ(none[0], 'x');
}

TEST(BmpMenuRules, TextSplitsAtTheFirstTabElseTheFirstBackspace)
{
    EXPECT_EQ(splitMenuText("Cut\tCtrl+X\bY").shortcut, "Ctrl+X\bY");
    EXPECT_EQ(splitMenuText("Cut\bCtrl+X").label, "Cut");
    EXPECT_FALSE(splitMenuText("Cut").split);
    EXPECT_TRUE(splitMenuText("Cut\t").split);
}

TEST(BmpMenuRules, TheMnemonicNearestTheBottomWins)
{
    const std::string open = "&Open", options = "&Options", other = "&Other", close = "&Close", tail = "Print&";
    const std::vector<const std::string*> entries = {&open, &options, nullptr, &close, &tail};
    EXPECT_EQ(findMnemonicPosition(entries, "o"), 1) << "the entry that cannot take part is skipped";
    EXPECT_EQ(findMnemonicPosition(entries, "O"), 1) << "keys are compared without case";
    EXPECT_EQ(findMnemonicPosition(entries, "x"), -1);
    EXPECT_EQ(findMnemonicPosition(entries, ""), -1);
    const std::vector<const std::string*> withOther = {&open, &other};
    EXPECT_EQ(findMnemonicPosition(withOther, "o"), 1);
    EXPECT_EQ(mnemonicResult(3), 0x00020003);
}

TEST(BmpMenuRules, EntrySizes)
{
    const MenuEntrySize entry = measurePopupEntry(100, 10, 18);
    EXPECT_EQ(entry.height, 22) << "never lower than the picture and its margin";
    EXPECT_EQ(entry.width, 22 + 100 + 2 + 2 * 10);
    EXPECT_EQ(measurePopupEntry(95, 10, 30).width, 30 + 95 + 2 + 2 * 9) << "integer average width";
    EXPECT_EQ(measurePopupEntry(0, 0, 18).width, 24);
    EXPECT_EQ(separatorEntrySize.width, 10);
    EXPECT_EQ(separatorEntrySize.height, 6);
    EXPECT_EQ(emptyEntrySize.width, 100);
    EXPECT_EQ(emptyEntrySize.height, 22);
}

TEST(BmpMenuRules, CheckmarkIsSevenColumnsOfThree)
{
    const auto pixels = checkmarkPixels(10, 20);
    std::set<std::pair<int, int>> set;
    for (const MenuPixel& p : pixels)
        set.insert({p.x, p.y});
    ASSERT_EQ(set.size(), 21u);
    const int top[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(set.count({10 + i, 20 + top[i] - 1})) << "column " << i;
        EXPECT_TRUE(set.count({10 + i, 20 + top[i]})) << "column " << i;
        EXPECT_TRUE(set.count({10 + i, 20 + top[i] + 2})) << "column " << i;
        EXPECT_FALSE(set.count({10 + i, 20 + top[i] + 3})) << "column " << i;
    }
}
