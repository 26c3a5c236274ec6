#pragma once

#include <cstdint>

// Reading one item from a file of the script file table (file_table.h): a byte, a text line, a
// text token, or a number in one of the binary number formats (number_formats/binary_formats.h).
// Every reader empties its output first and gives false for a free slot. Tokens are separated by
// the bytes 0 to 32 (blanks and control characters); bytes from 0x80 up belong to tokens, so
// accented text reads whole.

// One byte into c; false (c = 0) at the end of the file.
bool ReadChar(int index, int format, char& c);
// The next line that is not empty, without its line end, at most size - 1 bytes kept (the rest of
// a longer line is read and dropped). False when the file ended before a line end; the bytes read
// are kept in the buffer, terminated.
bool ReadLine(int index, int size, char* buffer);
// The next token: separators and delimiter bytes are skipped, then bytes are kept up to a separator
// or the delimiter (consumed). True when it ended so with room to spare; false when size - 1 bytes
// filled the buffer first or the file ended.
bool ReadString(int index, int size, char* buffer, char delimiter);
// One number as a real: CHAR (a text token of at most 255 bytes, read as atof does), FLOAT32,
// FLOAT64, REAL6, SGIFLOAT, DECFLOAT. False for another format (value 0.0), and when the file ends
// before the number does: a binary number then reads as 0.0, a text token as what was read.
bool ReadFloat(int index, int format, double& value);
// One number as an integer: CHAR (a text token read as atol does, held to 32 bits), INT8 to UINT32,
// SGIINT, SGILONG. False for another format (value 0), and when the file ends before the number
// does: a binary number then reads as 0, a text token as what was read.
bool ReadInt(int index, int format, int32_t& value);
