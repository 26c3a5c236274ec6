#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/test_host.h"
#include "engine/values/cbool.h"
#include "engine/values/cdate.h"
#include "engine/values/cdouble.h"
#include "engine/values/clong.h"
#include "engine/values/cnil.h"
#include "engine/values/cstring.h"
#include "platform/testing/temp_dir.h"
#include "value_test_support.h"

using movalt::values::makeValue;
using movalt::values::ValueRef;
using movalt::values::testing::ValueTest;

namespace {

using Scalars = ValueTest;

std::string printed(const CType& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string printedInBuffer(const CType& value, int max = 100)
{
    std::vector<char> buffer(static_cast<size_t>(max) + 8, '#');
    value.printstr(buffer.data(), max);
    return buffer.data();
}

// What Write puts into a file.
std::string written(const CType& value, const char* format = nullptr)
{
    movalt::platform::testing::TempDir dir;
    const auto path = dir / "value.bin";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (format)
        value.Writeb(file, format);
    else
        value.Write(file);
    std::fclose(file);
    return movalt::platform::testing::readFile(path);
}

ValueRef<CString> counted(std::string_view bytes)
{
    return makeValue<CString>(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

TEST_F(Scalars, OrderingComparesBoolsNumbersRealsAndStringsAsNumbers)
{
    struct Case {
        ValueRef<CType> a;
        ValueRef<CType> b;
        bool less;
        bool greater;
    };
    const Case cases[] = {
        {makeValue<CLong>(12), makeValue<CString>("12.5"), true, false},
        {makeValue<CString>("10"), makeValue<CString>("9"), false, true},
        {makeValue<CBool>(1), makeValue<CDouble>(0.5), false, true},
        {makeValue<CLong>(3), makeValue<CDouble>(3.0), false, false},
        {makeValue<CNil>(), makeValue<CLong>(1), false, false},
        {makeValue<CLong>(1), makeValue<CDate>(1, 1, 2000), false, false},
        {makeValue<CDate>(1, 1, 2000), makeValue<CDate>(2, 1, 2000), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(*c.a < *c.b, c.less) << printed(*c.a) << " < " << printed(*c.b);
        EXPECT_EQ(*c.a > *c.b, c.greater) << printed(*c.a) << " > " << printed(*c.b);
    }
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(Scalars, AssignmentCopiesLikeTypesAndRefusesOthers)
{
    auto number = makeValue<CLong>(1);
    *number = *makeValue<CLong>(7);
    EXPECT_EQ(number->value(), 7);
    EXPECT_TRUE(takeMessages().empty());

    *number = *makeValue<CDouble>(2.5);
    EXPECT_EQ(number->value(), 7);
    *makeValue<CBool>(1) = *number;
    *makeValue<CDate>(1, 1, 2000) = *makeValue<CString>("abc");
    EXPECT_EQ(takeMessages(), std::vector<std::string>(3, "Types or sizes of objects are not the same"));

    auto date = makeValue<CDate>(1, 1, 2000);
    *date = *makeValue<CDate>(29, 2, 2024);
    EXPECT_EQ(date->i(), makeValue<CDate>(29, 2, 2024)->i());

    auto text = makeValue<CString>("abcde");
    *text = *makeValue<CString>("xyz");
    EXPECT_EQ(text->text(), "xyz");
    EXPECT_EQ(text->length(), 4);
    *text = *counted("PQR");
    EXPECT_EQ(text->text(), "PQR") << "same size: the bytes over the text, which stays a text";
    EXPECT_TRUE(text->isText());
    auto bytes = counted("1234");
    *bytes = *makeValue<CString>("ab");
    EXPECT_TRUE(bytes->isText()) << "another size: the source's buffer and kind";
    EXPECT_EQ(bytes->text(), "ab");
    *text = *text;
    EXPECT_EQ(text->text(), "PQR");
}

TEST_F(Scalars, CopiesCarryNameAndFlagExceptReals)
{
    auto number = makeValue<CLong>(5);
    number->SetVarName("n");
    number->SetFlag(3);
    auto copy = number->copy();
    EXPECT_EQ(copy->TypeCode(), CType::NumberCode);
    EXPECT_STREQ(copy->GetVarName(), "n");
    EXPECT_EQ(copy->GetFlag(), 3);
    EXPECT_NE(copy.get(), number.get());

    auto real = makeValue<CDouble>(1.5);
    real->SetVarName("r");
    real->SetFlag(1);
    auto realCopy = real->copy();
    EXPECT_EQ(realCopy->AsDouble(), 1.5);
    EXPECT_EQ(realCopy->GetVarName(), nullptr);
    EXPECT_EQ(realCopy->GetFlag(), 0);

    auto date = makeValue<CDate>(3, 4, 1998);
    char original[40], copied[40];
    date->GetTime(original);
    static_cast<CDate&>(*date->copy()).GetTime(copied);
    EXPECT_STREQ(original, copied);
    EXPECT_EQ(std::strlen(original), 24u);

    auto text = counted(std::string_view("a\0b", 3));
    auto textCopy = text->copy();
    EXPECT_EQ(textCopy->compare(*text), 0);
    EXPECT_EQ(static_cast<CString&>(*textCopy).bytes(), std::string_view("a\0b", 3));
}

TEST_F(Scalars, TextFormsOfEachScalar)
{
    struct Case {
        ValueRef<CType> value;
        std::string stream;
        std::string buffer;
    };
    const Case cases[] = {
        {makeValue<CNil>(), "NIL", "NIL"},
        {makeValue<CBool>(1), "TRUE", "TRUE"},
        {makeValue<CBool>(0), "FALSE", "FALSE"},
        {makeValue<CBool>(2), "TRUE", "TRUE"},
        {makeValue<CLong>(-42), "-42", "-42"},
        {makeValue<CLong>(0), "0", "0"},
        {makeValue<CLong>(INT32_MIN), "-2147483648", "-2147483648"},
        {makeValue<CLong>(INT32_MAX), "2147483647", "2147483647"},
        {makeValue<CDouble>(1.0 / 3), "0.333333", "0.33333"},
        {makeValue<CDouble>(123456.0), "123456", "1.2346e+05"},
        {makeValue<CString>("abc"), "abc", "abc"},
        {makeValue<CDate>(1, 3, 2000), "01/03/00", "1 3 2000"},
        {makeValue<CDate>(25, 12, 1905), "25/12/05", "25 12 1905"},
        {makeValue<CDate>(0, 0, 0), "  /  /  ", "0 0 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printed(*c.value), c.stream) << c.value->TypeName();
        EXPECT_EQ(printedInBuffer(*c.value), c.buffer) << c.value->TypeName();
        EXPECT_STREQ(c.value->s(), c.stream.c_str());
    }

    _SetFormat(8);
    EXPECT_EQ(printedInBuffer(*makeValue<CDouble>(1.0 / 3)), "0.33333333");
    EXPECT_EQ(printedInBuffer(*makeValue<CString>("abcdef"), 4), "abc");
    EXPECT_EQ(printedInBuffer(*makeValue<CLong>(-123456), 4), "-12");
    char small[4];
    EXPECT_STREQ(makeValue<CLong>(-123456)->s(small, sizeof small), "-12");

    CDate::MonthIsFirst = 1;
    EXPECT_EQ(printed(*makeValue<CDate>(1, 3, 2000)), "03/01/00");
    EXPECT_EQ(printedInBuffer(*makeValue<CDate>(1, 3, 2000)), "3 1 2000");
    CDate::MonthIsFirst = 0;
}

TEST_F(Scalars, ReadingFromText)
{
    auto flag = makeValue<CBool>();
    for (const char* word : {"true", "TRUE", "True"}) {
        flag->setValue(0);
        flag->read(word);
        EXPECT_EQ(flag->value(), 1) << word;
    }
    flag->read("  False ");
    EXPECT_EQ(flag->value(), 0);
    EXPECT_TRUE(takeMessages().empty());
    flag->read("yes");
    EXPECT_EQ(flag->value(), 2);
    EXPECT_EQ(printed(*flag), "TRUE");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Bad initializer for boolean"});

    auto number = makeValue<CLong>(4);
    number->read("123");
    EXPECT_EQ(number->value(), 123);
    number->read("99999999999");
    EXPECT_EQ(number->value(), 123) << "a number outside 32 bits is not taken";
    auto real = makeValue<CDouble>();
    real->read(" 2.5e3");
    EXPECT_EQ(real->value(), 2500.0);

    struct DateCase {
        const char* text;
        int32_t day, month, year;
    };
    const DateCase dates[] = {
        {"12/05/98", 12, 5, 1998}, {"5/6/07", 5, 6, 1907}, {"1 2 1999", 1, 2, 1999}, {"31-12-2024", 31, 12, 2024},
    };
    for (const auto& c : dates) {
        auto date = makeValue<CDate>(9, 9, 9);
        date->read(c.text);
        EXPECT_EQ(date->day(), c.day) << c.text;
        EXPECT_EQ(date->month(), c.month) << c.text;
        EXPECT_EQ(date->year(), c.year) << c.text;
    }
    auto date = makeValue<CDate>(9, 9, 9);
    date->read("7/x");
    EXPECT_EQ(date->day(), 9) << "an incomplete date leaves the value";
    CDate::MonthIsFirst = 1;
    date->read("3/1/2000");
    EXPECT_EQ(date->day(), 1);
    EXPECT_EQ(date->month(), 3);
    CDate::MonthIsFirst = 0;

    auto text = makeValue<CString>("abc");
    text->read("wxyz");
    EXPECT_EQ(text->text(), "wxy") << "as many characters as the string holds; the terminator stays";
    EXPECT_EQ(text->length(), 4);
}

TEST_F(Scalars, CountedStringsAreNeverReadPastTheirLength)
{
    // Built from a block without terminator: every reader stops at the length.
    const char block[] = {'1', '2', '7', '7'};
    auto number = makeValue<CString>(block, 2);
    EXPECT_EQ(number->size(), 2);
    EXPECT_EQ(number->AsDouble(), 12.0);
    EXPECT_EQ(printed(*number), "12");
    EXPECT_FALSE(number->empty());

    auto withNul = counted(std::string_view("a\0bc", 4));
    EXPECT_EQ(withNul->text(), "a");
    EXPECT_EQ(printedInBuffer(*withNul), "a");
    EXPECT_EQ(written(*withNul), std::string("a\0bc", 4)) << "the binary form keeps every byte";
    EXPECT_EQ(withNul->CharPos('b'), -1);
    withNul->negate();
    EXPECT_EQ(withNul->bytes(), std::string_view("cb\0a", 4));

    auto filled = makeValue<CString>(8);
    std::strcpy(static_cast<char*>(filled->data()), "hi");
    EXPECT_EQ(filled->text(), "hi");
    EXPECT_EQ(written(*filled), "hi");
    EXPECT_TRUE(makeValue<CString>(0)->empty());
}

TEST_F(Scalars, StringOperations)
{
    auto text = makeValue<CString>("hello");
    EXPECT_EQ(text->CharPos('l'), 2);
    EXPECT_EQ(text->CharPos('z'), -1);
    EXPECT_TRUE(*text == "hello");
    EXPECT_FALSE(*text == "Hello");
    EXPECT_FALSE(*text == "hell");

    (*text)[0] = 'j';
    EXPECT_EQ((*text)[5], '\0') << "the terminator position is an index";
    EXPECT_TRUE(takeMessages().empty());
    char& spare = (*text)[6];
    spare = 'X';
    (*text)[-1] = 'Y';
    EXPECT_EQ(text->text(), "jello");
    EXPECT_EQ(takeMessages(), std::vector<std::string>(2, "Error in string index"));

    *text = "a much longer text than before";
    EXPECT_EQ(text->text(), "a much longer text than before");
    *text = nullptr;
    EXPECT_EQ(text->length(), 1);
    EXPECT_TRUE(text->empty());

    text->setText("ab");
    text->appendText(text->text());
    text->appendText("!");
    EXPECT_EQ(text->text(), "abab!");
    text->negate();
    EXPECT_EQ(text->text(), "!baba");

    const std::string_view parts[] = {"<", text->text(), "", ">"};
    text->setJoinedText(parts);
    EXPECT_EQ(text->text(), "<!baba>") << "parts taken from the string itself";
    EXPECT_EQ(text->length(), 8);
    const std::string_view withNul[] = {"a", std::string_view("b\0c", 3)};
    auto joined = makeValue<CString>(std::span(withNul));
    EXPECT_EQ(joined->size(), 4) << "the characters of each part, a NUL among them";
    EXPECT_EQ(joined->text(), "ab");

    auto own = makeValue<CString>("own");
    EXPECT_EQ(own->s(), static_cast<const char*>(own->data())) << "a text string hands out its own buffer";
    EXPECT_STREQ(counted("xy")->s(), "xy");
    char small[3];
    EXPECT_STREQ(own->s(small, sizeof small), "ow");
}

TEST_F(Scalars, TheTextOfAJoinedOrLengthenedStringFollowsEveryLaterWrite)
{
    // A joined or lengthened text string knows its text; every write of its bytes afterwards must
    // show in the text, whichever way it comes.
    const auto joined = [] {
        const std::string_view parts[] = {"abc", "def"};
        return makeValue<CString>(std::span(parts));
    };
    struct Case {
        const char* write;
        std::function<void(CString&)> change;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"index", [](CString& s) { s[2] = '\0'; }, "ab"},
        {"bytes", [](CString& s) { static_cast<char*>(s.data())[1] = '\0'; }, "a"},
        {"stream", [](CString& s) { std::istringstream in(std::string("xy\0zzz", 6)); s.get(in); }, "xy"},
        {"left", [](CString& s) { s[0] = ' '; s.left('\0'); }, "bcdef"},
        {"negation", [](CString& s) { s.negate(); }, "fedcba"},
        {"text", [](CString& s) { s = "q"; }, "q"},
        {"own part", [](CString& s) { s.setText(s.text().substr(3)); }, "def"},
        {"own text", [](CString& s) { s.appendText(s.text()); }, "abcdefabcdef"},
        {"NUL set", [](CString& s) { s.setText(std::string_view("x\0y", 3)); }, "x"},
        {"same size", [](CString& s) { s = *counted(std::string("uv\0wxy", 6)); }, "uv"},
        {"other size", [](CString& s) { s = *makeValue<CString>("long enough"); }, "long enough"},
        {"appended", [](CString& s) { s.appendText(std::string_view("g\0h", 3)); }, "abcdefg"},
    };
    for (const Case& c : cases) {
        auto text = joined();
        EXPECT_EQ(text->text(), "abcdef");
        c.change(*text);
        EXPECT_EQ(text->text(), c.text) << c.write;
        text->appendText("+");
        EXPECT_EQ(text->text(), c.text + "+") << c.write << ", then lengthened";
    }

    // A counted string's NULs end the text that an append makes of it.
    auto blocks = counted(std::string("a\0b", 3));
    blocks->appendText("c");
    EXPECT_EQ(blocks->text(), "a");
    auto copy = makeValue<CString>(*joined());
    copy->appendText("g");
    EXPECT_EQ(copy->text(), "abcdefg");
}

TEST_F(Scalars, AJoinedTextReplacesWhateverTheStringHeld)
{
    // A sum fills the String it filled before: the joined text must owe nothing to what that held,
    // whether it was longer, shorter, of the same size or a counted string with NULs.
    const std::string longPart = "a part longer than a few characters";
    struct Case {
        const char* held;
        ValueRef<CString> before;
        std::vector<std::string_view> parts;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"longer", makeValue<CString>("a held text much longer than the sum"), {"(", "x", ")"}, "(x)"},
        {"shorter", makeValue<CString>("ab"), {"<", longPart, "|", "12", ">"}, "<" + longPart + "|12>"},
        {"the same size", makeValue<CString>("wxyz"), {"ab", "", "cd"}, "abcd"},
        {"a counted string", counted(std::string_view("\0\0\0\0\0", 5)), {"ab", "c"}, "abc"},
        {"a counted string of the size", counted(std::string_view("\0\0\0\0", 4)), {"ab", "c"}, "abc"},
        {"nothing to join", makeValue<CString>("text"), {"", ""}, ""},
    };
    for (const Case& c : cases) {
        c.before->setJoinedText(c.parts);
        EXPECT_EQ(c.before->text(), c.text) << c.held;
        EXPECT_TRUE(c.before->isText()) << c.held;
        EXPECT_EQ(c.before->size(), static_cast<int32_t>(c.text.size())) << c.held;
        EXPECT_EQ(std::string(c.before->s()), c.text) << c.held << ": the terminator follows the text";
        c.before->appendText("+");
        EXPECT_EQ(c.before->text(), c.text + "+") << c.held << ", then lengthened";
    }
    // A sum vouches that its parts hold no NUL: the text is all of them, without a search.
    auto vouched = makeValue<CString>("held");
    const std::string_view texts[] = {"ab", longPart, "", "c"};
    vouched->setJoinedText(texts, true);
    EXPECT_EQ(vouched->text(), "ab" + longPart + "c");
    vouched->appendText("+");
    EXPECT_EQ(vouched->text(), "ab" + longPart + "c+");
}

TEST_F(Scalars, StringsRefuseToGrowPastWhatTheirLengthHolds)
{
    // The texts are views of one byte that claim billions: refused before a byte of them is read or
    // a byte of memory is asked for, so the test needs none.
    const char byte = 'x';
    const auto claiming = [&](size_t size) { return std::string_view(&byte, size); };
    const size_t longest = 2147483647;  // the buffer, a text string's terminator included

    auto text = makeValue<CString>("ab");
    EXPECT_THROW(text->appendText(claiming(longest - 2)), std::bad_alloc) << "one byte more than a length holds";
    EXPECT_THROW(text->appendText(claiming(size_t{1} << 32)), std::bad_alloc) << "a length that would wrap to 0";
    EXPECT_THROW(text->setText(claiming(longest)), std::bad_alloc);
    EXPECT_THROW(makeValue<CString>(claiming(size_t{1} << 31)), std::bad_alloc);
    const std::string_view tooLong[] = {text->text(), claiming(longest - 3), claiming(1)};
    EXPECT_THROW(text->setJoinedText(tooLong), std::bad_alloc) << "parts one byte longer than a length holds";
    const std::string_view wrapping[] = {claiming(longest - 3), claiming(~size_t{0})};
    EXPECT_THROW(text->setJoinedText(wrapping), std::bad_alloc) << "parts whose sum would wrap";
    EXPECT_EQ(text->text(), "ab") << "a refused change leaves the string as it was";
    EXPECT_EQ(text->size(), 2);

    auto blocks = makeValue<CString>("abcd", 4);
    EXPECT_THROW(blocks->appendText(claiming(longest - 4)), std::bad_alloc);
    EXPECT_EQ(blocks->bytes(), "abcd");
}

TEST_F(Scalars, Justification)
{
    struct Case {
        ValueRef<CString> value;
        bool left;
        std::string bytes;
    };
    const Case cases[] = {
        {counted("  ab"), true, "ab**"},
        {counted("ab  "), false, "**ab"},
        {counted("    "), true, "****"},
        {counted("ab"), false, "ab"},
        {makeValue<CString>("  ab"), true, std::string("ab\0**", 5)},
        {makeValue<CString>("ab  "), false, std::string("ab  \0", 5)},
    };
    for (const auto& c : cases) {
        const std::string before(c.value->bytes());
        if (c.left)
            c.value->left('*');
        else
            c.value->right('*');
        EXPECT_EQ(std::string(static_cast<const char*>(c.value->data()), static_cast<size_t>(c.value->length())),
                  c.bytes)
            << (c.left ? "left of '" : "right of '") << before << "'";
    }
    auto text = makeValue<CString>("  ab");
    text->left(' ');
    EXPECT_EQ(text->text(), "ab  ") << "a text string stays within its characters";
}

TEST_F(Scalars, EmptinessAndNegation)
{
    EXPECT_TRUE(makeValue<CNil>()->empty());
    EXPECT_TRUE(makeValue<CBool>(0)->empty());
    EXPECT_FALSE(makeValue<CBool>(2)->empty());
    EXPECT_TRUE(makeValue<CLong>(0)->empty());
    EXPECT_TRUE(makeValue<CDouble>(0.0)->empty());
    EXPECT_TRUE(makeValue<CString>("")->empty());
    EXPECT_TRUE(makeValue<CDate>(0, 0, 0)->empty());
    EXPECT_FALSE(makeValue<CDate>(0, 0, 1)->empty());

    auto flag = makeValue<CBool>(2);
    flag->negate();
    EXPECT_EQ(flag->value(), 0);
    flag->negate();
    EXPECT_EQ(flag->value(), 1);
    auto number = makeValue<CLong>(INT32_MIN);
    number->negate();
    EXPECT_EQ(number->value(), INT32_MIN);
    auto real = makeValue<CDouble>(2.5);
    real->negate();
    EXPECT_EQ(real->value(), -2.5);
}

TEST_F(Scalars, BinaryForms)
{
    EXPECT_EQ(written(*makeValue<CNil>()), "");
    EXPECT_EQ(written(*makeValue<CBool>(2)), std::string("\x01", 1));
    EXPECT_EQ(written(*makeValue<CBool>(0)), std::string("\x00", 1));
    EXPECT_EQ(written(*makeValue<CLong>(-2)), "\xFE\xFF\xFF\xFF");
    EXPECT_EQ(written(*makeValue<CDouble>(1.0)), std::string("\0\0\0\0\0\0\xF0\x3F", 8));
    EXPECT_EQ(written(*makeValue<CString>("abc")), "abc");
    EXPECT_EQ(written(*makeValue<CDate>(1, 3, 2000)), std::string("\1\0\0\0\3\0\0\0\xD0\x07\0\0", 12));

    EXPECT_EQ(written(*makeValue<CBool>(1), "INT16"), std::string("\1\0", 2));
    EXPECT_EQ(written(*makeValue<CLong>(300), "CHAR"), "300");
    EXPECT_EQ(written(*makeValue<CDouble>(1.5), "FLOAT32"), std::string("\0\0\xC0\x3F", 4));
    EXPECT_EQ(written(*makeValue<CString>("abc"), "INT32"), "abc");
    EXPECT_EQ(written(*makeValue<CDate>(1, 3, 2000), "UINT8"), "\1\3\xD0");
    EXPECT_EQ(written(*makeValue<CDate>(1, 3, 2000), "WORD"), std::string("\1\0\0\0\3\0\0\0\xD0\x07\0\0", 12));
    EXPECT_EQ(takeMessages().size(), 1u) << "an unknown format is reported once for the three fields";
}

TEST_F(Scalars, ClipboardNeedsAHost)
{
    EXPECT_FALSE(makeValue<CString>("abc")->ToClipBoard());
    EXPECT_FALSE(makeValue<CLong>(1)->ToClipBoard());
    movalt::engine::testing::TestHost host;
    EXPECT_FALSE(makeValue<CString>("")->ToClipBoard());
    EXPECT_TRUE(makeValue<CString>("abc")->ToClipBoard());
    EXPECT_EQ(host.ui.clipboard, "abc");
}
