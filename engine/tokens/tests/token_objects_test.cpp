#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "engine/run_time_errors.h"
#include "engine/tokens/lex_list.h"
#include "engine/tokens/lexema.h"
#include "engine/tokens/string_list.h"
#include "platform/testing/scripted_ui.h"

using movalt::platform::testing::ScriptedUi;

namespace {

// A token that counts its destructions, so that tests see what a list deletes.
class CountedToken : public Lexema {
public:
    CountedToken(const char* text, int* deaths) : Lexema(text, 0), deaths_(deaths) {}
    ~CountedToken() override { ++*deaths_; }

private:
    int* deaths_;
};

std::vector<std::string> keysOf(const LexList& list)
{
    std::vector<std::string> keys;
    for (LexObj* object = list.head(); object; object = object->next()) keys.emplace_back(object->key());
    return keys;
}

}  // namespace

TEST(TokenObjects, DictionaryFindsKeysWithoutRegardToCase)
{
    LexList dictionary;
    dictionary.Add(new Keyword("BEGIN", 260));
    dictionary.Add(new Keyword("WHILE", 261));
    dictionary.Add(new Keyword("\xC3\xA9T\xC3\xA9", 262));
    for (const char* word : {"while", "While", "WHILE"}) {
        const auto* found = static_cast<const Lexema*>(dictionary(word));
        ASSERT_NE(found, nullptr) << word;
        EXPECT_EQ(found->code(), 261);
    }
    EXPECT_EQ(dictionary("WHIL"), nullptr);
    EXPECT_EQ(dictionary("WHILEX"), nullptr);
    EXPECT_EQ(dictionary(nullptr), nullptr);
    EXPECT_NE(dictionary("\xC3\xA9t\xC3\xA9"), nullptr) << "bytes above 0x7F compare as they are";
    EXPECT_EQ(dictionary("\xC3\x89T\xC3\x89"), nullptr);

    char text[] = "begin";
    EXPECT_EQ(dictionary.FindString(text), 0);
    EXPECT_STREQ(text, "BEGIN") << "the caller's text comes back in upper case";
    char missing[] = "end";
    EXPECT_EQ(dictionary.FindString(missing), -1);
    EXPECT_EQ(dictionary.GetList(), (std::vector<std::string>{"BEGIN", "WHILE", "\xC3\xA9T\xC3\xA9"}));

    const Keyword exact("BEGIN", 1);
    EXPECT_TRUE(dictionary.head()->isEqual(exact));
    EXPECT_FALSE(dictionary.head()->isEqual(Keyword("begin", 1))) << "isEqual keeps case";
    EXPECT_FALSE(LexObj().isEqual(LexObj()));
}

TEST(TokenObjects, ListsOwnTheirObjects)
{
    int deaths = 0;
    {
        LexList list;
        auto* a = new CountedToken("a", &deaths);
        auto* b = new CountedToken("b", &deaths);
        auto* c = new CountedToken("c", &deaths);
        list.Add(a);
        list.Add(b);
        list.Add(c);
        list.Add(b);
        EXPECT_EQ(list.count(), 3) << "an object belongs to one list once";

        list.Remove(b);
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(keysOf(list), (std::vector<std::string>{"a", "c"}));
        list.Remove(a);
        EXPECT_EQ(list.head(), c);
        EXPECT_EQ(c->previous(), nullptr);
        list.Remove(c);
        EXPECT_EQ(list.head(), nullptr);
        EXPECT_EQ(list.tail(), nullptr);
        EXPECT_EQ(list.count(), 0);

        Keyword stranger("x", 0);
        list.Remove(&stranger);
        list.Add(new CountedToken("d", &deaths));
        list.Add(new CountedToken("e", &deaths));
        EXPECT_EQ(deaths, 3);
    }
    EXPECT_EQ(deaths, 5);
}

TEST(TokenObjects, PrintedFormsStayInTheirBuffers)
{
    LexList list;
    for (const char* key : {"aaaa", "bbbb", "cccc"}) list.Add(new Keyword(key, 0));
    char buffer[100];
    list.PrintString(buffer, 100);
    EXPECT_STREQ(buffer, "aaaa\nbbbb\ncccc\n");
    char small[16];
    std::memset(small, '#', sizeof small);
    list.PrintString(small, 10);
    EXPECT_STREQ(small, "aaaa\n");
    EXPECT_EQ(small[10], '#');
    std::ostringstream out;
    list.print(out);
    EXPECT_EQ(out.str(), "aaaa\nbbbb\ncccc\n");

    const Keyword word("identifier", 0);
    std::memset(small, '#', sizeof small);
    word.PrintString(small, 5);
    EXPECT_STREQ(small, "iden");
    const LexObj plain;
    plain.PrintString(small, 5);
    EXPECT_STREQ(small, "");
    EXPECT_STREQ(word.GetName(), "");
}

TEST(TokenObjects, StacksPushAndPop)
{
    LexStack stack;
    stack.Pop();
    EXPECT_EQ(stack.Last(), nullptr);
    auto* first = new Keyword("first", 1);
    stack.Push(first);
    stack.Push(new Keyword("second", 2));
    EXPECT_STREQ(stack.Last()->key(), "second");
    stack.Pop();
    EXPECT_EQ(stack.Last(), first);

    Keyword owned("kept", 3);
    {
        LexStack references(true);
        references.Push(&owned);
        EXPECT_EQ(references.Last(), &owned);
        references.Pop();
        EXPECT_EQ(references.count(), 0);
        references.Push(&owned);
    }
    EXPECT_STREQ(owned.key(), "kept") << "a stack of references never deletes the objects";
}

TEST(TokenObjects, SemanticValueGoesToTheParser)
{
    const Keyword keyword("IF", 270);
    int32_t cell = 99;
    EXPECT_EQ(keyword.setYyLval(&cell), 270);
    EXPECT_EQ(cell, 0);
    const Lexema bare("x", 5);
    EXPECT_EQ(bare.setYyLval(&cell), 5);

    ScriptedUi ui;
    EXPECT_EQ(keyword.setYyLval(nullptr), 270);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.substr(0, 23), "Movalt general error!!!");
}

TEST(TokenObjects, StringListsKeepEachTextOnce)
{
    TStringList list;
    list.AddString("test");
    list.AddString("Test");
    list.AddString(nullptr);
    list.AddString("hello");
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(list.Exists("TEST"));
    EXPECT_FALSE(list.Exists(nullptr));
    EXPECT_STREQ(list.GetString(-1), "");
    EXPECT_STREQ(list.GetString(2), "");
    EXPECT_STREQ(list.GetString(1), "hello");
    EXPECT_EQ(list.GetStringLength(1), 5);
    EXPECT_EQ(list.GetStringLength(7), 0);

    char buffer[8] = "unset";
    list.GetString(buffer, 4, 1);
    EXPECT_STREQ(buffer, "hel");
    list.GetString(buffer, 4, 9);
    EXPECT_STREQ(buffer, "hel");
    list.GetString(buffer, 0, 0);
    EXPECT_STREQ(buffer, "hel");
    list.Clear();
    EXPECT_EQ(list.count(), 0);
}
