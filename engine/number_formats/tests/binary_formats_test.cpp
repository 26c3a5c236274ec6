#include "engine/number_formats/binary_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/number_formats/binary_decoding.h"
#include "engine/run_time_errors.h"
#include "platform/testing/scripted_ui.h"
#include "platform/testing/temp_dir.h"

using namespace movalt::number_formats;
using movalt::platform::testing::ScriptedUi;
using movalt::platform::testing::TempDir;

namespace {

std::string bytes(std::initializer_list<int> values)
{
    std::string result;
    for (int v : values) result.push_back(static_cast<char>(v));
    return result;
}

std::span<const uint8_t> asSpan(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class BinaryFormats : public ::testing::Test {
protected:
    BinaryFormats() { _SetFormat(5); }
    ~BinaryFormats() override
    {
        _SetFormat(5);
        _SetDebug(1);
        _ResetUserError();
    }
};

}  // namespace

TEST_F(BinaryFormats, KeywordsIgnoreCaseAndUnknownOnesAreReported)
{
    ScriptedUi ui;
    EXPECT_EQ(GetReadWriteSize("int16"), Int16);
    EXPECT_EQ(GetReadWriteSize("Int16"), Int16);
    EXPECT_EQ(GetReadWriteSize("DECFLOAT"), DecFloat);
    EXPECT_EQ(GetReadWriteSize("char"), Char);
    EXPECT_TRUE(ui.boxes.empty());

    EXPECT_EQ(GetReadWriteSize(""), -1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Bad binary format for fread/fwrite : ");
    EXPECT_EQ(GetReadWriteSize(std::string(60, 'K').c_str()), -1);
    EXPECT_EQ(ui.boxes[1].text, "Bad binary format for fread/fwrite : " + std::string(42, 'K'));
    EXPECT_EQ(GetReadWriteSize(nullptr), -1);
}

TEST_F(BinaryFormats, WritersProduceTheBytesOfEachFormat)
{
    const double minusOnePointNine = -1.9;
    struct Case {
        const char* keyword;
        bool real;
        double value;
        std::string expected;
    };
    const Case cases[] = {
        {"CHAR", false, 42, "42"},
        {"CHAR", false, -7, "-7"},
        {"CHAR", true, 3.14159265, "3.1416"},
        {"CHAR", true, 1e10, "1e+10"},
        {"CHAR", true, 5.0, "5"},
        {"UCHAR", false, 1, bytes({1, 0, 0, 0})},
        {"SCHAR", true, 1.0, bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"INT8", false, 300, bytes({0x2C})},
        {"INT8", true, 300.7, bytes({0x2C})},
        {"UINT8", true, -1.9, bytes({0xFF})},
        {"INT16", false, -2, bytes({0xFE, 0xFF})},
        {"UINT16", false, 70000, bytes({0x70, 0x11})},
        {"INT32", false, -2, bytes({0xFE, 0xFF, 0xFF, 0xFF})},
        {"INT32", true, minusOnePointNine, bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"UINT32", true, 3e9, bytes({0x00, 0x00, 0x00, 0x80})},
        {"INT32", true, std::nan(""), bytes({0x00, 0x00, 0x00, 0x80})},
        {"INT16", true, std::numeric_limits<double>::infinity(), bytes({0x00, 0x00})},
        {"FLOAT32", false, 3, bytes({0x00, 0x00, 0x40, 0x40})},
        {"FLOAT32", true, 1.5, bytes({0x00, 0x00, 0xC0, 0x3F})},
        {"FLOAT64", false, 1, bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"FLOAT64", true, -2.0, bytes({0, 0, 0, 0, 0, 0, 0x00, 0xC0})},
        {"SGIINT", false, 0x01020304, bytes({4, 3, 2, 1})},
        {"SGILONG", false, 5, bytes({5, 0, 0, 0})},
        {"SGIFLOAT", true, 1.0, bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"REAL6", true, 1.0, bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"DECFLOAT", true, 1.0, bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"DECFLOAT", false, 1, bytes({1, 0, 0, 0})},
        {"STRING", false, 2, bytes({2, 0, 0, 0})},
        {"LINE", true, 0.5, bytes({0, 0, 0, 0, 0, 0, 0xE0, 0x3F})},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const auto code = formatCode(c.keyword);
        const std::string encoded = c.real ? encodeReal(code, c.value)
                                           : encodeInteger(code, static_cast<int32_t>(c.value));
        EXPECT_EQ(encoded, c.expected) << c.keyword << " " << c.value;

        const auto path = dir / "number.bin";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(file);
        EXPECT_EQ(c.real ? _WriteFloat(file, c.keyword, c.value)
                         : _WriteInt(file, c.keyword, static_cast<int32_t>(c.value)),
                  1);
        std::fclose(file);
        EXPECT_EQ(movalt::platform::testing::readFile(path), c.expected) << c.keyword;
    }
}

TEST_F(BinaryFormats, CharUsesTheEngineDigitsAndUnknownKeywordsStillWriteRawBytes)
{
    _SetFormat(8);
    EXPECT_EQ(encodeReal(Char, 3.14159265), "3.1415927");

    ScriptedUi ui;
    TempDir dir;
    std::FILE* file = std::fopen((dir / "raw.bin").c_str(), "wb");
    ASSERT_TRUE(file);
    EXPECT_EQ(_WriteInt(file, "WORD", 258), 1);
    std::fclose(file);
    EXPECT_EQ(movalt::platform::testing::readFile(dir / "raw.bin"), bytes({2, 1, 0, 0}));
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(_GetUserError());
}

TEST_F(BinaryFormats, FailedWritesReturnZero)
{
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (!full) GTEST_SKIP() << "/dev/full is not available";
    std::setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_EQ(_WriteInt(full, "INT32", 1), 0);
    EXPECT_EQ(_WriteFloat(full, "CHAR", 1.5), 0);
    std::fclose(full);
    EXPECT_EQ(writeInteger(nullptr, Int32, 1), 0);
}

TEST_F(BinaryFormats, ReadersDecodeEveryBinaryFormat)
{
    struct Case {
        FormatCode code;
        std::string bytes;
        double value;
    };
    const Case reals[] = {
        {Float32, bytes({0x00, 0x00, 0xC0, 0x3F}), 1.5},
        {Float64, bytes({0, 0, 0, 0, 0, 0, 0x00, 0xC0}), -2.0},
        {SgiFloat, bytes({0x3F, 0xC0, 0x00, 0x00}), 1.5},
        // DEC F-float: two 16-bit halves, high half first, exponent bias 2 above IEEE's.
        {DecFloat, bytes({0x80, 0x40, 0x00, 0x00}), 1.0},
        {DecFloat, bytes({0x20, 0xC1, 0x00, 0x00}), -2.5},
        {DecFloat, bytes({0xC0, 0x41, 0x00, 0x00}), 6.0},
        {DecFloat, bytes({0x00, 0x00, 0x00, 0x00}), 0.0},
        {DecFloat, bytes({0x80, 0x00, 0x12, 0x34}), 0.0},
        {DecFloat, bytes({0x00, 0x80, 0x00, 0x00}), 0.0},
        // Pascal's 6-byte real: exponent byte with bias 129, sign in the top bit of byte 5.
        {Real6, bytes({0x81, 0, 0, 0, 0, 0}), 1.0},
        {Real6, bytes({0x82, 0, 0, 0, 0, 0xA0}), -2.5},
        {Real6, bytes({0x84, 0x12, 0x34, 0, 0, 0x48}), 12.5},
        {Real6, bytes({0x00, 1, 2, 3, 4, 5}), 0.0},
        {Real6, bytes({0x01, 0, 0, 0, 0, 0x7F}), 0.0},
    };
    for (const auto& c : reals) EXPECT_EQ(decodeReal(c.code, asSpan(c.bytes)), c.value) << c.code << " " << c.value;

    const Case integers[] = {
        {Int8, bytes({0xFE}), -2},          {UInt8, bytes({0xFE}), 254},
        {Int16, bytes({0xFE, 0xFF}), -2},   {UInt16, bytes({0xFE, 0xFF}), 65534},
        {Int32, bytes({0xFE, 0xFF, 0xFF, 0xFF}), -2},
        {UInt32, bytes({0x00, 0x00, 0x00, 0x80}), -2147483648.0},
        {SgiInt, bytes({0xFF, 0xFE}), 65534}, {SgiLong, bytes({0xFF, 0xFF, 0xFF, 0xFE}), -2},
    };
    for (const auto& c : integers) EXPECT_EQ(decodeInteger(c.code, asSpan(c.bytes)), c.value) << c.code;

    EXPECT_FALSE(decodeReal(Float32, asSpan(bytes({1, 2, 3}))));
    EXPECT_FALSE(decodeReal(Int32, asSpan(bytes({1, 2, 3, 4}))));
    EXPECT_FALSE(decodeInteger(UChar, asSpan(bytes({1}))));
    EXPECT_FALSE(decodeInteger(Float32, asSpan(bytes({1, 2, 3, 4}))));
}

TEST_F(BinaryFormats, WrittenNumbersReadBack)
{
    for (const auto code : {Int8, UInt8, Int16, UInt16, Int32, UInt32}) {
        for (const int32_t value : {0, 1, -1, 127, -128, 255, 32767, -32768, 65535, 2147483647, -2147483647 - 1}) {
            const std::string encoded = encodeInteger(code, value);
            const int width = integerReadWidth(code);
            const int32_t expected =
                width == 4 ? value
                           : (code == Int8 ? static_cast<int8_t>(value)
                                           : code == UInt8 ? static_cast<uint8_t>(value)
                                                           : code == Int16 ? static_cast<int16_t>(value)
                                                                           : static_cast<uint16_t>(value));
            EXPECT_EQ(decodeInteger(code, asSpan(encoded)), expected) << code << " " << value;
        }
    }
    for (const double value : {0.0, 1.5, -2.75, 1e-30, 3.4e38}) {
        EXPECT_EQ(decodeReal(Float32, asSpan(encodeReal(Float32, value))), static_cast<float>(value));
        EXPECT_EQ(decodeReal(Float64, asSpan(encodeReal(Float64, value))), value);
    }
}
