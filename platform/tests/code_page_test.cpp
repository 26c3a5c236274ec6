#include "platform/code_page.h"
#include "platform/text.h"

#include <gtest/gtest.h>

namespace movalt::platform {
namespace {

TEST(CodePage, WindowsTextsReadAndWriteBackByteForByte)
{
    struct Case {
        std::string windows;
        std::string utf8;
    };
    const Case cases[] = {
        {"Propri\xe9t\xe9s", "Propri\xc3\xa9t\xc3\xa9s"},
        {"plain", "plain"},
        {"\x80 \x9c\x9f", "\xe2\x82\xac \xc5\x93\xc5\xb8"},
        // The bytes the code page leaves unassigned keep their number.
        {"\x81\x8d\x8f\x90\x9d", "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},
        {"\xff\xa0", "\xc3\xbf\xc2\xa0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windows1252ToUtf8(c.windows), c.utf8) << c.windows;
        EXPECT_EQ(utf8ToWindows1252(c.utf8), c.windows) << c.windows;
    }
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(everyByte)), everyByte);
}

TEST(CodePage, TextsTheCodePageCannotHoldAndMalformedUtf8)
{
    EXPECT_FALSE(utf8ToWindows1252("\xce\xa9"));      // Greek omega
    EXPECT_FALSE(utf8ToWindows1252("\xf0\x9f\x98\x80"));  // beyond the basic plane
    EXPECT_FALSE(utf8ToWindows1252("caf\xe9"));        // already single-byte

    const std::string wellFormed[] = {"", "abc", "caf\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"};
    for (const std::string& text : wellFormed) EXPECT_TRUE(isUtf8(text)) << text;
    const std::string malformed[] = {"caf\xe9", "\xc3", "\x80", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                     "\xe2\x82"};
    for (const std::string& text : malformed) EXPECT_FALSE(isUtf8(text)) << text;
}

TEST(CodePage, FieldsHoldCharactersNotBytes)
{
    EXPECT_EQ(firstCharacters("Pr\xc3\xa9""fix\xc3\xa9", 3), "Pr\xc3\xa9");
    EXPECT_EQ(firstCharacters("\xc3\xa9t\xc3\xa9", 9), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(firstCharacters("abc", 0), "");
}

}  // namespace
}  // namespace movalt::platform
