#pragma once

#include <cstdint>
#include <cstdio>

// Workspace files (.wsd): one saved variable each. A record is the type code and a size (an
// array's or vector's element count) as little-endian int32, then the value's raw binary form;
// an array's record holds the complete records of its elements.

namespace movalt::values {

bool writeRecordHeader(std::FILE* file, int32_t typeCode, int32_t size);

}  // namespace movalt::values

// Reads the header of a workspace file and, for a Bool, Number, Real or String, its value: type
// (-1 when unreadable), size, number (Bool and Number), real, the text of a String (at most
// textMax - 1 bytes and a terminator) and the type's name as the workspace lists show it ("Long"
// and "Double" for Numbers and Reals, "???" for an unknown code) in typeName, which has room for
// 16 bytes. False for a missing or unreadable file, and for a file that ends before its record or
// whose size does not fit what the file holds.
bool ReadWorkspaceValue(const char* path, int& type, int& size, char* typeName, int32_t& number, double& real,
                        char* text, int textMax);
