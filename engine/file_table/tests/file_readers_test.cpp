/*
 * Runs the readers over small files with known bytes and checks both the value delivered and the
 * true or false that comes with it. Each test opens its content through the fixture, which puts it
 * into the real file table, and then reads on from the same slot, so a later expectation depends
 * on how many bytes the earlier reads consumed. Many outputs start with a value other than the
 * expected one, to show that the reader wrote them.
 */
#include "engine/file_table/file_readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/file_table/file_table.h"
#include "engine/number_formats/binary_formats.h"
#include "platform/testing/temp_dir.h"

using movalt::number_formats::FormatCode;
using movalt::platform::testing::TempDir;

namespace {

class FileReaders : public ::testing::Test {
protected:
    // InitFileTable only forgets streams, so the destructor has to close what a test opened; it
    // does so before the member dir is destroyed.
    FileReaders() { InitFileTable(); }
    ~FileReaders() override { CloseAll(); }
    int open(const std::string& content)
    {
        // The counter gives each call a file of its own, so one test can hold several open. Mode
        // "rb" asks for the bytes unchanged.
        return MyOpen(dir.write("f" + std::to_string(count++), content).c_str(), "rb");
    }
    TempDir dir;
    int count = 0;
};

// Builds the content byte by byte, so zero bytes stay in it; a string made from a plain literal
// would end at the first one.
std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (const int v : values) text.push_back(static_cast<char>(v));
    return text;
}

}  // namespace

TEST_F(FileReaders, LinesSkipEmptyLinesOfAnyEnd)
{
    // Reading "abc" consumes only the "\r" behind it. The "\n" left over is skipped as an empty
    // line by the next call, which is how "\r\n" works as one line end without being treated
    // specially.
    const int slot = open("\r\n\r\nabc\r\n\ndef\rlast");
    char line[16];
    EXPECT_TRUE(ReadLine(slot, sizeof line, line));
    EXPECT_STREQ(line, "abc");
    EXPECT_TRUE(ReadLine(slot, sizeof line, line));
    EXPECT_STREQ(line, "def");
    EXPECT_FALSE(ReadLine(slot, sizeof line, line)) << "the last line has no line end";
    EXPECT_STREQ(line, "last");
    EXPECT_FALSE(ReadLine(slot, sizeof line, line));
    EXPECT_STREQ(line, "");
}

TEST_F(FileReaders, LongLinesAreCutAndTheirRestDropped)
{
    // Five bytes hold "0123" and the terminator. The rest, "456789", is still read up to the line
    // end, so the next call starts at "next".
    const int slot = open("0123456789\nnext\n");
    char line[5];
    EXPECT_TRUE(ReadLine(slot, sizeof line, line));
    EXPECT_STREQ(line, "0123");
    EXPECT_TRUE(ReadLine(slot, sizeof line, line));
    EXPECT_STREQ(line, "next");
}

TEST_F(FileReaders, TokensEndAtSeparatorsOrTheDelimiter)
{
    // The leading blanks are skipped and the comma is consumed with the first token, so the second
    // call starts at "3".
    const int slot = open("  12,34");
    char token[16];
    EXPECT_TRUE(ReadString(slot, sizeof token, token, ','));
    EXPECT_STREQ(token, "12");
    EXPECT_FALSE(ReadString(slot, sizeof token, token, ',')) << "the file ends inside the token";
    EXPECT_STREQ(token, "34");
}

TEST_F(FileReaders, TokensKeepAccentedLettersAndStopWhenTheBufferIsFull)
{
    // The accented word takes five bytes, which just fill the buffer beside its terminator, and
    // the blank after it still makes the read a success. Of "abcdefgh" five bytes fit; the "f"
    // that found no room is pushed back and begins the third token.
    const int slot = open("caf\xC3\xA9 \tabcdefgh ");
    char token[6];
    EXPECT_TRUE(ReadString(slot, sizeof token, token, '\0'));
    EXPECT_STREQ(token, "caf\xC3\xA9");
    EXPECT_FALSE(ReadString(slot, sizeof token, token, '\0')) << "full before the token ended";
    EXPECT_STREQ(token, "abcde");
    EXPECT_TRUE(ReadString(slot, sizeof token, token, '\0'));
    EXPECT_STREQ(token, "fgh");
}

TEST_F(FileReaders, TextNumbers)
{
    // The value and the result are independent: "x" gives 0 with true because a separator ended
    // the token, while "42" gives 42 with false because the file ended there. "1e400" is beyond
    // the range of a double and becomes infinity.
    const int slot = open("  3.25 -17 1e400 x 42");
    double real = 1;
    int32_t integer = 1;
    EXPECT_TRUE(ReadFloat(slot, FormatCode::Char, real));
    EXPECT_DOUBLE_EQ(real, 3.25);
    EXPECT_TRUE(ReadInt(slot, FormatCode::Char, integer));
    EXPECT_EQ(integer, -17);
    EXPECT_TRUE(ReadFloat(slot, FormatCode::Char, real));
    EXPECT_TRUE(std::isinf(real));
    EXPECT_TRUE(ReadInt(slot, FormatCode::Char, integer));
    EXPECT_EQ(integer, 0) << "a token that is no number";
    EXPECT_FALSE(ReadInt(slot, FormatCode::Char, integer)) << "the file ends inside the token";
    EXPECT_EQ(integer, 42);
}

