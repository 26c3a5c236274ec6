#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// The binary number formats that scripts name by keyword when they read and write files, and the
// writers that put one number into a file in such a format. Numbers are written little-endian.

namespace movalt::number_formats {

// The format codes; the keyword of each is its name in upper case ("CHAR", "UINT16", "SGIFLOAT").
enum FormatCode : int {
    Unknown = -1,
    Char = 0,
    UChar = 1,
    SChar = 2,
    Int8 = 3,
    UInt8 = 4,
    Int16 = 5,
    UInt16 = 6,
    Int32 = 7,
    UInt32 = 8,
    SgiInt = 9,
    SgiLong = 10,
    Float32 = 11,
    Float64 = 12,
    String = 13,
    Line = 14,
    Real6 = 15,
    SgiFloat = 16,
    DecFloat = 17,
};

// The code of a keyword without regard to case; Unknown for any other text, without a report.
FormatCode formatCode(std::string_view keyword);

// The bytes that the writers put into a file. CHAR is text without terminator or separator (a
// real with the engine's count of significant digits); the 1- to 4-byte integer formats keep the
// low bytes of the value (a real truncated toward zero first, a real that fits no 32-bit integer
// taken as INT32_MIN); FLOAT32 and FLOAT64 are IEEE numbers. Every other code, Unknown included,
// gives the value's own bytes: 4 for an integer, 8 for a real. The formats SGIINT to DECFLOAT are
// therefore read (binary_decoding.h) but never produced.
std::string encodeInteger(FormatCode code, int32_t value);
std::string encodeReal(FormatCode code, double value);

// The encodings written to a file; 1 when every byte was written, else 0.
int writeInteger(std::FILE* file, FormatCode code, int32_t value);
int writeReal(std::FILE* file, FormatCode code, double value);

}  // namespace movalt::number_formats

// The code of a keyword; for any other text "Bad binary format for fread/fwrite : " and the
// keyword go through _ctRunTimeError and the result is -1.
int GetReadWriteSize(const char* keyword);

extern "C" {
// Look the keyword up (reporting an unknown one) and write one number as its format says; an
// unknown keyword still writes the value's own bytes. 1 when written, 0 when the write failed.
int _WriteInt(std::FILE* file, const char* keyword, int32_t value);
int _WriteFloat(std::FILE* file, const char* keyword, double value);
}
