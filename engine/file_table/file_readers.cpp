#include "engine/file_table/file_readers.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "data/number_text.h"
#include "engine/file_table/file_table.h"
#include "engine/number_formats/binary_decoding.h"

namespace {

using movalt::number_formats::FormatCode;

// Bytes 0 to 32 separate tokens; the C library's getc gives bytes as 0..255, so bytes from 0x80
// up stay inside a token.
bool isSeparator(int c)
{
    return c <= ' ';
}

// The token reader behind ReadString and the CHAR numbers. The buffer has size bytes (at least 1).
bool readToken(std::FILE* file, int size, char* buffer, char delimiter)
{
    const int stop = static_cast<unsigned char>(delimiter);
    int c = std::getc(file);
    while (c != EOF && (isSeparator(c) || c == stop)) c = std::getc(file);
    int kept = 0;
    while (c != EOF && !isSeparator(c) && c != stop) {
        if (kept == size - 1) {
            // The byte that found no room is the start of the next token.
            std::ungetc(c, file);
            buffer[kept] = '\0';
            return false;
        }
        buffer[kept++] = static_cast<char>(c);
        c = std::getc(file);
    }
    buffer[kept] = '\0';
    return c != EOF;
}

// The bytes of one binary number; false when the file ends first.
template <size_t N>
bool readBytes(std::FILE* file, int width, std::array<uint8_t, N>& bytes)
{
    return width > 0 && static_cast<size_t>(width) <= N &&
           std::fread(bytes.data(), 1, static_cast<size_t>(width), file) == static_cast<size_t>(width);
}

constexpr int numberTokenSize = 256;

}  // namespace

bool ReadChar(int index, int /*format*/, char& c)
{
    c = 0;
    std::FILE* file = GetFilePtr(index);
    if (!file) return false;
    const int got = std::getc(file);
    if (got == EOF) return false;
    c = static_cast<char>(got);
    return true;
}

bool ReadLine(int index, int size, char* buffer)
{
    if (!buffer || size < 1) return false;
    buffer[0] = '\0';
    std::FILE* file = GetFilePtr(index);
    if (!file) return false;
    int c = std::getc(file);
    while (c == '\r' || c == '\n') c = std::getc(file);
    int kept = 0;
    while (c != EOF && c != '\r' && c != '\n') {
        if (kept < size - 1) buffer[kept++] = static_cast<char>(c);
        c = std::getc(file);
    }
    buffer[kept] = '\0';
    return c != EOF;
}

bool ReadString(int index, int size, char* buffer, char delimiter)
{
    if (!buffer || size < 1) return false;
    buffer[0] = '\0';
    std::FILE* file = GetFilePtr(index);
    return file && readToken(file, size, buffer, delimiter);
}

namespace {

// One number in a format: a text token read as the C library would, or the bytes of a binary
// format decoded; false (and 0) when the file ends first or the format has no reading of that kind.
template <class Number, size_t MostBytes, class FromText, class Width, class Decode>
bool readNumber(int index, int format, Number& value, FromText fromText, Width width, Decode decode)
{
    value = 0;
    std::FILE* file = GetFilePtr(index);
    if (!file) return false;
    const auto code = static_cast<FormatCode>(format);
    if (code == FormatCode::Char) {
        std::array<char, numberTokenSize> token{};
        const bool whole = readToken(file, numberTokenSize, token.data(), '\0');
        value = fromText(token.data());
        return whole;
    }
    const int bytesWide = width(code);
    if (bytesWide == 0) return false;
    std::array<uint8_t, MostBytes> bytes{};
    if (!readBytes(file, bytesWide, bytes)) return false;
    value = decode(code, std::span(bytes.data(), static_cast<size_t>(bytesWide))).value_or(0);
    return true;
}

}  // namespace

bool ReadFloat(int index, int format, double& value)
{
    return readNumber<double, 8>(
        index, format, value, [](const char* text) { return movalt::data::leadingReal(text); },
        movalt::number_formats::realReadWidth, movalt::number_formats::decodeReal);
}

bool ReadInt(int index, int format, int32_t& value)
{
    return readNumber<int32_t, 4>(
        index, format, value, [](const char* text) { return movalt::data::leadingInteger(text); },
        movalt::number_formats::integerReadWidth, movalt::number_formats::decodeInteger);
}