TEST_F(FileReaders, BinaryIntegersOfEveryFormat)
{
    struct Case {
        FormatCode format;
        std::string content;
        int32_t expected;
    };
    // The bytes FE FF as UInt16 and FF FE as SgiInt both give 65534, so the two formats differ in
    // byte order. A UInt32 with all bits set comes back as -1, since the result is a signed 32-bit
    // integer.
    const Case cases[] = {
        {FormatCode::Int8, bytes({0xFF}), -1},
        {FormatCode::UInt8, bytes({0xFF}), 255},
        {FormatCode::Int16, bytes({0xFE, 0xFF}), -2},
        {FormatCode::UInt16, bytes({0xFE, 0xFF}), 65534},
        {FormatCode::Int32, bytes({0x01, 0x02, 0x00, 0x80}), static_cast<int32_t>(0x80000201u)},
        {FormatCode::UInt32, bytes({0xFF, 0xFF, 0xFF, 0xFF}), -1},
        {FormatCode::SgiInt, bytes({0xFF, 0xFE}), 65534},
        {FormatCode::SgiLong, bytes({0x00, 0x00, 0x01, 0x02}), 258},
    };
    for (const Case& c : cases) {
        const int slot = open(c.content);
        int32_t value = 7;
        EXPECT_TRUE(ReadInt(slot, c.format, value)) << c.format;
        EXPECT_EQ(value, c.expected) << c.format;
        // No expected value in the table is 0, so the 0 after this failed read shows that the
        // reader cleared its output.
        EXPECT_FALSE(ReadInt(slot, c.format, value)) << "at the end: " << c.format;
        EXPECT_EQ(value, 0) << c.format;
    }
}

TEST_F(FileReaders, BinaryRealsOfEveryFormat)
{
    struct Case {
        FormatCode format;
        std::string content;
        double expected;
    };
    // Float32 and SgiFloat hold the same four bytes in opposite order and both give 1.0.
    const Case cases[] = {
        {FormatCode::Float32, bytes({0x00, 0x00, 0x80, 0x3F}), 1.0},
        {FormatCode::Float64, bytes({0, 0, 0, 0, 0, 0, 0x04, 0xC0}), -2.5},
        {FormatCode::Real6, bytes({0x81, 0, 0, 0, 0, 0}), 1.0},
        {FormatCode::SgiFloat, bytes({0x3F, 0x80, 0x00, 0x00}), 1.0},
        {FormatCode::DecFloat, bytes({0x80, 0x40, 0x00, 0x00}), 1.0},
    };
    for (const Case& c : cases) {
        const int slot = open(c.content);
        double value = 7;
        EXPECT_TRUE(ReadFloat(slot, c.format, value)) << c.format;
        EXPECT_DOUBLE_EQ(value, c.expected) << c.format;
        EXPECT_FALSE(ReadFloat(slot, c.format, value)) << "at the end: " << c.format;
        EXPECT_EQ(value, 0.0) << c.format;
    }
}

TEST_F(FileReaders, TruncatedNumbersReadAsZero)
{
    // Three bytes are one short of an Int32 and five short of a Float64. The failed read uses them
    // up, so the second check needs a file of its own.
    const int slot = open(bytes({0x01, 0x02, 0x03}));
    int32_t integer = 7;
    EXPECT_FALSE(ReadInt(slot, FormatCode::Int32, integer));
    EXPECT_EQ(integer, 0);
    const int other = open(bytes({0x01, 0x02, 0x03}));
    double real = 7;
    EXPECT_FALSE(ReadFloat(other, FormatCode::Float64, real));
    EXPECT_EQ(real, 0.0);
}

TEST_F(FileReaders, FormatsThatAreNotNumbersReadNothing)
{
    const int slot = open("12345678");
    int32_t integer = 7;
    double real = 7;
    // Float32 is a number format, but not one that ReadInt takes; below, Int16 and SgiLong are the
    // counterpart for ReadFloat.
    for (const FormatCode format : {FormatCode::UChar, FormatCode::SChar, FormatCode::Float32, FormatCode::Line,
                                    FormatCode::String, FormatCode::Unknown})
        EXPECT_FALSE(ReadInt(slot, format, integer)) << format;
    for (const FormatCode format : {FormatCode::UChar, FormatCode::Int16, FormatCode::SgiLong, FormatCode::Line,
                                    static_cast<FormatCode>(99)})
        EXPECT_FALSE(ReadFloat(slot, format, real)) << format;
    EXPECT_EQ(integer, 0);
    EXPECT_EQ(real, 0.0);
    char c = 0;
    // A refused format returns before any byte is taken, so after all the calls above the stream
    // still stands at the first character.
    EXPECT_TRUE(ReadChar(slot, FormatCode::Char, c));
    EXPECT_EQ(c, '1') << "nothing was read before";
}

TEST_F(FileReaders, CharactersAndFreeSlots)
{
    const int slot = open("a");
    char c = 0;
    EXPECT_TRUE(ReadChar(slot, 0, c));
    EXPECT_EQ(c, 'a');
    EXPECT_FALSE(ReadChar(slot, 0, c));
    EXPECT_EQ(c, 0);
    char buffer[8] = "x";
    double real = 1;
    int32_t integer = 1;
    // Slot 39 lies inside the table but is free, as the lowest slots are taken first; -1 and 40
    // lie outside it. Both kinds must fail alike and still empty the output.
    EXPECT_FALSE(ReadChar(39, 0, c));
    EXPECT_FALSE(ReadLine(-1, sizeof buffer, buffer));
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(ReadString(40, sizeof buffer, buffer, ','));
    EXPECT_FALSE(ReadFloat(40, FormatCode::Float32, real));
    EXPECT_FALSE(ReadInt(40, FormatCode::Int8, integer));
    EXPECT_EQ(real, 0.0);
    EXPECT_EQ(integer, 0);
}
