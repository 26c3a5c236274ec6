#include "engine/number_formats/binary_formats.h"

#include <array>
#include <bit>
#include <cstring>

#include "engine/number_formats/number_text.h"
#include "engine/run_time_errors.h"
#include "platform/arithmetic.h"
#include "platform/text.h"

namespace movalt::number_formats {

namespace {

constexpr std::array<std::string_view, 18> keywords = {
    "CHAR",   "UCHAR",  "SCHAR",   "INT8",    "UINT8",  "INT16", "UINT16", "INT32",    "UINT32",
    "SGIINT", "SGILONG", "FLOAT32", "FLOAT64", "STRING", "LINE",  "REAL6",  "SGIFLOAT", "DECFLOAT",
};

// The low `width` bytes of a 32-bit pattern, lowest first.
std::string littleEndian(uint32_t pattern, int width)
{
    std::string bytes(static_cast<size_t>(width), '\0');
    for (int i = 0; i < width; ++i) bytes[i] = static_cast<char>(pattern >> (8 * i));
    return bytes;
}

std::string littleEndian64(uint64_t pattern)
{
    return littleEndian(static_cast<uint32_t>(pattern), 4) + littleEndian(static_cast<uint32_t>(pattern >> 32), 4);
}

// Integer formats 1 to 4 bytes wide; 0 for the others.
int integerWidth(FormatCode code)
{
    switch (code) {
    case Int8:
    case UInt8: return 1;
    case Int16:
    case UInt16: return 2;
    case Int32:
    case UInt32: return 4;
    default: return 0;
    }
}

int writeBytes(std::FILE* file, const std::string& bytes)
{
    if (!file) return 0;
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 1 : 0;
}

}  // namespace

FormatCode formatCode(std::string_view keyword)
{
    for (size_t code = 0; code < keywords.size(); ++code)
        if (platform::equalsNoCase(keyword, keywords[code])) return static_cast<FormatCode>(code);
    return Unknown;
}

std::string encodeInteger(FormatCode code, int32_t value)
{
    if (code == Char) return std::to_string(value);
    if (const int width = integerWidth(code)) return littleEndian(static_cast<uint32_t>(value), width);
    if (code == Float32) return littleEndian(std::bit_cast<uint32_t>(static_cast<float>(value)), 4);
    if (code == Float64) return littleEndian64(std::bit_cast<uint64_t>(static_cast<double>(value)));
    return littleEndian(static_cast<uint32_t>(value), 4);
}

std::string encodeReal(FormatCode code, double value)
{
    if (code == Char) return formatSignificant(value, _GetFormat());
    if (const int width = integerWidth(code))
        return littleEndian(static_cast<uint32_t>(platform::truncToInt32(value)), width);
    if (code == Float32) return littleEndian(std::bit_cast<uint32_t>(static_cast<float>(value)), 4);
    return littleEndian64(std::bit_cast<uint64_t>(value));
}

int writeInteger(std::FILE* file, FormatCode code, int32_t value)
{
    return writeBytes(file, encodeInteger(code, value));
}

int writeReal(std::FILE* file, FormatCode code, double value)
{
    return writeBytes(file, encodeReal(code, value));
}

}  // namespace movalt::number_formats

int GetReadWriteSize(const char* keyword)
{
    const std::string_view text = keyword ? keyword : "";
    const auto code = movalt::number_formats::formatCode(text);
    if (code == movalt::number_formats::Unknown) {
        // The message has room for 79 bytes, as it always had.
        const std::string message = "Bad binary format for fread/fwrite : " + std::string(text);
        _ctRunTimeError(std::string(movalt::platform::boundedText(message, 79)).c_str());
    }
    return code;
}

int _WriteInt(std::FILE* file, const char* keyword, int32_t value)
{
    const auto code = static_cast<movalt::number_formats::FormatCode>(GetReadWriteSize(keyword));
    return movalt::number_formats::writeInteger(file, code, value);
}

int _WriteFloat(std::FILE* file, const char* keyword, double value)
{
    const auto code = static_cast<movalt::number_formats::FormatCode>(GetReadWriteSize(keyword));
    return movalt::number_formats::writeReal(file, code, value);
}
