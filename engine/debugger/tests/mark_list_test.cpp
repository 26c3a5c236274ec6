/*
 * Pins down TMarkList, which serves both for items of name, file and line and for bare strings
 * such as spied variables. The first two tests follow positions as items are added, looked up,
 * deleted and copied out as text; the third covers the string side, and the last the engine's
 * global lists, whose getters give null once the list is deleted. Within a test the expectations
 * build on the adds and deletes before them, so an item inserted midway shifts the later indexes.
 */
#include "engine/debugger/mark_list.h"

#include <gtest/gtest.h>

TEST(MarkList, ItemsByFileAndLine)
{
    TMarkList list;
    list.AddItem("f", "/a/x.kzs", 10);
    list.AddItem("g", "/a/y.kzs", 3);
    list.AddItem("f", "/a/x.kzs", 10);
    list.AddItem("negative", "/a/x.kzs", -1);
    list.AddItem("none", nullptr, 4);
    EXPECT_EQ(list.GetCount(), 3) << "a negative line and a null file are refused, duplicates kept";
    EXPECT_EQ(list.GetItemNum("/A/X.KZS", 10), 0) << "files compare without regard to case";
    EXPECT_EQ(list.GetItemNum("/a/x.kzs", -1), -1);
    // Editor lines count from 0: a mark on the first line of a file must hold.
    list.AddItem("first", "/a/z.kzs", 0);
    // The three items kept above hold positions 0 to 2, so this one lands at 3.
    EXPECT_EQ(list.GetItemNum("/a/z.kzs", 0), 3);
    list.DeleteItem("/a/z.kzs", 0);
    EXPECT_EQ(list.GetItemNum(nullptr, 10), -1);
    EXPECT_TRUE(list.IsItem("/a/y.kzs", 3));
    EXPECT_EQ(list.IsInList("G"), 1);
    EXPECT_EQ(list.IsInList("h"), -1);

    int lines[4];
    list.AddItem("h", "/a/x.kzs", 2);
    // The list is now f 10, g 3, f 10, h 2, so this file gives 10, 10, 2.
    EXPECT_EQ(list.GetLines("/a/x.kzs", lines, 4), 3);
    EXPECT_EQ(lines[2], 2) << "in list order";
    // The room given caps the result, though three items match.
    EXPECT_EQ(list.GetLines("/a/x.kzs", lines, 1), 1);

    list.DeleteItem("/a/x.kzs", 10);
    char text[64];
    ASSERT_TRUE(list.GetItem(text, sizeof text, 0));
    EXPECT_STREQ(text, "g,/a/y.kzs,3") << "the others keep their order";
    EXPECT_FALSE(list.GetItem(text, sizeof text, 5));
    EXPECT_FALSE(list.GetItem(nullptr, 10, 0));
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(MarkList, ItemPartsAreCutToTheirBuffersAndFilesMayHoldCommas)
{
    TMarkList list;
    list.AddItem("main", "/data/walk,run/trial.kzs", 12);
    list.AddString("no parts");
    list.AddItem(std::string(40, 'n').c_str(), ("/" + std::string(40, 'f')).c_str(), 7);
    char name[16];
    char file[16];
    // One size bounds both texts: 16 bytes hold 15 characters and the NUL, and "/data/walk,run/"
    // is exactly 15.
    EXPECT_EQ(list.GetItemInfo(name, file, sizeof name, 0), 12);
    EXPECT_STREQ(name, "main");
    EXPECT_STREQ(file, "/data/walk,run/") << "cut to the buffer";
    char wide[64];
    list.GetItemInfo(name, wide, sizeof wide, 0);
    EXPECT_STREQ(wide, "/data/walk,run/trial.kzs");
    // Item 1 is the bare string, which has no line to return; 3 is past the end.
    EXPECT_EQ(list.GetItemInfo(name, file, sizeof name, 1), -1);
    EXPECT_EQ(list.GetItemInfo(name, file, sizeof name, 3), -1);
    EXPECT_EQ(list.GetItemInfo(name, file, sizeof name, 2), 7);
    EXPECT_EQ(std::string(name), std::string(15, 'n'));
}

TEST(MarkList, SpiedVariables)
{
    TMarkList spies;
    spies.AddString("Speed ");
    spies.AddVariable("speed");
    EXPECT_EQ(spies.GetCount(), 1) << "found with its final blank removed, in any case";
    EXPECT_EQ(spies.isVariable("SPEED"), 0);
    const std::string longName(70, 'v');
    spies.AddVariable(longName.c_str());
    // The two names first differ at character 64.
    EXPECT_EQ(spies.isVariable((std::string(63, 'v') + "x").c_str()), 1) << "63 characters compared";
    spies.DeleteVariable("absent");
    spies.DeleteVariable("speed");
    EXPECT_EQ(spies.GetCount(), 1);
    EXPECT_EQ(spies.isVariable(nullptr), -1);
}

TEST(MarkList, TheFourListsOfTheEngine)
{
    _InitBreakList();
    TMarkList* first = _GetBreakPoints();
    ASSERT_NE(first, nullptr);
    first->AddItem("", "/x.kzs", 1);
    // From here the list must be fetched again, since first pointed to the one replaced.
    _InitBreakList();
    EXPECT_EQ(_GetBreakPoints()->GetCount(), 0) << "a new list replaces the old one";
    _DeleteBreakList();
    EXPECT_EQ(_GetBreakPoints(), nullptr);
    _InitBookMarks();
    _InitSpyList();
    _InitFuncList();
    EXPECT_NE(_GetBookMarks(), nullptr);
    EXPECT_NE(_GetSpyList(), nullptr);
    EXPECT_NE(_GetFuncList(), nullptr);
    _DeleteBookMarks();
    _DeleteSpyList();
    _DeleteFuncList();
    EXPECT_EQ(_GetBookMarks(), nullptr);
}
